#pragma once
// Runs the overlay dialog the way the Edit Overlay command runs it: an editor with its main
// frame (so the dialog reaches the animation view's playback controller), a project of two
// pattern pictures, and the scripted seam, whose thread timer starts the script inside the
// dialog's real modal loop. The seam also answers the image-open and font dialogs.
#include "editor/toolbox/CDlgOverlay.h"
#include "editor/toolbox/CSheetBGR.h"
#include "editor/toolbox/CSheetFGR.h"
#include "editor/toolbox/CSheetFrame.h"
#include "editor/ui/CCursorSeam.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"
#include "framework/CPropertySheet.h"
#include "tests/editor/app/AppTestSupport.h"
#include "tests/editor/toolbox/ScriptedModal.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "toolkit/skins/COXCoolToolBar.h"

#include <commdlg.h>
#include <functional>
#include <string>
#include <vector>

namespace overlaytest
{
// Records the confinements instead of taking the desktop's cursor.
class RecordingCursorSeam : public CCursorSeam
{
public:
    BOOL ClipCursor(const RECT* rect) override
    {
        clipped = rect != nullptr;
        if (rect)
            clip = *rect;
        ++calls;
        return TRUE;
    }
    bool clipped = false;
    RECT clip = {0, 0, 0, 0};
    int calls = 0;
};

class OverlayFixture : public uitest::MainFrameFixture
{
protected:
    OverlayFixture()
    {
        frameWidth = 1000;
        frameHeight = 700;
    }

    void PrepareApp() override
    {
        Runner::s_fixture = this;
        m_pPreviousCursorSeam = CCursorSeam::Install(&cursorSeam);
        NumberDialogTexts();
        const struct
        {
            int index;
            LPCSTR resource;
            bool system;
        } cursors[] = {{5, MAKEINTRESOURCEA(161), false}, {7, IDC_SIZENWSE, true}, {10, IDC_SIZENS, true},
                       {12, MAKEINTRESOURCEA(165), false}, {14, MAKEINTRESOURCEA(179), false}};
        for (const auto& c : cursors)
            app->m_Cursors[c.index] = ::LoadCursorA(c.system ? nullptr : ::GetModuleHandleA(nullptr), c.resource);
        app->m_Bitmaps[2] = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(182), IMAGE_BITMAP, 0,
                                                   0, LR_CREATEDIBSECTION);
        seam.m_pContext = this;
        seam.m_pfnModal = &OverlayFixture::RunWithScript;
        seam.m_pfnCommonDialog = &OverlayFixture::AnswerCommonDialog;
        app->m_nLastOverlayPage = 0;
    }

    void TearDown() override
    {
        CloseFrame();
        memset(app->m_Cursors, 0, sizeof(app->m_Cursors));
        if (app->m_Bitmaps[2])
            ::DeleteObject(app->m_Bitmaps[2]);
        app->m_Bitmaps[2] = nullptr;
        Runner::s_fixture = nullptr;
        CCursorSeam::Install(m_pPreviousCursorSeam);
        MainFrameFixture::TearDown();
    }

    // One morphing sequence over two pattern pictures of the animation's size.
    void BuildProject(int aw, int ah)
    {
        app->ResetDocument(SequenceMorphing);
        ASSERT_EQ(AddPatternImage(aw, ah, 1), 0);
        ASSERT_EQ(AddPatternImage(aw, ah, 2), 1);
        Sequence& s = *Doc().m_pSequences[0];
        s.m_nStartImage = 0;
        s.m_nEndImage = 1;
        s.m_nFrames = 10;
        Doc().m_nCurrentSequence = 0;
        Doc().m_nWidth = aw;
        Doc().m_nHeight = ah;
        Doc().m_bOverlay = 0;
        Doc().m_bPlayAll = 0;
        frame->UpdateAll(true);
        // The renderer (and so the frame image) at the animation's size, as the animation
        // view places it on screen.
        Player().MoveRenderer(0, 0, aw, ah);
        Player().RenderCurrentFrame();
    }

    // The project with a pattern picture shown in the foreground at the given fractions of
    // the canvas.
    OverlaySettings& BuildForegroundProject(const OverlayFloatRect& at)
    {
        BuildProject(160, 120);
        OverlaySettings& s = Doc().Overlay();
        s.m_bForegroundImage = 1;
        s.m_nForegroundImage = AddPatternImage(40, 30, 5);
        s.m_rcForeground = at;
        return s;
    }

    CAnimPlayer& Player() { return frame->AnimationView()->m_Player; }

    // The frame the preview renders now, as bytes.
    std::vector<unsigned char> RenderedFrame()
    {
        Player().RenderCurrentFrame();
        CDib24* image = Player().GetFrameImage();
        if (!image || !image->m_pBits)
            return {};
        return std::vector<unsigned char>(image->m_pBits, image->m_pBits + (size_t)image->m_nStride * image->m_nHeight);
    }

    // A PNG file of the given size for the image-open dialog's answer.
    std::string WriteImage(const char* name, int width, int height)
    {
        return MainFrameFixture::WriteImage(name, width, height, FILE_FORMAT_PNG, 40);
    }

    INT_PTR Run(std::function<void(CDlgOverlay&)> script)
    {
        CDlgOverlay dialog(frame);
        return Run(dialog, script);
    }

    INT_PTR Run(CDlgOverlay& dialog, std::function<void(CDlgOverlay&)> script)
    {
        m_script = script;
        m_pDialog = &dialog;
        const INT_PTR result = dialog.DoModal();
        m_pDialog = nullptr;
        return result;
    }

    static void Click(CWnd* window, int id)
    {
        ::SendMessageA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(window->m_hWnd, id));
    }
    static void Notify(CWnd* window, int id, int code)
    {
        ::SendMessageA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)::GetDlgItem(window->m_hWnd, id));
    }
    static void SetText(CWnd* window, int id, const char* text) { ::SetDlgItemTextA(window->m_hWnd, id, text); }
    // Replaces an edit's text as typing does (a multi-line edit reports no change of its
    // window text).
    static void Type(CWnd* window, int id, const char* text)
    {
        ::SendDlgItemMessageA(window->m_hWnd, id, EM_SETSEL, 0, -1);
        ::SendDlgItemMessageA(window->m_hWnd, id, EM_REPLACESEL, TRUE, (LPARAM)text);
    }
    static std::string Text(CWnd* window, int id)
    {
        char text[512] = "";
        ::GetDlgItemTextA(window->m_hWnd, id, text, sizeof(text));
        return text;
    }
    static bool Enabled(CWnd* window, int id) { return ::IsWindowEnabled(::GetDlgItem(window->m_hWnd, id)) != FALSE; }
    static bool Checked(CWnd* window, int id) { return ::IsDlgButtonChecked(window->m_hWnd, id) == BST_CHECKED; }
    // Checks a box or radio button and tells its page, as a click does.
    static void Check(CWnd* window, int id, bool on)
    {
        ::CheckDlgButton(window->m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(window, id);
    }
    static void Select(CWnd* window, int id, int index, bool list = false)
    {
        ::SendDlgItemMessageA(window->m_hWnd, id, list ? LB_SETCURSEL : CB_SETCURSEL, index, 0);
        Notify(window, id, list ? LBN_SELCHANGE : CBN_SELCHANGE);
    }
    // Moves a slider and tells its page, as a drag of the thumb does.
    static void Slide(CWnd* window, int id, int position)
    {
        HWND slider = ::GetDlgItem(window->m_hWnd, id);
        ::SendMessageA(slider, TBM_SETPOS, TRUE, position);
        ::SendMessageA(window->m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), (LPARAM)slider);
    }
    static int SliderPos(CWnd* window, int id)
    {
        return (int)::SendDlgItemMessageA(window->m_hWnd, id, TBM_GETPOS, 0, 0);
    }
    // The sheet shows the page (its window is made on first activation).
    static void ShowPage(CDlgOverlay& d, int page) { d.m_pSheet->SetActivePage(page); }
    // Delivers what is queued the way the dialog's loop does.
    static void Pump(CDlgOverlay& d)
    {
        MSG msg;
        for (int guard = 0; guard < 1000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard)
        {
            if (!CWnd::WalkPreTranslateTree(d.m_hWnd, &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    // A mouse message to the miniature, delivered by the dialog's loop. Taking or releasing
    // the capture makes the system report a move to wherever its own cursor is, which the
    // tests do not move: such moves are left out.
    static void Mouse(CDlgOverlay& d, UINT message, int x, int y)
    {
        const LPARAM at = MAKELPARAM(x, y);
        ::PostMessageA(d.m_Preview.m_hWnd, message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, at);
        MSG msg;
        for (int guard = 0; guard < 1000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard)
        {
            if (msg.hwnd == d.m_Preview.m_hWnd && msg.message == WM_MOUSEMOVE && msg.lParam != at)
                continue;
            if (!CWnd::WalkPreTranslateTree(d.m_hWnd, &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    static void Paint(CDlgOverlay& d)
    {
        d.m_Preview.Invalidate(FALSE);
        d.m_Preview.UpdateWindow();
    }

    std::function<void(CDlgOverlay&)> m_script;
    CDlgOverlay* m_pDialog = nullptr;
    std::string m_openAnswer;   // the image-open dialog's pick; empty: cancelled
    std::function<BOOL(CHOOSEFONTA*)> m_fontAnswer;
    int m_nOpenDialogs = 0;
    RecordingCursorSeam cursorSeam;
    CCursorSeam* m_pPreviousCursorSeam = nullptr;

private:
    using Runner = dialogtest::ScriptedModal<OverlayFixture, CDlgOverlay>;
    friend Runner;

    static INT_PTR RunWithScript(CDialog* pDialog, UiModalRunner pfnRun, void*)
    {
        return Runner::Run(pDialog, pfnRun, true);
    }

    static BOOL AnswerCommonDialog(UiCommonDialogKind kind, void* record, void* context)
    {
        OverlayFixture* f = static_cast<OverlayFixture*>(context);
        if (kind == UiChooseFont)
            return f->m_fontAnswer ? f->m_fontAnswer(static_cast<CHOOSEFONTA*>(record)) : FALSE;
        if (kind != UiFileOpen)
            return FALSE;
        ++f->m_nOpenDialogs;
        if (f->m_openAnswer.empty())
            return FALSE;
        OPENFILENAMEA& ofn = *static_cast<OPENFILENAMEA*>(record);
        snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", f->m_openAnswer.c_str());
        return TRUE;
    }
};

} // namespace overlaytest
