// One run of a dialog's data exchange, and the DDX_/DDV_ routines that move
// a value between a member and a control. A value that does not pass is
// reported to the user, its control gets the focus and the run is marked
// failed; the routines after it in the same run then do nothing.
#pragma once
#include "framework/AfxDefs.h"

class CWnd;
class CString;

class CDataExchange
{
public:
    BOOL m_bSaveAndValidate;   // TRUE: controls to members
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl;
    BOOL m_bEditLastControl;
    BOOL m_bFail;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control nIDC of the dialog, remembered for Fail; NULL (and the run
    // failed) when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared control (its text selected) and
    // marks the run failed.
    void Fail();
};

// Text of a control (edit, static, button...) as a value. Setting a text
// that the control already shows is skipped.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Check box state: 0 unchecked, 1 checked, 2 indeterminate.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked radio button in the group that starts at nIDC
// (-1: none).
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Attaches rControl to the control nIDC the first time.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Selected item of a combo box (-1: none).
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Position of a slider.
void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value);

// Checks after the DDX_ of the same value, when saving.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
// Limits the last edit control to nChars characters.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// The text-comparing setter behind DDX_Text: TRUE when the text changed.
BOOL AFXAPI AfxSetWindowTextIfChanged(HWND hWnd, LPCSTR lpszNew);
