// Times the image toolbox's preview headless: a paint of a 600 x 450 preview showing a
// 4000 x 4000 picture at the extent zoom, at 100 % and at 800 % (through the drawing routine
// on a memory DC), and one step of a 200-pixel deform drag on a 1024 x 768 picture (restore
// of the dirty rectangle plus eight warps), also with the warp's 4-lane walk. Prints the
// median and the best of the runs in milliseconds.
#include "bench/BenchSupport.h"
#include "editor/app/CEditorApp.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/WarpWalker.h"

#include <functional>

namespace
{
void Report(const char* name, int runs, const std::function<void()>& work)
{
    bench::Report(name, runs, work, 44);
}
}

int main()
{
    CEditorApp app;
    app.m_pScreenBackBuffer = new CDib24(1920, 1080);
    app.m_bCropBlend = 0;

    {
        CDlgToolBox dialog;
        dialog.m_pWorking = new CPicture(4000, 4000);
        bench::FillPattern(*dialog.m_pWorking);
        dialog.m_nPage = 1;
        CToolBoxPreview& preview = dialog.m_Preview;
        preview.m_pDlg = &dialog;
        preview.ResetTools();
        preview.m_rcClient = RECT{0, 0, 600, 450};
        CDib24 target(600, 450);

        preview.ZoomExtent();
        Report("paint 4000x4000 in 600x450 at extent", 30, [&] { preview.Paint(target.m_hDC, 600, 450); });
        preview.Zoom11();
        Report("paint 4000x4000 in 600x450 at 100 %", 30, [&] { preview.Paint(target.m_hDC, 600, 450); });
        preview.m_dZoom = 8.0;
        preview.m_nScrollX = preview.m_nScrollY = 1960;
        Report("paint 4000x4000 in 600x450 at 800 %", 30, [&] { preview.Paint(target.m_hDC, 600, 450); });
        dialog.m_nPage = 0;
        app.m_bCropBlend = 1;
        CPicture other(1024, 768);
        bench::FillPattern(other);
        dialog.m_pOtherImage = &other;
        preview.ZoomExtent();
        Report("paint at extent with crop frame and blend", 30, [&] { preview.Paint(target.m_hDC, 600, 450); });
        dialog.m_pOtherImage = nullptr;
    }
    {
        CDlgToolBox dialog;
        dialog.m_pWorking = new CPicture(1024, 768);
        bench::FillPattern(*dialog.m_pWorking);
        dialog.m_nPage = 1;
        CToolBoxPreview& preview = dialog.m_Preview;
        preview.m_pDlg = &dialog;
        preview.m_rcClient = RECT{0, 0, 1030, 774};
        preview.ResetTools();
        preview.StartDeform();
        // Window and picture coordinates coincide.
        preview.m_nOffsetX = preview.m_nOffsetY = 0;
        preview.OnMouseEvent(WM_LBUTTONDOWN, MK_LBUTTON, 400, 384);
        int step = 0;
        // Alternating ends keep every step a full restore and eight warps.
        Report("deform step, 200-pixel drag on 1024x768", 50,
               [&] { preview.OnMouseEvent(WM_MOUSEMOVE, MK_LBUTTON, (step++ & 1) ? 600 : 599, 384); });
        // The warp as on a processor without 8-lane registers.
        WarpWalker::s_bUseWideRegisters = false;
        Report("deform step, 4-lane walk", 50,
               [&] { preview.OnMouseEvent(WM_MOUSEMOVE, MK_LBUTTON, (step++ & 1) ? 600 : 599, 384); });
        WarpWalker::s_bUseWideRegisters = true;
        preview.OnMouseEvent(WM_LBUTTONUP, 0, 600, 384);
    }
    delete app.m_pScreenBackBuffer;
    app.m_pScreenBackBuffer = nullptr;
    return 0;
}
