#pragma once
// Runs the image toolbox the way the main frame's command runs it, through the scripted
// seam: the real modal loop, with a script that a thread timer starts inside that loop. The
// script acts through the dialog's handlers and posted messages and ends the dialog.
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/toolbox/CToolBoxEdit.h"
#include "editor/toolbox/CToolBoxPropSheet.h"
#include "engine/CDib24.h"
#include "framework/CWnd.h"
#include "tests/editor/app/AppTestSupport.h"
#include "tests/editor/toolbox/ScriptedModal.h"

#include <functional>
#include <string>

namespace toolboxtest
{
class ToolBoxFixture : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        NumberDialogTexts();
        app->m_pScreenBackBuffer = new CDib24(1024, 768);
        app->m_Bitmaps[2] = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(182), IMAGE_BITMAP, 0,
                                                   0, LR_CREATEDIBSECTION);
        // The cursors the preview shows: 161 normal, the system's move and sizing cursors,
        // 165 deform, 177 deform drag.
        const struct
        {
            int index;
            LPCSTR resource;
            bool system;
        } cursors[] = {{5, MAKEINTRESOURCEA(161), false}, {6, IDC_SIZEALL, true}, {7, IDC_SIZENWSE, true},
                       {8, IDC_SIZENESW, true},           {9, IDC_SIZEWE, true},  {10, IDC_SIZENS, true},
                       {12, MAKEINTRESOURCEA(165), false}, {15, MAKEINTRESOURCEA(177), false}};
        for (const auto& c : cursors)
            app->m_Cursors[c.index] = ::LoadCursorA(c.system ? nullptr : ::GetModuleHandleA(nullptr), c.resource);
        app->m_nLastToolBoxPage = 0;
        app->ResetDocument(0);
        Runner::s_fixture = this;
        seam.m_pContext = this;
        seam.m_pfnModal = &ToolBoxFixture::RunWithScript;
    }

    void TearDown() override
    {
        Runner::s_fixture = nullptr;
        memset(app->m_Cursors, 0, sizeof(app->m_Cursors));
        if (app->m_Bitmaps[2])
            ::DeleteObject(app->m_Bitmaps[2]);
        app->m_Bitmaps[2] = nullptr;
        delete app->m_pScreenBackBuffer;
        app->m_pScreenBackBuffer = nullptr;
        AppFixture::TearDown();
    }

    // A picture of four coloured quadrants (red, green / blue, white) appended to the table.
    int AddQuadrants(int width, int height)
    {
        int index = app->AddImage(width, height);
        CPicture* p = Doc().GetImage(index);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                BYTE* px = p->GetPixelAddress(x, y);
                bool right = x >= width / 2, low = y >= height / 2;
                COLORREF c = !low ? (right ? RGB(0, 255, 0) : RGB(255, 0, 0)) : (right ? RGB(255, 255, 255) : RGB(0, 0, 255));
                px[0] = GetBValue(c), px[1] = GetGValue(c), px[2] = GetRValue(c);
            }
        return index;
    }

    // The dialog over picture index of the table, run with the script; returns DoModal's result.
    INT_PTR Run(CDlgToolBox& dialog, int index, std::function<void(CDlgToolBox&)> script)
    {
        dialog.m_pDocPicture = Doc().GetImage(index);
        dialog.m_bStartImage = 1;
        m_script = script;
        m_pDialog = &dialog;
        INT_PTR result = dialog.DoModal();
        m_pDialog = nullptr;
        return result;
    }

    static bool Enabled(CDlgToolBox& d, int id) { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, id)) != FALSE; }
    static std::string Text(HWND window, int id)
    {
        char text[512] = "";
        ::GetDlgItemTextA(window, id, text, sizeof(text));
        return text;
    }
    static void Click(CWnd* window, int id)
    {
        ::SendMessageA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(window->m_hWnd, id));
    }
    // Delivers what is queued the way the dialog's loop does.
    static void Pump(CDlgToolBox& d)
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
    static void Post(CDlgToolBox& d, UINT message, WPARAM wParam, int x, int y)
    {
        ::PostMessageA(d.m_Preview.m_hWnd, message, wParam, MAKELPARAM(x, y));
        Pump(d);
    }
    // The preview painted now, so its offsets are those of the window.
    static void Paint(CDlgToolBox& d)
    {
        d.m_Preview.Invalidate(FALSE);
        d.m_Preview.UpdateWindow();
    }

    std::function<void(CDlgToolBox&)> m_script;
    CDlgToolBox* m_pDialog = nullptr;

private:
    using Runner = dialogtest::ScriptedModal<ToolBoxFixture, CDlgToolBox>;
    friend Runner;

    static INT_PTR RunWithScript(CDialog* pDialog, UiModalRunner pfnRun, void*)
    {
        return Runner::Run(pDialog, pfnRun, false);
    }
};

} // namespace toolboxtest
