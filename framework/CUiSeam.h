// The one door through which every modal element of the programs passes:
// message boxes, modal dialogs, common dialogs, help and shell opens.
// The default seam calls the real thing; tests install their own seam (for
// instance CScriptedUiSeam) that records what was asked and answers from a
// script, so no test ever blocks on a window waiting for a person.
#pragma once
#include "framework/AfxDefs.h"

class CDialog;

enum UiCommonDialogKind
{
    UiFileOpen = 0,     // record: OPENFILENAMEA*
    UiFileSave = 1,     // record: OPENFILENAMEA*
    UiChooseColor = 2,  // record: CHOOSECOLORA*
    UiChooseFont = 3,   // record: CHOOSEFONTA*
    UiPrintDialog = 4   // record: PRINTDLGA*
};

// Runs a dialog's real modal loop; CDialog passes its own.
typedef INT_PTR (*UiModalRunner)(CDialog* pDialog);

class CUiSeam
{
public:
    virtual ~CUiSeam() {}

    virtual int MessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
    virtual INT_PTR DoModal(CDialog* pDialog, UiModalRunner pfnRun);
    // The common dialog's own answer (nonzero = OK); the record is filled
    // as the system's dialog would fill it.
    virtual BOOL CommonDialog(UiCommonDialogKind nKind, void* pRecord);
    virtual BOOL ShellOpen(HWND hOwner, LPCSTR lpszVerb, LPCSTR lpszFile,
                           LPCSTR lpszParameters, LPCSTR lpszDirectory, int nShowCmd);
    // HTML Help (bHtml) or WinHelp; returns the help window or NULL.
    virtual HWND Help(HWND hCaller, LPCSTR lpszFile, UINT uCommand, DWORD_PTR dwData, BOOL bHtml);

    // Puts pSeam in charge (NULL: the default seam) and returns the seam
    // that was in charge before.
    static CUiSeam* Install(CUiSeam* pSeam);
    static CUiSeam* Get();
};

// Short forms for callers.
int UiMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
INT_PTR UiDoModal(CDialog* pDialog, UiModalRunner pfnRun);
BOOL UiCommonDialog(UiCommonDialogKind nKind, void* pRecord);
// ShellExecute's "open" of a document or address; TRUE when the shell took it.
BOOL UiShellOpen(HWND hOwner, LPCSTR lpszTarget);
BOOL UiShellExecute(HWND hOwner, LPCSTR lpszVerb, LPCSTR lpszFile,
                    LPCSTR lpszParameters, LPCSTR lpszDirectory, int nShowCmd);
HWND UiHelp(HWND hCaller, LPCSTR lpszFile, UINT uCommand, DWORD_PTR dwData, BOOL bHtml);
