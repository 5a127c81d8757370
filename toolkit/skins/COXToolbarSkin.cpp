/*
 * Holds what the toolbar skins share: choosing the skin, offering a toolbar's paint to its frame,
 * and working out window and combo box geometry.
 */
#include "toolkit/skins/COXToolbarSkin.h"
#include "framework/CFrameWnd.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXSkinSet.h"
#include "toolkit/skins/COXSkinnedApp.h"
#include "toolkit/skins/COXSkinnedComboBox.h"
#include "toolkit/skins/COXToolbarSkinClassic.h"

COXToolbarSkin::COXToolbarSkin()
{
}

COXToolbarSkin::~COXToolbarSkin()
{
}

COXToolbarSkin* COXToolbarSkin::CurrentOrPrivate(COXToolbarSkin*& pPrivateSkin)
{
    COXSkinSet* pSkinSet = OXGetCurrentSkinSet();
    if (pSkinSet != NULL && pSkinSet->GetToolbarSkin() != NULL)
        return pSkinSet->GetToolbarSkin();
    if (pPrivateSkin == NULL)
        pPrivateSkin = new COXToolbarSkinClassic;
    return pPrivateSkin;
}

BOOL COXToolbarSkin::NotifyCustomDraw(NMHDR* pNotify, LRESULT* pResult, COXCoolToolBar* pBar)
{
    // A floating bar reports to its top-level window, a docked one to its parent frame. With no
    // receiver, TRUE tells the skin to paint.
    CWnd* pReceiver = (pBar->GetBarStyle() & CBRS_FLOATING) ? pBar->GetTopLevelParent()
                                                             : (CWnd*)pBar->GetParentFrame();
    if (pReceiver == NULL)
        return TRUE;
    OXTBCUSTOMDRAW notify;
    notify.hdr.hwndFrom = pNotify->hwndFrom;
    notify.hdr.idFrom = pNotify->idFrom;
    notify.hdr.code = OXTBN_CUSTOMDRAW;
    notify.pCustomDraw = (NMTBCUSTOMDRAW*)pNotify;
    notify.lResult = 0;
    // Set before sending, so a receiver that ignores the notification leaves the painting to the
    // skin. *pResult is written only when the receiver clears it.
    notify.bContinue = TRUE;
    pReceiver->SendMessage(WM_NOTIFY, notify.hdr.idFrom, (LPARAM)&notify);
    if (notify.bContinue)
        return TRUE;
    *pResult = notify.lResult;
    return FALSE;
}

void COXToolbarSkin::GetWindowRects(CWnd* pWnd, CRect& rectWindow, CRect& rectClient)
{
    pWnd->GetWindowRect(&rectWindow);
    pWnd->GetClientRect(&rectClient);
    pWnd->ClientToScreen(&rectClient);
    // Needs the window's screen position, so it comes before the window rectangle is moved to the
    // origin.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
}

void COXToolbarSkin::ComboBoxGeometry(const CRect& rectClient, BOOL bNewComctl, CRect& rectEdit0, CRect& rectEdit,
                                      CRect& rectButton)
{
    int h = rectClient.Height();
    // For a client area of 100 by 20, E0 is 3, 3, 82, 17, E is 2, 2, 83, 18 and the button spans
    // 83..97. With bNewComctl E ends at 86 and the button narrows to 86..97.
    rectEdit0.SetRect(rectClient.left + 3, rectClient.top + 3, rectClient.right - h + 2, rectClient.bottom - 3);
    rectEdit = rectEdit0;
    rectEdit.InflateRect(1, 1);
    if (bNewComctl)
        rectEdit.right += 3;
    rectButton.SetRect(rectEdit.right, rectClient.top + 2, rectClient.right - 3, rectClient.bottom - 2);
}

BOOL COXToolbarSkin::IsComboBoxHot(COXSkinnedComboBox* pComboBox, const CRect& rectClient)
{
    POINT pt;
    ::GetCursorPos(&pt);
    pComboBox->ScreenToClient(&pt);
    if (rectClient.PtInRect(pt))
        return TRUE;
    HWND hFocus = ::GetFocus();
    // The focus may be in a child window such as the edit field, so children count too.
    return hFocus != NULL && (hFocus == pComboBox->m_hWnd || ::IsChild(pComboBox->m_hWnd, hFocus));
}
