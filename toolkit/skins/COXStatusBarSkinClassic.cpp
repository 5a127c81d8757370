/*
 * Lets the status bar do its default painting and adds nothing to it, since the drawing steps are
 * empty here.
 */
#include "toolkit/skins/COXStatusBarSkinClassic.h"
#include "framework/CClientDC.h"
#include "framework/CStatusBar.h"

COXStatusBarSkinClassic::COXStatusBarSkinClassic()
{
}

COXStatusBarSkinClassic::~COXStatusBarSkinClassic()
{
}

void COXStatusBarSkinClassic::OnPaint(CStatusBar* pBar)
{
    // Default passes on the message being handled, so this must run inside WM_PAINT.
    pBar->Default();
    CClientDC dc(pBar);
    DrawPanes(&dc, pBar);
    DrawPaneFrames(&dc, pBar);
}

void COXStatusBarSkinClassic::DrawPanes(CDC*, CStatusBar*)
{
}

void COXStatusBarSkinClassic::DrawPaneFrames(CDC*, CStatusBar*)
{
}

void COXStatusBarSkinClassic::DrawSizeGrip(CDC*, CStatusBar*)
{
}
