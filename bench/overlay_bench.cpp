// One change in the overlay dialog, as every control change and every step of a miniature
// drag makes it: the overlay marked for rebuild, the current frame rendered by the playback
// controller's software renderer with the overlay (frame border, background picture through
// a standard mask, foreground picture and text all on), and the frame stretched into the
// miniature's 320 x 240 rectangle with the colour-on-colour mode. A 100-dot morph at
// 640 x 480 and at 1280 x 960; the median and the best of the runs in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "framework/CRect.h"
#include "framework/CWnd.h"
#include "imaging/CWorkBitmap.h"

using bench::Now;

namespace
{
const int kRuns = 40;

int AddPicture(MorphDocument& doc, int width, int height, unsigned seed)
{
    CPicture* pic = new CPicture(width, height);
    bench::FillGradient(*pic->m_pDib, seed);
    doc.m_Images[doc.m_nImages].m_pPicture = pic;
    return doc.m_nImages++;
}

void Bench(int width, int height)
{
    MorphDocument doc;
    g_engineHost.pDocument = &doc;
    bench::SetTwoPictures(doc, width, height, bench::FillGradient);
    bench::MakeSequence(doc, SequenceMorphing, 100, 25);
    doc.m_nFramesPerSec = 25;
    doc.m_bOverlay = 1;
    OverlaySettings& s = doc.Overlay();
    s.SetDefaults();
    s.m_bFrameEnabled = 1;
    s.m_b3DLook = 1;
    s.m_nFrameSize = 20;
    s.m_nPassePartoutSize = 10;
    s.m_nShadowSize = 10;
    s.m_bBackground = 1;
    s.m_bBackgroundImage = 1;
    s.m_nBackgroundImage = AddPicture(doc, width, height, 3);
    s.m_nBackgroundTransparency = 50;
    s.m_nStandardMask = 5;
    s.m_bForegroundImage = 1;
    s.m_nForegroundImage = AddPicture(doc, width / 4, height / 4, 4);
    s.m_rcForeground = {0.1f, 0.1f, 0.25f, 0.25f};
    s.m_crTransparent = 0;
    s.m_nForegroundTransparency = 20;
    s.m_bText = 1;
    strcpy(s.m_szText, "Overlay text on every frame");
    s.m_ptText = {0.2f, 0.7f};
    s.m_fTextHeight = -0.08f;

    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, width, height), nullptr, 0);
    CAnimPlayer player;
    player.SetParentWnd(&parent);
    player.BeginOffscreenRendering();
    player.MoveRenderer(0, 0, width, height);
    player.m_nFrame = 12;
    player.RenderCurrentFrame();

    CDib24 miniature(320, 240);
    // With the rebuild (a change) and without it (a repaint with nothing changed).
    for (int rebuild = 1; rebuild >= 0; --rebuild)
    {
        std::vector<double> times;
        for (int i = 0; i <= kRuns; ++i)
        {
            // A drag step: the picture moves a little.
            if (rebuild)
                s.m_rcForeground.left = 0.1f + 0.001f * (float)(i & 7);
            const double t = Now();
            if (rebuild)
                player.InvalidateOverlay();
            player.RenderCurrentFrame();
            CDib24* frame = player.GetFrameImage();
            ::SetStretchBltMode(miniature.m_hDC, COLORONCOLOR);
            ::StretchBlt(miniature.m_hDC, 0, 0, 320, 240, frame->m_hDC, 0, 0, width, height, SRCCOPY);
            ::GdiFlush();
            if (i > 0)  // the first run warms the caches
                times.push_back(Now() - t);
        }
        std::sort(times.begin(), times.end());
        printf("%-14s %4d x %-4d           median %8.2f ms   best %8.2f ms\n", rebuild ? "overlay change" : "repaint only",
               width, height, times[times.size() / 2], times[0]);
    }
    player.EndOffscreenRendering();
    player.DestroyRenderers();
    parent.DestroyWindow();
    doc.FreeContents();
    g_engineHost.pDocument = nullptr;
}
}

int main()
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    Bench(640, 480);
    Bench(1280, 960);
    g_imageHost.pWorkBitmap = nullptr;
    return 0;
}
