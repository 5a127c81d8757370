// Times one live change of each of the toolbox's resize, tuning, filtering and effects pages
// at 1024 x 768 as the page runs it after reading its controls: the page's recomputation of
// W from B and the preview's paint of the result (the drawing routine on a 600 x 450 memory
// DC at the extent zoom). Prints the median and the best of the runs in milliseconds.
#include "bench/BenchSupport.h"
#include "editor/app/CEditorApp.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/toolbox/CToolBoxEffects.h"
#include "editor/toolbox/CToolBoxFiltering.h"
#include "editor/toolbox/CToolBoxResize.h"
#include "editor/toolbox/CToolBoxTuning.h"
#include "editor/toolbox/ToolboxComputations.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"

namespace
{
// Picture and preview are both 4:3, so the picture fits the preview equally in width and height.
const int kWidth = 1024, kHeight = 768, kPreviewWidth = 600, kPreviewHeight = 450;
}

using bench::Report;

int main()
{
    CEditorApp app;
    // Allocated here and freed at the end of main, after the block that holds the dialog and the
    // pages has closed.
    app.m_pScreenBackBuffer = new CDib24(1920, 1080);
    app.m_bCropBlend = 0;
    {
        CDlgToolBox dialog;
        dialog.m_pWorking = new CPicture(kWidth, kHeight);
        dialog.m_pBackup = new CPicture(kWidth, kHeight);
        bench::FillPattern(*dialog.m_pBackup);
        // W starts as a copy of B, so the two agree before the first page runs.
        dialog.m_pWorking->CopyPixels(*dialog.m_pBackup);
        CToolBoxPreview& preview = dialog.m_Preview;
        preview.m_pDlg = &dialog;
        preview.m_rcClient = RECT{0, 0, kPreviewWidth, kPreviewHeight};
        CDib24 target(kPreviewWidth, kPreviewHeight);
        // Paints into the bitmap's own memory DC, so no window is needed.
        auto paint = [&] { preview.Paint(target.m_hDC, kPreviewWidth, kPreviewHeight); };
        // Selects a page by its index, then resets the tools and the zoom. This happens before the
        // timed runs and is not part of any figure.
        auto page = [&](int index) {
            dialog.m_nPage = index;
            preview.ResetTools();
            preview.ZoomExtent();
        };

        CToolBoxResize resize;
        resize.m_pDlg = &dialog;
        page(CToolBoxResize::PageIndex);
        // The page's members are set directly, in place of reading them from controls.
        resize.m_bFlipHorizontal = 1;
        Report("resize: horizontal flip", 20, [&] {
            resize.BuildPreview(0, true);
            preview.ResetTools();
            paint();
        });
        // Cleared so that the next figure measures the rotation without the flip.
        resize.m_bFlipHorizontal = 0;
        // The angle is passed in tenths of a degree, so 455 is 45.5 degrees.
        Report("resize: rotation 45.5 to the extent", 20, [&] {
            resize.BuildPreview(455, true);
            preview.ResetTools();
            paint();
        });
        // Rotating to the extent enlarges W, to roughly 1266 x 1269 here. It is created again at
        // 1024 x 768 so that the following pages are timed at the stated size.
        dialog.m_pWorking->Create(kWidth, kHeight);
        dialog.m_pWorking->CopyPixels(*dialog.m_pBackup);

        CToolBoxTuning tuning;
        tuning.m_pDlg = &dialog;
        page(CToolBoxTuning::PageIndex);
        tuning.m_nBrightness = 30;
        tuning.m_nLight = 40;
        Report("tuning: brightness 30, light 40", 20, [&] {
            tuning.ApplyTuning();
            paint();
        });

        CToolBoxFiltering filtering;
        filtering.m_pDlg = &dialog;
        page(CToolBoxFiltering::PageIndex);
        filtering.m_nStrength = 40;
        // The kind of filter is chosen through the application object, while the strength belongs
        // to the page and stays at 40 for both filter figures.
        app.m_nLastUsedFilter = FILTER_SHARPEN;
        Report("filtering: sharpen 40", 20, [&] {
            filtering.ApplyFilter();
            paint();
        });
        app.m_nLastUsedFilter = FILTER_BLUR;
        app.m_nLastUsedBlur = BLUR_GAUSSIAN;
        Report("filtering: gaussian blur 40", 20, [&] {
            filtering.ApplyFilter();
            paint();
        });

        CToolBoxEffects effects;
        effects.m_pDlg = &dialog;
        page(CToolBoxEffects::PageIndex);
        effects.m_nStrength = 50;
        effects.m_nTransparency = 20;
        // The effect takes two choices, the group here and the entry within it on the next line.
        // Strength and transparency carry over to the twirl below.
        app.m_nLastUsedEffect = EFFECT_ARTISTIC;
        app.m_nLastUsedArtisticEffect = 2;
        Report("effects: sepia 50, transparency 20", 20, [&] {
            effects.ApplyEffect();
            paint();
        });
        app.m_nLastUsedEffect = EFFECT_GEOMETRIC;
        app.m_nLastUsedGeometricEffect = 5;
        Report("effects: twirl 50, transparency 20", 20, [&] {
            effects.ApplyEffect();
            paint();
        });
        // Repaints the last twirl result without recomputing it. Set against the effects figures,
        // it shows how much of their time is painting.
        Report("paint alone", 20, paint);
    }
    delete app.m_pScreenBackBuffer;
    // The application object outlives this line, so its pointer must not be left on the freed
    // buffer.
    app.m_pScreenBackBuffer = nullptr;
    return 0;
}
