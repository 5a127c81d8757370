#pragma once
// The export and print dialog tests: an editor with its main frame and a project of
// solid-colour pictures, and a seam that answers the save dialog and clicks a button of
// the dialog under test inside its real modal loop.
#include "editor/app/CEditorApp.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "engine/CPicture.h"
#include "engine/Sequence.h"
#include "framework/CDialog.h"
#include "tests/editor/app/AppTestSupport.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dialogtest
{
// What the script does once the dialog's modal loop runs: `during` looks at the dialog,
// then `button` is clicked (0: the dialog is cancelled).
struct Script
{
    UINT button = 0;
    std::function<void(CDialog*)> during;
    std::function<void(CDialog*)> atSave;    // when the save dialog is asked for
    // Answers the print dialogs when set (the default printer's and the setup).
    std::function<BOOL(PRINTDLGA*)> printDialog;
    int printDialogs = 0;
    std::string savePath;     // the save dialog's answer; empty: cancelled
    int filterIndex = 1;      // 1-based, as the save dialog reports it
    int saveDialogs = 0;
    CDialog* dialog = nullptr;
};

inline Script& TheScript()
{
    static Script script;
    return script;
}

inline VOID CALLBACK RunScript(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    Script& s = TheScript();
    HWND dialog = s.dialog ? s.dialog->m_hWnd : NULL;
    if (!dialog)
        return;
    if (s.during)
        s.during(s.dialog);
    const UINT button = s.button ? s.button : IDCANCEL;
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, button));
}

inline INT_PTR RunModal(CDialog* dialog, UiModalRunner run, void*)
{
    TheScript().dialog = dialog;
    // A thread timer fires from inside the dialog's own loop, once its window exists.
    ::SetTimer(NULL, 0, 1, RunScript);
    const INT_PTR result = run(dialog);
    TheScript().dialog = nullptr;
    return result;
}

inline BOOL AnswerCommonDialog(UiCommonDialogKind kind, void* record, void*)
{
    Script& s = TheScript();
    if (kind == UiPrintDialog)
    {
        ++s.printDialogs;
        return s.printDialog ? s.printDialog(static_cast<PRINTDLGA*>(record)) : FALSE;
    }
    if (kind != UiFileSave)
        return FALSE;
    ++s.saveDialogs;
    if (s.atSave && s.dialog)
        s.atSave(s.dialog);
    if (s.savePath.empty())
        return FALSE;
    OPENFILENAMEA* ofn = static_cast<OPENFILENAMEA*>(record);
    lstrcpynA(ofn->lpstrFile, s.savePath.c_str(), (int)ofn->nMaxFile);
    ofn->nFilterIndex = s.filterIndex;
    return TRUE;
}

// Solid colours of the test pictures (blue, green, red bytes).
const unsigned char kColours[3][3] = {{0, 0, 200}, {200, 0, 0}, {0, 180, 0}};

class EditorFixture : public uitest::MainFrameFixture
{
protected:
    void PrepareApp() override
    {
        TheScript() = Script();
        NumberDialogTexts();
        seam.m_pfnModal = RunModal;
        seam.m_pfnCommonDialog = AnswerCommonDialog;
    }

    int AddSolidImage(int width, int height, const unsigned char bgr[3], const char* name)
    {
        const int index = app->AddImage(width, height);
        if (index < 0)
            return index;
        CPicture* p = Doc().m_Images[index].m_pPicture;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                memcpy(p->m_pBits + (size_t)y * p->m_nStride + 3 * x, bgr, 3);
        lstrcpynA(p->m_szName, name, sizeof(p->m_szName));
        return index;
    }

    // Morphing sequences of the given frame counts over solid pictures of 32 x 24; the
    // first one is current.
    void BuildProject(std::initializer_list<int> frames)
    {
        app->ResetDocument(SequenceMorphing);
        ASSERT_EQ(AddSolidImage(32, 24, kColours[0], "red.png"), 0);
        ASSERT_EQ(AddSolidImage(32, 24, kColours[1], "blue.png"), 1);
        ASSERT_EQ(AddSolidImage(32, 24, kColours[2], "green.png"), 2);
        int i = 0;
        for (int count : frames)
        {
            if (i > 0)
                app->AddSequence(SequenceMorphing, false);
            Sequence& s = *Doc().m_pSequences[i];
            s.m_nStartImage = i % 3;
            s.m_nEndImage = (i + 1) % 3;
            s.m_nFrames = count;
            s.m_nHoldStart = s.m_nHoldMiddle = s.m_nHoldEnd = 0;
            ++i;
        }
        Doc().m_nCurrentSequence = 0;
        Doc().m_nWidth = 32;
        Doc().m_nHeight = 24;
        Doc().m_nFramesPerSec = 10;
        Doc().m_bReturn = 0;
        Doc().m_bLoop = 0;
        Doc().m_bOverlay = 0;
        Doc().m_bPlayAll = 0;
        frame->UpdateAll(true);
    }

    CAnimPlayer& Player() { return frame->AnimationView()->m_Player; }
};

// A device-names block naming the given device, driver and port.
inline HGLOBAL MakeDevNames(const char* driver, const char* device, const char* port)
{
    const size_t d = strlen(driver) + 1, v = strlen(device) + 1, p = strlen(port) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + d + v + p);
    DEVNAMES* names = static_cast<DEVNAMES*>(GlobalLock(memory));
    char* base = reinterpret_cast<char*>(names);
    names->wDriverOffset = (WORD)sizeof(DEVNAMES);
    names->wDeviceOffset = (WORD)(sizeof(DEVNAMES) + d);
    names->wOutputOffset = (WORD)(sizeof(DEVNAMES) + d + v);
    memcpy(base + names->wDriverOffset, driver, d);
    memcpy(base + names->wDeviceOffset, device, v);
    memcpy(base + names->wOutputOffset, port, p);
    GlobalUnlock(memory);
    return memory;
}

inline std::string DlgText(CDialog* dialog, int id)
{
    char text[256] = "";
    ::GetDlgItemTextA(dialog->m_hWnd, id, text, sizeof(text));
    return text;
}
} // namespace dialogtest
