// A seam for tests: it records every modal element asked for and answers
// from a script instead of showing anything. Install it with
// CScriptedUiSeam::Install() / restore with CUiSeam::Install(NULL) (or let
// the destructor do it).
#pragma once
#include "framework/CUiSeam.h"

enum UiSeamCallKind
{
    UiCallMessageBox = 0,
    UiCallDoModal = 1,
    UiCallCommonDialog = 2,
    UiCallShellOpen = 3,
    UiCallHelp = 4
};

struct UiSeamCall
{
    UiSeamCallKind nKind;
    HWND hOwner;
    char szText[256];     // message text, file or address
    char szCaption[128];  // message caption or shell verb
    UINT nType;           // message box type, common dialog kind or help command
    DWORD_PTR dwData;     // help data
    CDialog* pDialog;     // DoModal's dialog
    INT_PTR nAnswer;      // what the seam returned
};

class CScriptedUiSeam : public CUiSeam
{
public:
    enum { MaxCalls = 64, MaxAnswers = 64 };

    // Called for DoModal in place of the real loop when set; may run the
    // real loop (pfnRun) after arranging for the dialog to end itself.
    INT_PTR (*m_pfnModal)(CDialog* pDialog, UiModalRunner pfnRun, void* pContext);
    // Called for common dialogs when set; fills the record as a user would.
    BOOL (*m_pfnCommonDialog)(UiCommonDialogKind nKind, void* pRecord, void* pContext);
    void* m_pContext;

    // Answers for calls without a callback, taken in order; once used up,
    // the defaults: IDOK, IDCANCEL, FALSE, TRUE and the caller's window by kind.
    INT_PTR m_nAnswers[MaxAnswers];
    int m_nAnswerCount;
    int m_nNextAnswer;

    UiSeamCall m_calls[MaxCalls];
    int m_nCalls;  // may exceed MaxCalls; only the first MaxCalls are kept

    CScriptedUiSeam();
    virtual ~CScriptedUiSeam();

    void Install();
    void PushAnswer(INT_PTR nAnswer);
    void Reset();
    // Calls of one kind so far.
    int CountOf(UiSeamCallKind nKind) const;
    const UiSeamCall* LastCall() const;

    virtual int MessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
    virtual INT_PTR DoModal(CDialog* pDialog, UiModalRunner pfnRun);
    virtual BOOL CommonDialog(UiCommonDialogKind nKind, void* pRecord);
    virtual BOOL ShellOpen(HWND hOwner, LPCSTR lpszVerb, LPCSTR lpszFile,
                           LPCSTR lpszParameters, LPCSTR lpszDirectory, int nShowCmd);
    virtual HWND Help(HWND hCaller, LPCSTR lpszFile, UINT uCommand, DWORD_PTR dwData, BOOL bHtml);

private:
    UiSeamCall* Record(UiSeamCallKind nKind, HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
    INT_PTR NextAnswer(INT_PTR nDefault);
    BOOL m_bInstalled;
    CUiSeam* m_pPrevious;
};
