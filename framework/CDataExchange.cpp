/*
 * Moves values between a dialog's controls and variables, in the direction set by
 * m_bSaveAndValidate. CDialog::UpdateData builds one CDataExchange per run, hands it to
 * DoDataExchange and then reads m_bFail. Within a run, each DDX_ routine looks up its control,
 * which is remembered as the last one, and then parses or shows the value. The DDV_ checks act on
 * that remembered control, so a check has to follow the DDX_ call for its value before another
 * control is prepared. Once m_bFail is set, the later routines return without touching control or
 * variable.
 */
#include "framework/CDataExchange.h"
#include "framework/CWnd.h"
#include "framework/CString.h"
#include "framework/CUiSeam.h"
#include "framework/CWinApp.h"
#include <stdlib.h>
#include <stdio.h>
#include <float.h>
#include <limits.h>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL),
      m_bEditLastControl(FALSE), m_bFail(FALSE)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = m_pDlgWnd != NULL ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : NULL;
    if (hWndCtrl == NULL)
    {
        // A missing control fails the run without a message or a focus change, and
        // m_hWndLastControl still names the control prepared before it.
        m_bFail = TRUE;
        return NULL;
    }
    m_hWndLastControl = hWndCtrl;
    // Cleared for each control, so that a check box prepared after an edit control is not sent
    // edit messages; PrepareEditCtrl sets it again afterwards.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

// The edit flag rests on the caller's word: the window class of the control is not checked.
HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    if (hWndCtrl != NULL)
        m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving; a failure while loading the controls just marks the run.
    if (m_bSaveAndValidate && m_hWndLastControl != NULL)
    {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    m_bFail = TRUE;
}

// Tells the user why a value was refused, then fails the run.
static void FailWithMessage(CDataExchange* pDX, LPCSTR lpszText)
{
    HWND hWndOwner = pDX->m_pDlgWnd != NULL ? pDX->m_pDlgWnd->m_hWnd : NULL;
    // The dialog may itself be a child window, such as a page, so the box is owned by the
    // top-level window above it.
    if (hWndOwner != NULL)
        hWndOwner = ::GetAncestor(hWndOwner, GA_ROOT);
    UiMessageBox(hWndOwner, lpszText, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    // Comes after the message, so that setting the focus and selecting the text are the last
    // things done.
    pDX->Fail();
}

// The control nIDC for a routine of this run (remembered for Fail, as an edit control
// when bEdit); NULL when an earlier routine failed the run or the dialog lacks the control.
static HWND LiveCtrl(CDataExchange* pDX, int nIDC, BOOL bEdit)
{
    // The first failure wins: the user gets one message per run, and the focus stays on the
    // control that caused it.
    if (pDX->m_bFail)
        return NULL;
    return bEdit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC);
}

// Skipping an equal text spares the control a repaint and, for an edit control, a change
// notification and the loss of the caret position. NULL counts as empty text.
BOOL AFXAPI AfxSetWindowTextIfChanged(HWND hWnd, LPCSTR lpszNew)
{
    if (hWnd == NULL)
        return FALSE;
    if (lpszNew == NULL)
        lpszNew = "";
    int nNewLen = lstrlenA(lpszNew);
    // Comparing lengths first is cheap; only equal lengths need the text itself.
    if (::GetWindowTextLengthA(hWnd) == nNewLen)
    {
        char szSmall[256];
        // A text of up to 255 characters fits the stack buffer with its terminator; one of 256
        // goes to the heap. If that allocation fails, the comparison is skipped and the text is
        // simply set.
        char* pOld = nNewLen < (int)sizeof(szSmall) ? szSmall : (char*)malloc(nNewLen + 1);
        if (pOld != NULL)
        {
            int nOldLen = ::GetWindowTextA(hWnd, pOld, nNewLen + 1);
            BOOL bSame = nOldLen == nNewLen && memcmp(pOld, lpszNew, nNewLen) == 0;
            if (pOld != szSmall)
                free(pOld);
            if (bSame)
                return FALSE;
        }
    }
    ::SetWindowTextA(hWnd, lpszNew);
    return TRUE;
}

// The control's text when it is short enough to be a number; FALSE for
// longer texts, which are no number the exchange accepts.
static BOOL GetNumberText(HWND hWndCtrl, char* pBuffer, int nSize)
{
    // The terminator needs a place too: a 64-byte buffer takes at most 63 characters, blanks
    // included.
    if (::GetWindowTextLengthA(hWndCtrl) >= nSize)
        return FALSE;
    // If the read fails, the buffer holds an empty text, which both parsers refuse.
    pBuffer[0] = '\0';
    ::GetWindowTextA(hWndCtrl, pBuffer, nSize);
    return TRUE;
}

static BOOL IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// Whole-text integer: optional blanks, sign and blanks around the digits,
// nothing else; FALSE outside [minVal, maxVal].
static BOOL ParseInteger(LPCSTR p, BOOL bSigned, long long minVal, long long maxVal, long long* pValue)
{
    while (IsBlank(*p))
        p++;
    BOOL bNegative = FALSE;
    if (*p == '-' || *p == '+')
    {
        bNegative = *p == '-';
        // An unsigned field refuses the minus sign itself, so "-0" fails as well.
        if (bNegative && !bSigned)
            return FALSE;
        p++;
    }
    // Refuses empty text, a lone sign and a blank between sign and digits, as in "- 5".
    if (*p < '0' || *p > '9')
        return FALSE;
    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10 + (*p - '0');
        // The cap, 8589934591, lies above the 32-bit limits and keeps the sum far from
        // overflowing, however many digits follow. "5000000000" passes here and is left to the
        // range check below.
        if (value > 0x1FFFFFFFFLL)
            return FALSE;
        p++;
    }
    while (IsBlank(*p))
        p++;
    if (*p != '\0')
        return FALSE;
    // Negated before the range check, so that -2147483648 is accepted for an int while 2147483648
    // is not.
    if (bNegative)
        value = -value;
    if (value < minVal || value > maxVal)
        return FALSE;
    *pValue = value;
    return TRUE;
}

static BOOL ParseReal(LPCSTR p, double maxMagnitude, double* pValue)
{
    char* pEnd = NULL;
    double value = strtod(p, &pEnd);
    // Nothing was converted, as with empty or blank text. Leading blanks are skipped by strtod
    // itself, trailing ones by the loop below.
    if (pEnd == p)
        return FALSE;
    while (IsBlank(*pEnd))
        pEnd++;
    if (*pEnd != '\0')
        return FALSE;
    // Infinity, "not a number" and values the type cannot hold are refused.
    if (!(value >= -maxMagnitude && value <= maxMagnitude))
        return FALSE;
    *pValue = value;
    return TRUE;
}

// Works in long long so that one routine covers signed and unsigned 32-bit ranges. When the run
// has failed or the text is refused, value keeps what it had, and the callers write that same
// number back.
static void ExchangeInteger(CDataExchange* pDX, int nIDC, long long& value, BOOL bSigned,
                            long long minVal, long long maxVal)
{
    HWND hWndCtrl = LiveCtrl(pDX, nIDC, TRUE);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        char szText[64];
        long long parsed = 0;
        if (!GetNumberText(hWndCtrl, szText, sizeof(szText)) ||
            !ParseInteger(szText, bSigned, minVal, maxVal, &parsed))
        {
            FailWithMessage(pDX, bSigned ? "Please enter an integer."
                                         : "Please enter a positive integer.");
            return;
        }
        value = parsed;
    }
    else
    {
        char szText[32];
        // The formats differ because 4294967295 printed as signed would show as -1.
        if (bSigned)
            wsprintfA(szText, "%ld", (long)value);
        else
            wsprintfA(szText, "%lu", (unsigned long)value);
        AfxSetWindowTextIfChanged(hWndCtrl, szText);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    long long v = value;
    ExchangeInteger(pDX, nIDC, v, TRUE, INT_MIN, INT_MAX);
    value = (int)v;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    long long v = value;
    ExchangeInteger(pDX, nIDC, v, TRUE, LONG_MIN, LONG_MAX);
    value = (long)v;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    long long v = value;
    ExchangeInteger(pDX, nIDC, v, FALSE, 0, UINT_MAX);
    value = (UINT)v;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    long long v = value;
    ExchangeInteger(pDX, nIDC, v, FALSE, 0, ULONG_MAX);
    value = (DWORD)v;
}

static void ExchangeReal(CDataExchange* pDX, int nIDC, double& value, int nDigits, double maxMagnitude)
{
    HWND hWndCtrl = LiveCtrl(pDX, nIDC, TRUE);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        char szText[128];
        double parsed = 0;
        if (!GetNumberText(hWndCtrl, szText, sizeof(szText)) ||
            !ParseReal(szText, maxMagnitude, &parsed))
        {
            FailWithMessage(pDX, "Please enter a number.");
            return;
        }
        value = parsed;
    }
    else
    {
        char szText[64];
        // The digit count limits what is shown: a float 0.1 widened to double is about
        // 0.100000001, but with 6 digits it shows as "0.1".
        _snprintf(szText, sizeof(szText) - 1, "%.*g", nDigits, value);
        // _snprintf writes no terminator when the text fills the given size.
        szText[sizeof(szText) - 1] = '\0';
        AfxSetWindowTextIfChanged(hWndCtrl, szText);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    double v = value;
    // The FLT_MAX bound keeps a parsed number within what the cast back to float can hold.
    ExchangeReal(pDX, nIDC, v, FLT_DIG, FLT_MAX);
    value = (float)v;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG, DBL_MAX);
}

// Text needs no parsing, so saving accepts whatever the control holds; a length limit is left to
// DDV_MaxChars.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = LiveCtrl(pDX, nIDC, TRUE);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
        CWnd(hWndCtrl).GetWindowText(value);
    else
        AfxSetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = LiveCtrl(pDX, nIDC, FALSE);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
    }
    else
    {
        // An out-of-range state is corrected in the caller's variable too: loading 5 unchecks the
        // box and leaves 0 behind.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
    }
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = LiveCtrl(pDX, nIDC, FALSE);
    if (hWndCtrl == NULL)
        return;
    // Stays -1 when the walk finds no checked button.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control that starts a group;
    // only radio buttons count.
    int nIndex = 0;
    // The body runs before the group test because the first control normally carries WS_GROUP
    // itself.
    do
    {
        // Other controls in the group take no index: with a radio button, a label and a checked
        // radio button, the result is 1.
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = nIndex;
            }
            else
            {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, nIndex == value, 0);
            }
            nIndex++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs again with each UpdateData, so an object that already has a window is left
    // alone. This happens in both directions.
    if (pDX->m_bFail || rControl.m_hWnd != NULL)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl == NULL)
        return;
    if (!rControl.SubclassWindow(hWndCtrl))
        pDX->Fail();
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = LiveCtrl(pDX, nIDC, FALSE);
    if (hWndCtrl == NULL)
        return;
    // No selection is -1 both ways: CB_GETCURSEL returns it, and CB_SETCURSEL with -1 clears the
    // selection.
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = LiveCtrl(pDX, nIDC, FALSE);
    if (hWndCtrl == NULL)
        return;
    // The slider keeps a position within its range, so the range has to be set before values are
    // loaded. TRUE asks for a redraw.
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(hWndCtrl, TBM_GETPOS, 0, 0);
    else
        ::SendMessageA(hWndCtrl, TBM_SETPOS, TRUE, value);
}

// Checks only when saving. DDX_Text has stored the number by then, so a refused one stays in the
// variable although the run fails.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bFail || !pDX->m_bSaveAndValidate)
        return;
    if (value >= minVal && value <= maxVal)
        return;
    char szText[96];
    wsprintfA(szText, "Please enter an integer between %d and %d.", minVal, maxVal);
    FailWithMessage(pDX, szText);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bFail)
        return;
    // Loading sets the typing limit in the edit control; saving checks the length as well, because
    // that limit does not apply to text set by the program.
    if (!pDX->m_bSaveAndValidate)
    {
        if (pDX->m_hWndLastControl != NULL && pDX->m_bEditLastControl)
            ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    char szText[96];
    wsprintfA(szText, "Please enter no more than %d characters.", nChars);
    FailWithMessage(pDX, szText);
}
