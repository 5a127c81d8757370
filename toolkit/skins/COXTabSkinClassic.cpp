/*
 * Leaves the painting to the control's own window procedure by way of Default(), and does nothing
 * in the drawing steps that a self-painting control has no use for.
 */
#include "toolkit/skins/COXTabSkinClassic.h"
#include "framework/CDC.h"
#include "framework/CTabCtrl.h"
#include "toolkit/skins/COXSkinnedTabCtrl.h"
#include "toolkit/skins/COXToolkitSeam.h"

COXTabSkinClassic::COXTabSkinClassic()
{
}

COXTabSkinClassic::~COXTabSkinClassic()
{
}

void COXTabSkinClassic::OnPaintTabs(CTabCtrl* pTab)
{
    // Default() passes on the message being handled at the moment, so this works only when called
    // from within the control's WM_PAINT handling.
    if (pTab != NULL && pTab->IsKindOf(RUNTIME_CLASS(COXSkinnedTabCtrl)))
        pTab->Default();
}

void COXTabSkinClassic::OnPaintScrollButtons(CWnd* pUpDown)
{
    if (pUpDown != NULL)
        pUpDown->Default();
}

void COXTabSkinClassic::DrawTabFrame(CDC* pDC, const CRect& rect, CTabCtrl*)
{
    pDC->Draw3dRect(&rect, OXSysColor(COLOR_BTNSHADOW), OXSysColor(COLOR_BTNHIGHLIGHT));
}

void COXTabSkinClassic::OnNcPaintFrame(CTabCtrl* pTab)
{
    if (pTab != NULL)
        pTab->Default();
}

void COXTabSkinClassic::AdjustTabRect(CRect&, int, CTabCtrl*)
{
}

void COXTabSkinClassic::DrawTabItem(LPDRAWITEMSTRUCT, CTabCtrl*)
{
}

void COXTabSkinClassic::FillBackground(CDC*, const CRect&, CTabCtrl*)
{
}

void COXTabSkinClassic::DrawTabItemBorder(LPDRAWITEMSTRUCT, CTabCtrl*)
{
}
