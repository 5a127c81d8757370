/*
 * Stands in for the user interface: each request is logged by Record, then answered by a callback
 * if one is set for its kind, otherwise by the next scripted answer or a default. Script and log
 * are fixed arrays with running counters, which Reset rewinds. Install must come before the code
 * under test runs, so that its requests arrive here.
 */
#include "framework/CScriptedUiSeam.h"

static void CopyText(char* pDest, size_t nSize, LPCSTR lpszSource)
{
    if (lpszSource == NULL)
        lpszSource = "";
    lstrcpynA(pDest, lpszSource, (int)nSize);
}

CScriptedUiSeam::CScriptedUiSeam()
    : m_pfnModal(NULL), m_pfnCommonDialog(NULL), m_pContext(NULL),
      m_nAnswerCount(0), m_nNextAnswer(0), m_nCalls(0),
      m_bInstalled(FALSE), m_pPrevious(NULL)
{
}

CScriptedUiSeam::~CScriptedUiSeam()
{
    // Restores the earlier seam only while this one is still current; one installed later stays in
    // place.
    if (m_bInstalled && CUiSeam::Get() == this)
        CUiSeam::Install(m_pPrevious);
}

void CScriptedUiSeam::Install()
{
    m_pPrevious = CUiSeam::Install(this);
    m_bInstalled = TRUE;
}

// Answers beyond MaxAnswers are dropped.
void CScriptedUiSeam::PushAnswer(INT_PTR nAnswer)
{
    if (m_nAnswerCount < MaxAnswers)
        m_nAnswers[m_nAnswerCount++] = nAnswer;
}

// Callbacks, context and installation stay as they are.
void CScriptedUiSeam::Reset()
{
    m_nAnswerCount = 0;
    m_nNextAnswer = 0;
    m_nCalls = 0;
}

int CScriptedUiSeam::CountOf(UiSeamCallKind nKind) const
{
    int nCount = 0;
    int nKept = m_nCalls < MaxCalls ? m_nCalls : MaxCalls;
    for (int i = 0; i < nKept; i++)
    {
        if (m_calls[i].nKind == nKind)
            nCount++;
    }
    return nCount;
}

const UiSeamCall* CScriptedUiSeam::LastCall() const
{
    // Once the log has overflowed the latest call was not kept, so after the 65th call this gives
    // NULL rather than an older entry.
    if (m_nCalls == 0 || m_nCalls > MaxCalls)
        return NULL;
    return &m_calls[m_nCalls - 1];
}

// Returns the entry so the caller can add the answer later. Calls past MaxCalls share one scratch
// entry, which lets callers write without a test.
UiSeamCall* CScriptedUiSeam::Record(UiSeamCallKind nKind, HWND hOwner, LPCSTR lpszText,
                                    LPCSTR lpszCaption, UINT nType)
{
    static UiSeamCall s_overflow;
    UiSeamCall* pCall = m_nCalls < MaxCalls ? &m_calls[m_nCalls] : &s_overflow;
    // Counted before any callback runs, so a request made from inside a callback gets an entry of
    // its own.
    m_nCalls++;
    pCall->nKind = nKind;
    pCall->hOwner = hOwner;
    CopyText(pCall->szText, sizeof(pCall->szText), lpszText);
    CopyText(pCall->szCaption, sizeof(pCall->szCaption), lpszCaption);
    pCall->nType = nType;
    pCall->dwData = 0;
    pCall->pDialog = NULL;
    pCall->nAnswer = 0;
    return pCall;
}

// One queue serves all kinds, so answers must be pushed in call order: after pushing IDNO and
// TRUE, a message box gets IDNO, a following shell open TRUE, and the next message box its default
// IDOK.
INT_PTR CScriptedUiSeam::NextAnswer(INT_PTR nDefault)
{
    if (m_nNextAnswer < m_nAnswerCount)
        return m_nAnswers[m_nNextAnswer++];
    return nDefault;
}

int CScriptedUiSeam::MessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    UiSeamCall* pCall = Record(UiCallMessageBox, hOwner, lpszText, lpszCaption, nType);
    pCall->nAnswer = NextAnswer(IDOK);
    return (int)pCall->nAnswer;
}

INT_PTR CScriptedUiSeam::DoModal(CDialog* pDialog, UiModalRunner pfnRun)
{
    UiSeamCall* pCall = Record(UiCallDoModal, NULL, NULL, NULL, 0);
    pCall->pDialog = pDialog;
    INT_PTR nResult = m_pfnModal != NULL ? m_pfnModal(pDialog, pfnRun, m_pContext)
                                         : NextAnswer(IDCANCEL);
    pCall->nAnswer = nResult;
    return nResult;
}

BOOL CScriptedUiSeam::CommonDialog(UiCommonDialogKind nKind, void* pRecord)
{
    UiSeamCall* pCall = Record(UiCallCommonDialog, NULL, NULL, NULL, (UINT)nKind);
    // A scripted answer leaves pRecord untouched; only the callback can fill it.
    BOOL bResult = m_pfnCommonDialog != NULL ? m_pfnCommonDialog(nKind, pRecord, m_pContext)
                                             : (BOOL)NextAnswer(FALSE);
    pCall->nAnswer = bResult;
    return bResult;
}

BOOL CScriptedUiSeam::ShellOpen(HWND hOwner, LPCSTR lpszVerb, LPCSTR lpszFile,
                                LPCSTR, LPCSTR, int nShowCmd)
{
    // The verb goes in the caption field and the show command in nType; parameters and directory
    // are not logged.
    UiSeamCall* pCall = Record(UiCallShellOpen, hOwner, lpszFile, lpszVerb, (UINT)nShowCmd);
    pCall->nAnswer = NextAnswer(TRUE);
    return (BOOL)pCall->nAnswer;
}

HWND CScriptedUiSeam::Help(HWND hCaller, LPCSTR lpszFile, UINT uCommand, DWORD_PTR dwData, BOOL)
{
    UiSeamCall* pCall = Record(UiCallHelp, hCaller, lpszFile, NULL, uCommand);
    pCall->dwData = dwData;
    // Unscripted, help comes up as a window of the caller's.
    pCall->nAnswer = NextAnswer((INT_PTR)hCaller);
    return (HWND)pCall->nAnswer;
}
