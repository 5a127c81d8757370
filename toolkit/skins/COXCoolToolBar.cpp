/*
 * Extends the framework's toolbar with child controls, customisation by the user, saved state and
 * docking by drag. A child control stands on a separator button, and m_mapCustomControls ties that
 * button's index to a descriptor, so the keys must shift whenever buttons are inserted, deleted or
 * moved. SendMessage passes through the handlers that do this, while DefWindowProc reaches the
 * common control directly and skips them. Templates live in static tables shared by the toolbars
 * of the process. Changes end in RecalcCustomControls, which places the controls and lays out the
 * frame, unless m_bNoReposition holds it back during a batch.
 */
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/docking/COXSizeDockBar.h"
#include <limits.h>
#include <new>
#include <stdlib.h>
#include "framework/CArchive.h"
#include "framework/CComboBox.h"
#include "framework/CDC.h"
#include "framework/CDockBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMemFile.h"
#include "framework/CPaintDC.h"
#include "framework/CWinThread.h"
#include "framework/CWinApp.h"
#include "framework/CWindowDC.h"
#include "toolkit/controls/OXToolkitStrings.h"
#include "toolkit/skins/COXCoolToolCmdUI.h"
#include "toolkit/skins/COXCustomButton.h"
#include "toolkit/skins/COXToolbarSkin.h"
#include "toolkit/skins/COXToolkitSeam.h"
#include "toolkit/skins/ComctlVersion.h"
#include "toolkit/skins/DropDownArrow.h"

// UpdateCustomButtonTemplate needs this run-time class information to pick these toolbars out of
// the frame's list of control bars.
IMPLEMENT_DYNAMIC(COXCoolToolBar, CMFCToolBar)

BEGIN_MESSAGE_MAP(COXCoolToolBar, CMFCToolBar)
    ON_WM_NCCREATE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(TB_INSERTBUTTONA, OnInsertButton)
    ON_MESSAGE(TB_INSERTBUTTONW, OnInsertButton)
    ON_MESSAGE(TB_DELETEBUTTON, OnDeleteButton)
    ON_MESSAGE(TB_MOVEBUTTON, OnMoveButton)
    ON_MESSAGE(WM_OX_DRAGENTER, OnOXDragEnter)
    ON_MESSAGE(WM_OX_DRAGOVER, OnOXDragOver)
    ON_MESSAGE(WM_OX_DRAGLEAVE, OnOXDragLeave)
    ON_MESSAGE(WM_OX_DROP, OnOXDrop)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT_EX(TBN_DROPDOWN, OnDropDown)
    ON_NOTIFY_REFLECT_EX(TBN_QUERYINSERT, OnQueryInsertDelete)
    ON_NOTIFY_REFLECT_EX(TBN_QUERYDELETE, OnQueryInsertDelete)
    ON_NOTIFY_REFLECT_EX(TBN_BEGINDRAG, OnBeginEndDrag)
    ON_NOTIFY_REFLECT_EX(TBN_ENDDRAG, OnBeginEndDrag)
    ON_NOTIFY_REFLECT_EX(TBN_TOOLBARCHANGE, OnToolbarChange)
    ON_NOTIFY_REFLECT_EX(TBN_GETBUTTONINFOA, OnGetButtonInfo)
    ON_NOTIFY_REFLECT_EX(TBN_RESTORE, OnRestore)
END_MESSAGE_MAP()

COXTemplateMap COXCoolToolBar::s_mapTemplates(10);
// Holds the template IDs in order of registration. A template index is a position in this array,
// while s_mapTemplates is keyed by ID, so an ID has to enter or leave both together.
CArray<UINT, UINT> COXCoolToolBar::s_arrTemplateIDs;
// The template record is shared by the toolbars, so the first successful save writes it and later
// ones skip it until ResetTemplateFlags.
BOOL COXCoolToolBar::s_bTemplatesSaved = FALSE;
// Set by the first load that gets past its checks, even when no template record was stored.
BOOL COXCoolToolBar::s_bTemplatesLoaded = FALSE;

// Widest layout the wrapping is asked for.
static const int MAX_LAYOUT_WIDTH = 32767;

static LONG Larger(LONG a, LONG b)
{
    return a > b ? a : b;
}

static LONG Smaller(LONG a, LONG b)
{
    return a < b ? a : b;
}

// The start value 3 of m_nLastFloatingState is neither 0 nor 1, so the first OnWindowPosChanged
// counts as a change of floating state. Text type 3 makes SetTextType leave the button texts
// alone.
COXCoolToolBar::COXCoolToolBar()
    : m_bNT(IsWindowsNT4OrLater()), m_nDropDownArrowWidth(OXGetDropDownArrowWidth()), m_nTextType(3),
      m_bCool(FALSE), m_bSeparator(TRUE), m_bDropDownArrow(FALSE), m_nIndent(0), m_nMinButtonWidth(-1),
      m_nMaxButtonWidth(-1), m_nLastFloatingState(3), m_dwLastDockSide((DWORD)-1), m_hIcon(NULL),
      m_rectIcon(0, 0, 0, 0), m_nSelectedButton(-1), m_bAdvancedCustomizable(FALSE), m_bCustomizeMode(FALSE),
      m_pCustomizeOwner(NULL), m_nTrackedIndex(-1), m_bDragOver(FALSE), m_bDropOn(FALSE), m_bDragging(FALSE),
      m_pCustomizableButtons(NULL), m_nCustomizableButtons(0), m_mapSavedTexts(10), m_mapCustomControls(10),
      m_bNoReposition(FALSE), m_bInFrameLayout(FALSE), m_nPendingWork(0), m_nLastDropDownItem(-1),
      m_nLastDropDownItem2(-1), m_ptDragOffset(0, 0), m_pPrivateSkin(NULL)
{
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
        m_arrStateColors[i] = OXTB_COLOR_DEFAULT;
    // Read once per process; later toolbars find it cached.
    OXGetComctlVersion();
}

COXCoolToolBar::~COXCoolToolBar()
{
    // The window goes first: the control draws with the images until then.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
    {
        // Revoked while the window still exists. The window is destroyed here only if the handle
        // map still leads from it to this object.
        m_dropTarget.Revoke();
        ::DestroyWindow(m_hWnd);
    }
    // The ID list and the private skin belong to the bar. They are freed after the window, whose
    // last messages may still reach the handlers here.
    delete[] m_pCustomizableButtons;
    delete m_pPrivateSkin;
}

BOOL COXCoolToolBar::IsWindowsNT4OrLater()
{
    // The top bit is clear on the NT family, and the low byte of the low word is the major
    // version. 0x05650004 therefore gives TRUE, while 0xC0000004 has the top bit set and gives
    // FALSE.
    DWORD dwVersion = COXToolkitSeam::Get()->GetVersion();
    return !(dwVersion & 0x80000000) && LOBYTE(LOWORD(dwVersion)) >= 4;
}

BOOL COXCoolToolBar::IsNewComctl()
{
    return OXGetComctlVersion() >= OXComctlVersion471;
}

// ---------------------------------------------------------------------------
// Creation and simple settings.

BOOL COXCoolToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!IsNewComctl())
    {
        if (!CToolBar::Create(pParentWnd, dwStyle, nID))
            return FALSE;
        ModifyStyle(0, TBSTYLE_FLAT);
    }
    else
    {
        // WS_CLIPCHILDREN keeps the bar's own painting off the controls that stand on it.
        if (!CToolBar::Create(pParentWnd, dwStyle | WS_CLIPCHILDREN, nID))
            return FALSE;
        ModifyStyle(0, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);
        SetBorders(0, 0, 0, 0);
        // The current extended styles are read first so that they survive the call: with a zero
        // mask the control takes over the whole value passed.
        DefWindowProc(TB_SETEXTENDEDSTYLE, 0,
                      DefWindowProc(TB_GETEXTENDEDSTYLE, 0, 0) | TBSTYLE_EX_DRAWDDARROWS);
        m_bDropDownArrow = TRUE;
        // A transparent bar shows the MDI child's client edge through it.
        if (pParentWnd != NULL && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            ModifyStyle(TBSTYLE_TRANSPARENT, 0);
    }
    m_dropTarget.Register(this);
    static const char szNoStrings[2] = { 0, 0 };
    DefWindowProc(TB_ADDSTRINGA, 0, (LPARAM)szNoStrings);
    return TRUE;
}

COXToolbarSkin* COXCoolToolBar::GetToolbarSkin()
{
    return COXToolbarSkin::CurrentOrPrivate(m_pPrivateSkin);
}

BOOL COXCoolToolBar::GetDropDownArrow() const
{
    // With the newer control the style bit is the truth, since it can be changed by a plain
    // message. The member answers for an older control or before the window exists.
    if (IsNewComctl() && m_hWnd != NULL)
        return (::SendMessageA(m_hWnd, TB_GETEXTENDEDSTYLE, 0, 0) & TBSTYLE_EX_DRAWDDARROWS) != 0;
    return m_bDropDownArrow;
}

void COXCoolToolBar::SetDropDownArrow(BOOL bDropDownArrow)
{
    if (IsNewComctl() && m_hWnd != NULL)
    {
        DWORD dwExStyle = (DWORD)::SendMessageA(m_hWnd, TB_GETEXTENDEDSTYLE, 0, 0);
        dwExStyle = bDropDownArrow ? (dwExStyle | TBSTYLE_EX_DRAWDDARROWS) : (dwExStyle & ~TBSTYLE_EX_DRAWDDARROWS);
        ::SendMessageA(m_hWnd, TB_SETEXTENDEDSTYLE, 0, dwExStyle);
    }
    // Kept in step with the style bit, so that a setting made before the window exists is still
    // remembered.
    m_bDropDownArrow = bDropDownArrow;
}

BOOL COXCoolToolBar::SetButtonsMinMaxWidth(int nMinWidth, int nMaxWidth)
{
    // The minimum goes in the low word and the maximum in the high word. The members change only
    // after the control has accepted the pair, so SaveAppearance stores widths that are really in
    // use.
    if (!::SendMessageA(m_hWnd, TB_SETBUTTONWIDTH, 0, MAKELONG(nMinWidth, nMaxWidth)))
        return FALSE;
    m_nMinButtonWidth = nMinWidth;
    m_nMaxButtonWidth = nMaxWidth;
    return TRUE;
}

BOOL COXCoolToolBar::SetButtonState(UINT nID, UINT nState)
{
    return (BOOL)::SendMessageA(m_hWnd, TB_SETSTATE, nID, MAKELONG(nState, 0));
}

void COXCoolToolBar::UpdateSizes()
{
    // The control packs the button width in the low word and the height in the high word. Handing
    // its own size back through SetSizes brings the framework's copy into line before the control
    // resizes itself.
    DWORD dwSize = (DWORD)::SendMessageA(m_hWnd, TB_GETBUTTONSIZE, 0, 0);
    SetSizes(CSize(LOWORD(dwSize), HIWORD(dwSize)), m_sizeImage);
    ::SendMessageA(m_hWnd, TB_AUTOSIZE, 0, 0);
}

void COXCoolToolBar::SetDragOffset(int x, int y)
{
    // The point is in client coordinates, so the window rectangle is brought there too. If the
    // window's left edge lies at -10, x = 5 gives an offset of 15. DragTo subtracts this offset to
    // keep the grabbed spot under the cursor.
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    ScreenToClient(&rectWindow);
    m_ptDragOffset = CPoint(x - rectWindow.left, y - rectWindow.top);
}

COLORREF COXCoolToolBar::GetStateColor(int nIndex) const
{
    return nIndex >= 0 && nIndex < OXTB_STATECOLORCOUNT ? m_arrStateColors[nIndex] : OXTB_COLOR_DEFAULT;
}

void COXCoolToolBar::SetStateColor(int nIndex, COLORREF cr)
{
    if (nIndex >= 0 && nIndex < OXTB_STATECOLORCOUNT)
        m_arrStateColors[nIndex] = cr;
}

COXMessageDropSource* COXCoolToolBar::GetDropSource()
{
    m_dropSource.SetOwner(this);
    return &m_dropSource;
}

BOOL COXCoolToolBar::DeleteButton(int nIndex)
{
    // Sent as a message so that OnDeleteButton runs, which releases a control on this button and
    // shifts the keys of those behind it.
    return (BOOL)SendMessage(TB_DELETEBUTTON, (WPARAM)nIndex, 0);
}

// ---------------------------------------------------------------------------
// Customisation.

BOOL COXCoolToolBar::IsCustomizable(BOOL bAdvanced) const
{
    // Two kinds of customisation are told apart: TRUE asks about the toolkit's own mode, FALSE
    // about the common control's CCS_ADJUSTABLE style.
    if (bAdvanced)
        return m_bAdvancedCustomizable;
    return (GetStyle() & CCS_ADJUSTABLE) != 0;
}

void COXCoolToolBar::SetCustomizeMode(BOOL bCustomizeMode)
{
    if (m_bCustomizeMode == bCustomizeMode)
        return;
    m_bCustomizeMode = bCustomizeMode;
    // The mode flag has already changed here, so the parent, notified through SelectButton, sees
    // the bar out of customise mode.
    if (!bCustomizeMode && m_nSelectedButton != -1)
        SelectButton(-1);
}

BOOL COXCoolToolBar::SetCustomizableButtons(const UINT* pIDs, int nCount)
{
    // The copy is made before the old list is freed, so a failed allocation returns FALSE with the
    // old list intact. A null pointer or a count of zero or less clears the list.
    UINT* pCopy = NULL;
    if (pIDs != NULL && nCount > 0)
    {
        pCopy = new (std::nothrow) UINT[nCount];
        if (pCopy == NULL)
            return FALSE;
        memcpy(pCopy, pIDs, sizeof(UINT) * (size_t)nCount);
    }
    delete[] m_pCustomizableButtons;
    m_pCustomizableButtons = pCopy;
    m_nCustomizableButtons = pCopy != NULL ? nCount : 0;
    return TRUE;
}

LRESULT COXCoolToolBar::NotifyCustomize(int nCustomizeEventID, int nParam)
{
    // The parent's answer is handed back, and OnCustomizeCommand takes a non-zero one to mean that
    // the parent did the work. Without a parent the answer is 0 and the default action follows.
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return 0;
    OXTBCUSTOMIZENOTIFY notify;
    ZeroMemory(&notify, sizeof(notify));
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    notify.hdr.code = OXTBN_CUSTOMIZE;
    notify.nCustomizeEventID = nCustomizeEventID;
    notify.nParam = nParam;
    return pParent->SendMessage(WM_NOTIFY, (WPARAM)GetDlgCtrlID(), (LPARAM)&notify);
}

int COXCoolToolBar::SelectButton(int nIndex)
{
    // The member changes before the redraws, so the skin already paints against the new selection.
    // Selecting the same button again neither redraws nor notifies.
    int nOld = m_nSelectedButton;
    m_nSelectedButton = nIndex;
    if (nOld == nIndex)
        return nOld;
    if (nOld != -1)
        RedrawButton(nOld);
    if (nIndex != -1)
    {
        TBBUTTON button;
        // Clearing the pressed state makes the control repaint the button, so an explicit redraw
        // is needed only when the button was not pressed.
        if (DefWindowProc(TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&button) && (button.fsState & TBSTATE_PRESSED))
            DefWindowProc(TB_SETSTATE, (WPARAM)button.idCommand, MAKELONG(button.fsState & ~TBSTATE_PRESSED, 0));
        else
            RedrawButton(nIndex);
    }
    NotifyCustomize(OXTBCN_SELECTIONCHANGED, 0);
    return nOld;
}

// A negative hit names a separator, as minus its index or as its index's
// complement depending on the control, and empty space answers the same way;
// only a point inside the separator's own rectangle reaches its control.
int COXCoolToolBar::CustomControlSeparatorAt(int nHit, POINT pt)
{
    // A hit of -3 gives the candidates 3, its negative, and 2, its complement. An index without a
    // control is passed over, and the rectangle test settles the rest; -1 means that no control
    // was hit.
    const int candidates[2] = { -nHit, ~nHit };
    for (int i = 0; i < 2; i++)
    {
        int nIndex = candidates[i];
        if (!HasCustomControl(nIndex))
            continue;
        CRect rect;
        GetItemRect(nIndex, &rect);
        if (rect.PtInRect(pt))
            return nIndex;
    }
    return -1;
}

// Returns TRUE for mouse messages that customise mode keeps to itself; WindowProc then passes them
// no further.
BOOL COXCoolToolBar::OnCustomizeMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    {
        // The casts to short keep negative coordinates negative, as they occur left of or above
        // the client area.
        POINT pt = { (short)LOWORD(lParam), (short)HIWORD(lParam) };
        int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
        int nHit = (int)DefWindowProc(TB_HITTEST, 0, (LPARAM)&pt);
        // A button is selected by its index. Negative hits go through the separator search, and a
        // point past the last button clears the selection.
        if (nHit >= 0 && nHit < nCount)
            SelectButton(nHit);
        else
            SelectButton(nHit < 0 ? CustomControlSeparatorAt(nHit, pt) : -1);
        if (message != WM_LBUTTONDOWN)
            return TRUE;
        // The control sees the press and may leave the button pressed. As the release is swallowed
        // below, nothing else would raise the button again, so its pressed state is cleared
        // afterwards.
        DefWindowProc(message, wParam, lParam);
        TBBUTTON button;
        if (nHit >= 0 && nHit < nCount && DefWindowProc(TB_GETBUTTON, (WPARAM)nHit, (LPARAM)&button) &&
            (button.fsState & TBSTATE_PRESSED))
            DefWindowProc(TB_SETSTATE, (WPARAM)button.idCommand, MAKELONG(button.fsState & ~TBSTATE_PRESSED, 0));
        return TRUE;
    }
    case WM_RBUTTONUP:
        // The press of the right button has already made the selection; without one there is no
        // menu. The menu wants screen coordinates, hence the conversion.
        if (m_nSelectedButton != -1)
        {
            POINT pt = { (short)LOWORD(lParam), (short)HIWORD(lParam) };
            ClientToScreen(&pt);
            ShowCustomizeMenu(m_nSelectedButton, pt.x, pt.y);
        }
        return TRUE;
    // Swallowed so that no button carries out its command while the bar is being customised.
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
        return TRUE;
    }
    return FALSE;
}

LRESULT COXCoolToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A choice from the customise menu comes as WM_COMMAND with a zero high word. The test counts
    // on the menu's IDs being consecutive from ID_OXTB_DELETE to ID_OXTB_SEPARATORAFTER. It stands
    // before the mode test, so a choice is carried out even if customise mode has ended meanwhile.
    if (message == WM_COMMAND && HIWORD(wParam) == 0 && LOWORD(wParam) >= ID_OXTB_DELETE &&
        LOWORD(wParam) <= ID_OXTB_SEPARATORAFTER)
    {
        OnCustomizeCommand(LOWORD(wParam));
        return 0;
    }
    if (m_bCustomizeMode && IsCustomizable(TRUE) && m_hWnd != NULL && OnCustomizeMouse(message, wParam, lParam))
        return 0;
    return CMFCToolBar::WindowProc(message, wParam, lParam);
}

HMENU COXCoolToolBar::BuildCustomizeMenu(int nIndex)
{
    // Returns NULL for an index that is off the bar or a button that cannot be read. The caller
    // owns the menu and destroys it.
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    TBBUTTON button;
    if (nIndex < 0 || nIndex >= nCount || !DefWindowProc(TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&button))
        return NULL;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    CString str;
    str.LoadString(IDS_OXTB_DELETE);
    ::AppendMenuA(hMenu, MF_STRING, ID_OXTB_DELETE, str);
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    str.LoadString(IDS_OXTB_APPEARANCE);
    ::AppendMenuA(hMenu, MF_STRING, ID_OXTB_APPEARANCE, str);
    // Plain separators and buttons that carry a control have no image or text to choose, so they
    // get no such entries.
    if (!(button.fsStyle & TBSTYLE_SEP) && !HasCustomControl(nIndex))
    {
        // The check marks show the present look. A button with text but no image matches neither
        // entry and leaves both unchecked.
        BOOL bHasText = !GetButtonText(nIndex).IsEmpty();
        str.LoadString(IDS_OXTB_IMAGEONLY);
        ::AppendMenuA(hMenu, MF_STRING | (bHasText ? 0 : MF_CHECKED), ID_OXTB_IMAGEONLY, str);
        str.LoadString(IDS_OXTB_IMAGEANDTEXT);
        ::AppendMenuA(hMenu, MF_STRING | (bHasText && button.iBitmap != -1 ? MF_CHECKED : 0), ID_OXTB_IMAGEANDTEXT,
                      str);
    }
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    TBBUTTON neighbour;
    // A separator is not offered at the start of the bar or next to another plain one. A neighbour
    // that carries a control counts as a button. The test for index 0 comes first, so the button
    // at -1 is not asked for.
    BOOL bBeforeGray = nIndex == 0 ||
                       (DefWindowProc(TB_GETBUTTON, (WPARAM)(nIndex - 1), (LPARAM)&neighbour) &&
                        (neighbour.fsStyle & TBSTYLE_SEP) && !HasCustomControl(nIndex - 1));
    BOOL bAfterGray = nIndex == nCount - 1 ||
                      (DefWindowProc(TB_GETBUTTON, (WPARAM)(nIndex + 1), (LPARAM)&neighbour) &&
                       (neighbour.fsStyle & TBSTYLE_SEP) && !HasCustomControl(nIndex + 1));
    str.LoadString(IDS_OXTB_SEPARATORBEFORE);
    ::AppendMenuA(hMenu, MF_STRING | (bBeforeGray ? MF_GRAYED : 0), ID_OXTB_SEPARATORBEFORE, str);
    str.LoadString(IDS_OXTB_SEPARATORAFTER);
    ::AppendMenuA(hMenu, MF_STRING | (bAfterGray ? MF_GRAYED : 0), ID_OXTB_SEPARATORAFTER, str);
    return hMenu;
}

void COXCoolToolBar::TrackCustomizeMenu(HMENU hMenu, int x, int y)
{
    ::TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, x, y, 0, m_hWnd, NULL);
}

void COXCoolToolBar::ShowCustomizeMenu(int nIndex, int x, int y)
{
    HMENU hMenu = BuildCustomizeMenu(nIndex);
    if (hMenu == NULL)
        return;
    // The menu is tracked without TPM_RETURNCMD, so the choice arrives as WM_COMMAND at this
    // window, where WindowProc picks it out.
    TrackCustomizeMenu(hMenu, x, y);
    ::DestroyMenu(hMenu);
}

void COXCoolToolBar::OnCustomizeCommand(UINT nID)
{
    // The parent may handle the command itself; a non-zero answer skips the default action.
    if (NotifyCustomize((int)nID, 0) != 0)
        return;
    // Selection and count are read after the notification because the parent may have changed the
    // bar while handling it.
    int nIndex = m_nSelectedButton;
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    if (nIndex < 0 || nIndex >= nCount)
        return;
    TBBUTTON separator;
    ZeroMemory(&separator, sizeof(separator));
    separator.iBitmap = -1;
    separator.fsStyle = TBSTYLE_SEP;
    separator.iString = -1;
    UINT nCommand = GetItemID(nIndex);
    switch (nID)
    {
    case ID_OXTB_DELETE:
        SendMessage(TB_DELETEBUTTON, (WPARAM)nIndex, 0);
        break;
    case ID_OXTB_IMAGEONLY:
    {
        CString strText = GetButtonText(nIndex);
        if (strText.IsEmpty())
            break;
        // The text is put aside under its command ID before it is cleared, so that choosing image
        // and text later can bring it back.
        SetSavedButtonText(nCommand, strText);
        SetButtonText(nIndex, "");
        RecalcCustomControls(TRUE, TRUE);
        break;
    }
    case ID_OXTB_IMAGEANDTEXT:
    {
        if (!GetButtonText(nIndex).IsEmpty())
            break;
        CString strText;
        // The text is looked for in three places: the text put aside earlier, the part of the
        // string resource after the line break, and the whole resource string if it has no line
        // break. If all are empty, the button stays as it is.
        if (!m_mapSavedTexts.Lookup(nCommand, strText))
            TextOfType(nCommand, 1, strText);
        if (strText.IsEmpty())
        {
            // A string without a line break is all tooltip text.
            strText.LoadString(nCommand);
            if (strText.Find('\n') >= 0)
                strText.Empty();
        }
        if (strText.IsEmpty())
            break;
        SetButtonText(nIndex, strText);
        RecalcCustomControls(TRUE, TRUE);
        break;
    }
    case ID_OXTB_SEPARATORBEFORE:
        // The new separator pushes the selected button one place to the right, and OnInsertButton
        // moves the selection along, so the same button stays selected.
        SendMessage(TB_INSERTBUTTONA, (WPARAM)nIndex, (LPARAM)&separator);
        break;
    case ID_OXTB_SEPARATORAFTER:
        SendMessage(TB_INSERTBUTTONA, (WPARAM)(nIndex + 1), (LPARAM)&separator);
        break;
    }
}

CString COXCoolToolBar::GetSavedButtonText(UINT nID) const
{
    CString strText;
    m_mapSavedTexts.Lookup(nID, strText);
    return strText;
}

void COXCoolToolBar::SetSavedButtonText(UINT nID, LPCSTR lpszText)
{
    m_mapSavedTexts.SetAt(nID, CString(lpszText));
}

BOOL COXCoolToolBar::TextOfType(UINT nID, int nTextType, CString& strText)
{
    // FALSE means that there is no menu to read from, and SetTextType then keeps the button's
    // text. TRUE with an empty string clears it, which is also what types outside 0 to 2 come to.
    strText.Empty();
    if (nTextType == 0 || nTextType == 1)
    {
        CString strResource;
        if (nID != 0)
            strResource.LoadString(nID);
        // The resource holds the prompt, a line break and the short text. "Open a file\nOpen"
        // gives "Open a file" for type 0 and "Open" for type 1; without a line break type 1 stays
        // empty.
        int nBreak = strResource.Find('\n');
        if (nTextType == 0)
            strText = nBreak >= 0 ? strResource.Left(nBreak) : strResource;
        else if (nBreak >= 0)
            strText = strResource.Mid(nBreak + 1);
        return TRUE;
    }
    if (nTextType == 2)
    {
        CWnd* pMainWnd = AfxGetMainWnd();
        HMENU hMenu = pMainWnd != NULL && pMainWnd->m_hWnd != NULL ? ::GetMenu(pMainWnd->m_hWnd) : NULL;
        if (hMenu == NULL)
            return FALSE;
        char szText[256];
        int nLength = ::GetMenuStringA(hMenu, nID, szText, (int)sizeof(szText), MF_BYCOMMAND);
        // A failed call returns 0 and so leaves an empty string. The bound keeps the terminator
        // inside the buffer.
        szText[nLength > 0 && nLength < (int)sizeof(szText) ? nLength : 0] = '\0';
        // The shortcut after the tab is cut off: "Open\tCtrl+O" becomes "Open".
        char* pTab = strchr(szText, '\t');
        if (pTab != NULL)
            *pTab = '\0';
        strText = szText;
        return TRUE;
    }
    return TRUE;
}

void COXCoolToolBar::SetTextType(UINT nFirstID, UINT nLastID, int nTextType)
{
    // Types out of range, such as 7, become 4, for which TextOfType gives an empty text. Type 3 is
    // recorded but leaves the buttons alone. The other types replace the text of buttons whose
    // command ID lies from nFirstID to nLastID, both included.
    if (nTextType < 0 || nTextType > 4)
        nTextType = 4;
    m_nTextType = nTextType;
    if (nTextType == 3)
        return;
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nCount; i++)
    {
        TBBUTTON button;
        if (!DefWindowProc(TB_GETBUTTON, (WPARAM)i, (LPARAM)&button) || (button.fsStyle & TBSTYLE_SEP))
            continue;
        UINT nID = (UINT)button.idCommand;
        if (nID < nFirstID || nID > nLastID)
            continue;
        CString strText;
        if (TextOfType(nID, nTextType, strText))
            SetButtonText(i, strText);
    }
}

void COXCoolToolBar::ResetTemplateFlags()
{
    // Lets the next save write the shared template record again and the next load read it again.
    s_bTemplatesSaved = FALSE;
    s_bTemplatesLoaded = FALSE;
}

// Reflected notifications of the common control's own customisation.

BOOL COXCoolToolBar::OnQueryInsertDelete(NMHDR*, LRESULT* pResult)
{
    *pResult = TRUE;
    // TRUE ends the reflected notification here, so the parent is not asked, and the result above
    // permits the insertion or deletion at whatever place the control names.
    return TRUE;
}

BOOL COXCoolToolBar::OnBeginEndDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    return TRUE;
}

BOOL COXCoolToolBar::OnToolbarChange(NMHDR*, LRESULT* pResult)
{
    // Buttons the user has just added have no text of the bar's current type yet, so the type is
    // applied anew to the whole range of 16-bit command IDs.
    SetTextType(0, 0xFFFF, m_nTextType);
    *pResult = 0;
    return TRUE;
}

BOOL COXCoolToolBar::OnGetButtonInfo(NMHDR* pNotify, LRESULT* pResult)
{
    NMTOOLBARA* pInfo = (NMTOOLBARA*)pNotify;
    // The control asks for item 0, 1, 2 and so on until the answer is FALSE, which is how it
    // learns the length of the list.
    if (pInfo->iItem < 0 || pInfo->iItem >= m_nCustomizableButtons)
    {
        *pResult = FALSE;
        return TRUE;
    }
    UINT nID = m_pCustomizableButtons[pInfo->iItem];
    // The position in the list serves as the image index, so the IDs given to
    // SetCustomizableButtons must stand in the order of the images.
    pInfo->tbButton.iBitmap = pInfo->iItem;
    pInfo->tbButton.idCommand = (int)nID;
    pInfo->tbButton.fsState = TBSTATE_ENABLED;
    pInfo->tbButton.fsStyle = 0;
    pInfo->tbButton.iString = -1;
    if (pInfo->pszText != NULL && pInfo->cchText > 0)
    {
        // This text is what the control's dialog lists. Without a short text a placeholder
        // appears, and lstrcpynA cuts the copy to the buffer with its terminator.
        CString strText;
        TextOfType(nID, 1, strText);
        if (strText.IsEmpty())
            strText = "???";
        lstrcpynA(pInfo->pszText, strText, pInfo->cchText);
    }
    *pResult = TRUE;
    return TRUE;
}

// A control that keeps separators in its own state by their command ID
// (0) gives them back as buttons without an image, which it then drops:
// they come back as separators. A control's separator stays dropped; the
// positions record puts it back.
BOOL COXCoolToolBar::OnRestore(NMHDR* pNotify, LRESULT* pResult)
{
    NMTBRESTORE* pRestore = (NMTBRESTORE*)pNotify;
    if (pRestore->iItem >= 0 && pRestore->tbButton.idCommand == 0 && !(pRestore->tbButton.fsStyle & TBSTYLE_SEP))
    {
        pRestore->tbButton.fsStyle = TBSTYLE_SEP;
        // On a separator this field is a width in pixels, which is also how ButtonWidth reads it.
        pRestore->tbButton.iBitmap = 6;
    }
    *pResult = 0;
    return TRUE;
}

// Drop target: a customisable bar takes nothing dropped yet, and leaves no
// insertion mark behind.

DROPEFFECT COXCoolToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT COXCoolToolBar::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void COXCoolToolBar::OnDragLeave()
{
    if (IsCustomizable(TRUE) && m_hWnd != NULL)
    {
        // Index -1 stands for no button, so the control removes the mark it may be showing.
        TBINSERTMARK mark = { -1, 0 };
        DefWindowProc(TB_SETINSERTMARK, 0, (LPARAM)&mark);
    }
}

BOOL COXCoolToolBar::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

// The forwarder's messages: a bar that is not customizable leaves the
// forwarder's own answers.

namespace
{
LRESULT AnswerDrag(COXCoolToolBar* pBar, OXDROPTARGETINFO* pInfo, BOOL bEnter)
{
    if (!pBar->IsCustomizable(TRUE))
        return 0;
    CPoint point(pInfo->x, pInfo->y);
    // The drop effect travels back in the structure. The message result only tells the forwarder
    // that the bar has answered.
    pInfo->dwResult = bEnter ? pBar->OnDragEnter(pInfo->pDataObject, pInfo->dwKeyState, point)
                             : pBar->OnDragOver(pInfo->pDataObject, pInfo->dwKeyState, point);
    return TRUE;
}
}

LRESULT COXCoolToolBar::OnOXDragEnter(WPARAM, LPARAM lParam)
{
    return AnswerDrag(this, (OXDROPTARGETINFO*)lParam, TRUE);
}

LRESULT COXCoolToolBar::OnOXDragOver(WPARAM, LPARAM lParam)
{
    return AnswerDrag(this, (OXDROPTARGETINFO*)lParam, FALSE);
}

LRESULT COXCoolToolBar::OnOXDragLeave(WPARAM, LPARAM)
{
    if (!IsCustomizable(TRUE))
        return 0;
    OnDragLeave();
    return TRUE;
}

LRESULT COXCoolToolBar::OnOXDrop(WPARAM, LPARAM lParam)
{
    if (!IsCustomizable(TRUE))
        return 0;
    OXDROPTARGETINFO* pInfo = (OXDROPTARGETINFO*)lParam;
    pInfo->dwResult = (DWORD)OnDrop(pInfo->pDataObject, pInfo->dropEffect, CPoint(pInfo->x, pInfo->y));
    return TRUE;
}

// ---------------------------------------------------------------------------
// Saved state.

namespace
{
// A bar saved under the name "Main" gets the entry "Main_ButtonsSettings", with its length beside
// it in "Main_ButtonsSettings_Size".
const char kButtonsFormat[] = "%s_ButtonsSettings";
const char kPositionsFormat[] = "%s_CustomButtonsPositions";
// Carries no bar name, because the toolbars share a single template record.
const char kTemplatesEntry[] = "Toolbars_CustomButtonsSettings";
const char kSizeSuffix[] = "_Size";

// The order must match the indexes of m_arrStateColors, since saving and loading walk both with
// the same index. The names are keys in stored profiles, so renaming one loses the saved colour.
const char* const kColorEntries[OXTB_STATECOLORCOUNT] = {
    "DefaultTextColor", "HotTextColor", "SelectedTextColor", "CheckedTextColor",
    "DefaultBkColor", "HotBkColor", "SelectedBkColor", "CheckedBkColor",
    "DefaultBorderColor", "HotBorderColor", "SelectedBorderColor", "CheckedBorderColor",
};

// A profile blob and its "_Size" entry, written together.
void WriteRecord(CWinApp* pApp, LPCSTR lpszSection, LPCSTR lpszEntry, CMemFile& file)
{
    // The length is read before Detach, which empties the file and hands its buffer over. CMemFile
    // allocates with malloc, so the buffer goes back through free.
    UINT nBytes = (UINT)file.GetLength();
    BYTE* pBytes = file.Detach();
    pApp->WriteProfileBinary(lpszSection, lpszEntry, pBytes, nBytes);
    CString strSize = lpszEntry;
    strSize += kSizeSuffix;
    pApp->WriteProfileInt(lpszSection, strSize, (int)nBytes);
    free(pBytes);
}

// A profile blob holding what store archives of items.
template <class Items>
void WriteArchivedRecord(CWinApp* pApp, LPCSTR lpszSection, LPCSTR lpszEntry,
                         void (*store)(CArchive&, const Items&), const Items& items)
{
    CMemFile file(1024);
    CArchive ar(&file, CArchive::store);
    store(ar, items);
    // Close flushes the archive's own buffer into the file; without it WriteRecord would measure
    // and store too little.
    ar.Close();
    WriteRecord(pApp, lpszSection, lpszEntry, file);
}

// A stored record: absent (FALSE, nothing read) unless its "_Size" entry
// exists; the bytes are the caller's to delete[].
BOOL ReadRecord(CWinApp* pApp, LPCSTR lpszSection, LPCSTR lpszEntry, BYTE*& pBytes, UINT& nBytes, int& nSize)
{
    // Returning TRUE with no bytes means that the size entry exists but its blob could not be
    // read. The parsers then get an empty record rather than taking it for an absent one.
    pBytes = NULL;
    nBytes = 0;
    CString strSize = lpszEntry;
    strSize += kSizeSuffix;
    nSize = (int)pApp->GetProfileInt(lpszSection, strSize, -1);
    if (nSize == -1)
        return FALSE;
    if (!pApp->GetProfileBinary(lpszSection, lpszEntry, &pBytes, &nBytes))
    {
        pBytes = NULL;
        nBytes = 0;
    }
    return TRUE;
}

// Owns the bytes of one record, so the early returns of LoadToolbarState need no clean-up. Meant
// for a single Read, since ReadRecord starts by resetting the pointer.
struct StoredRecord
{
    BYTE* pBytes;
    UINT nBytes;
    int nSize;
    BOOL bPresent;
    StoredRecord() : pBytes(NULL), nBytes(0), nSize(-1), bPresent(FALSE) {}
    ~StoredRecord() { delete[] pBytes; }
    void Read(CWinApp* pApp, LPCSTR lpszSection, LPCSTR lpszEntry)
    {
        bPresent = ReadRecord(pApp, lpszSection, lpszEntry, pBytes, nBytes, nSize);
    }
};

// The common control's own saved buttons, one 32-bit entry a button, read as
// the control reads them. The control lays itself out again for every entry
// it restores, so a value of more entries than the bar can hold is skipped
// unread.
struct ControlStateValue
{
    DWORD* pEntries;
    int nEntries;
    BOOL bPresent;   // a value the control restores
    BOOL bSkipped;
    ControlStateValue() : pEntries(NULL), nEntries(0), bPresent(FALSE), bSkipped(FALSE) {}
    ~ControlStateValue() { delete[] pEntries; }
    // Tells whether the control will rebuild its buttons from the value. ButtonsAfterRestore bases
    // its count on this answer.
    BOOL Restores() const { return bPresent && !bSkipped; }
    void Read(HKEY hKey, LPCSTR lpszSubKey, LPCSTR lpszValueName, int nMaxEntries)
    {
        HKEY hSubKey = NULL;
        if (::RegOpenKeyExA(hKey, lpszSubKey, 0, KEY_QUERY_VALUE, &hSubKey) != ERROR_SUCCESS)
            return;
        DWORD dwType = 0;
        DWORD dwSize = 0;
        if (::RegQueryValueExA(hSubKey, lpszValueName, NULL, &dwType, NULL, &dwSize) == ERROR_SUCCESS &&
            dwType == REG_BINARY)
        {
            bPresent = TRUE;
            // One entry takes 4 bytes, so a value of 40 bytes holds 10 entries and is skipped when
            // the bar can hold no more than 8.
            bSkipped = dwSize / sizeof(DWORD) > (DWORD)nMaxEntries;
            if (!bSkipped)
            {
                nEntries = (int)(dwSize / sizeof(DWORD));
                // One spare entry gives a value that has grown room to show it. If 40 bytes were
                // measured and 44 are read now, the lengths differ and the value is skipped. The
                // spare entry also takes the odd bytes of a length that is not a multiple of 4.
                pEntries = new DWORD[nEntries + 1];
                DWORD dwRead = (DWORD)(nEntries + 1) * sizeof(DWORD);
                // A value that changed in between is not the one checked.
                bSkipped = ::RegQueryValueExA(hSubKey, lpszValueName, NULL, &dwType, (BYTE*)pEntries, &dwRead) !=
                               ERROR_SUCCESS ||
                           dwRead != dwSize;
            }
        }
        ::RegCloseKey(hSubKey);
    }
};
}

HKEY COXCoolToolBar::OpenStateKey()
{
    CWinApp* pApp = AfxGetApp();
    // An application that keeps its profile outside the registry has no registry key name, and
    // NULL is the answer. The caller closes a key it is given.
    if (pApp == NULL || pApp->m_pszRegistryKey == NULL || pApp->m_pszProfileName == NULL)
        return NULL;
    return pApp->GetAppRegistryKey();
}

void COXCoolToolBar::SaveRestoreControlState(HKEY hKey, BOOL bSave, LPCSTR lpszSection, LPCSTR lpszName)
{
    // On restore the control rebuilds its buttons and asks back through TBN_RESTORE and
    // TBN_GETBUTTONINFO, which OnRestore and OnGetButtonInfo answer while this call is still
    // running.
    TBSAVEPARAMSA params;
    params.hkr = hKey;
    params.pszSubKey = lpszSection;
    params.pszValueName = lpszName;
    DefWindowProc(TB_SAVERESTOREA, (WPARAM)bSave, (LPARAM)&params);
}

BOOL COXCoolToolBar::SaveButtonRecords(LPCSTR lpszSection, LPCSTR lpszName)
{
    // The key is opened first, so that a bar without a registry key fails before anything is
    // written. Three values follow: the button record, the positions of the controls and the
    // control's own state.
    HKEY hKey = OpenStateKey();
    if (hKey == NULL)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    OXTBButtonStateArray arrButtons;
    OXTBControlPositionArray arrPositions;
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < nCount; i++)
    {
        TBBUTTON button;
        ZeroMemory(&button, sizeof(button));
        DefWindowProc(TB_GETBUTTON, (WPARAM)i, (LPARAM)&button);
        OXTBButtonState state;
        state.nID = (UINT)button.idCommand;
        state.iImage = button.iBitmap;
        state.fsStyle = button.fsStyle;
        state.strText = GetButtonText(i);
        // The flag tells shown text from text put aside. A button switched to image only stores
        // its hidden text with the flag clear, and ApplyButtons returns it to the saved texts
        // instead of the button.
        state.bHasText = !state.strText.IsEmpty();
        if (!state.bHasText)
            m_mapSavedTexts.Lookup(state.nID, state.strText);
        arrButtons.Add(state);
        OXCustomButtonDescriptor descriptor;
        if (m_mapCustomControls.Lookup(i, descriptor))
        {
            // The loop runs upwards, so positions are stored in rising order. ApplyPositions
            // depends on this: with controls at 2 and 5, the one at 2 must stand before index 5
            // means the same place again.
            OXTBControlPosition position = { i, descriptor.m_nID };
            arrPositions.Add(position);
        }
    }
    CString strEntry;
    strEntry.Format(kButtonsFormat, lpszName);
    WriteArchivedRecord(pApp, lpszSection, strEntry, &COXToolbarStateRecords::StoreButtons, arrButtons);
    strEntry.Format(kPositionsFormat, lpszName);
    WriteArchivedRecord(pApp, lpszSection, strEntry, &COXToolbarStateRecords::StorePositions, arrPositions);
    SaveRestoreControlState(hKey, TRUE, lpszSection, lpszName);
    ::RegCloseKey(hKey);
    return TRUE;
}

void COXCoolToolBar::SaveTemplateRecord(LPCSTR lpszSection)
{
    CMemFile file(1024);
    CArchive ar(&file, CArchive::store);
    // The record is a count followed, for each template, by a fixed head and the state the
    // template writes itself. LoadTemplateRecord must read in the same order, as nothing in
    // between marks where a state ends.
    ar << (int)s_arrTemplateIDs.GetSize();
    for (INT_PTR i = 0; i < s_arrTemplateIDs.GetSize(); i++)
    {
        OXCustomButtonDescriptor stored;
        s_mapTemplates.Lookup(s_arrTemplateIDs[i], stored);
        OXTBTemplateState state = { s_arrTemplateIDs[i], stored.m_nWidth, stored.m_nHeight, stored.m_dwStyleFlags,
                                    stored.m_nImageIndex };
        COXToolbarStateRecords::StoreTemplateHead(ar, state);
        // A template that is gone leaves the toolkit's state form, empty.
        if (stored.m_pCBTemplate == NULL || !stored.m_pCBTemplate->SaveState(ar))
            ar << CString();
    }
    ar.Close();
    WriteRecord(AfxGetApp(), lpszSection, kTemplatesEntry, file);
}

void COXCoolToolBar::SaveAppearance(LPCSTR lpszSection, LPCSTR lpszName)
{
    // The entries go into a section of their own made of both names, such as "Bars_Main".
    // LoadAppearance reads -1 as absent, so the button widths of -1 set by the constructor come
    // back as unset and change nothing.
    CWinApp* pApp = AfxGetApp();
    CString strSection;
    strSection.Format("%s_%s", lpszSection, lpszName);
    DWORD dwStyle = GetStyle();
    pApp->WriteProfileInt(strSection, "Cool", m_bCool);
    pApp->WriteProfileInt(strSection, "Gripper", (GetBarStyle() & CBRS_GRIPPER) ? 1 : 0);
    pApp->WriteProfileInt(strSection, "Separator", m_bSeparator);
    pApp->WriteProfileInt(strSection, "Flat", (dwStyle & TBSTYLE_FLAT) ? 1 : 0);
    pApp->WriteProfileInt(strSection, "List", (dwStyle & TBSTYLE_LIST) ? 1 : 0);
    pApp->WriteProfileInt(strSection, "DropDownArrow", GetDropDownArrow());
    pApp->WriteProfileInt(strSection, "Indent", m_nIndent);
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
        pApp->WriteProfileInt(strSection, kColorEntries[i], (int)m_arrStateColors[i]);
    pApp->WriteProfileInt(strSection, "TextType", m_nTextType);
    pApp->WriteProfileInt(strSection, "TextRows", (int)DefWindowProc(TB_GETTEXTROWS, 0, 0));
    pApp->WriteProfileInt(strSection, "MinButtonsWidth", m_nMinButtonWidth);
    pApp->WriteProfileInt(strSection, "MaxButtonsWidth", m_nMaxButtonWidth);
    pApp->WriteProfileInt(strSection, "Customizable", IsCustomizable(TRUE));
}

BOOL COXCoolToolBar::SaveToolbarState(LPCSTR lpszSubKey, LPCSTR lpszValueName, BOOL bProperties)
{
    if (AfxGetApp() == NULL || lpszSubKey == NULL || lpszValueName == NULL)
        return FALSE;
    // Button records are written only for a bar the user can change in either way. If there is no
    // registry key the save stops here, before the templates or the appearance are touched.
    if ((IsCustomizable(TRUE) || IsCustomizable(FALSE)) && !SaveButtonRecords(lpszSubKey, lpszValueName))
        return FALSE;
    if (!s_bTemplatesSaved)
    {
        // The record lands in the section of whichever toolbar is saved first; the flag keeps the
        // others from writing it again.
        SaveTemplateRecord(lpszSubKey);
        s_bTemplatesSaved = TRUE;
    }
    if (bProperties)
        SaveAppearance(lpszSubKey, lpszValueName);
    return TRUE;
}

BOOL COXCoolToolBar::LoadAppearance(LPCSTR lpszSection, LPCSTR lpszName)
{
    CWinApp* pApp = AfxGetApp();
    CString strSection;
    strSection.Format("%s_%s", lpszSection, lpszName);
    // The result tells LoadToolbarState whether the buttons have to be measured anew. An entry
    // that is absent reads as -1 and leaves its setting as it is.
    BOOL bLayoutChanged = FALSE;
    int nValue = (int)pApp->GetProfileInt(strSection, "Cool", -1);
    if (nValue != -1)
        m_bCool = nValue;
    nValue = (int)pApp->GetProfileInt(strSection, "Gripper", -1);
    if (nValue != -1)
        SetBarStyle(nValue ? (GetBarStyle() | CBRS_GRIPPER) : (GetBarStyle() & ~CBRS_GRIPPER));
    nValue = (int)pApp->GetProfileInt(strSection, "Separator", -1);
    if (nValue != -1)
        m_bSeparator = nValue;
    nValue = (int)pApp->GetProfileInt(strSection, "Flat", -1);
    if (nValue != -1)
        ModifyStyle(nValue ? 0 : TBSTYLE_FLAT, nValue ? TBSTYLE_FLAT : 0);
    nValue = (int)pApp->GetProfileInt(strSection, "List", -1);
    if (nValue != -1)
    {
        ModifyStyle(nValue ? 0 : TBSTYLE_LIST, nValue ? TBSTYLE_LIST : 0);
        bLayoutChanged = TRUE;
    }
    nValue = (int)pApp->GetProfileInt(strSection, "DropDownArrow", -1);
    if (nValue != -1)
        SetDropDownArrow(nValue);
    nValue = (int)pApp->GetProfileInt(strSection, "Indent", -1);
    // The indent is remembered only if the control accepts it, because CalcSize adds m_nIndent to
    // the width it reports.
    if (nValue != -1 && DefWindowProc(TB_SETINDENT, (WPARAM)nValue, 0))
        m_nIndent = nValue;
    for (int i = 0; i < OXTB_STATECOLORCOUNT; i++)
    {
        nValue = (int)pApp->GetProfileInt(strSection, kColorEntries[i], -1);
        if (nValue != -1)
            m_arrStateColors[i] = (COLORREF)nValue;
    }
    nValue = (int)pApp->GetProfileInt(strSection, "Customizable", -1);
    if (nValue != -1)
    {
        // A stored entry ends the control's own customisation and decides afresh about the
        // toolkit's. LoadToolbarState tests IsCustomizable after this, and CustomizableAfterLoad
        // has to forecast the same outcome.
        ModifyStyle(CCS_ADJUSTABLE, 0);
        m_bAdvancedCustomizable = AdvancedFromStored(nValue);
    }
    nValue = (int)pApp->GetProfileInt(strSection, "TextType", -1);
    if (nValue != -1 && nValue != m_nTextType)
    {
        if (nValue == 3)
        {
            // SetTextType does nothing for type 3, so the texts of the earlier type are cleared
            // here by hand. ApplyButtons can then put the stored texts on bare buttons.
            m_nTextType = 4;
            int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
            for (int i = 0; i < nCount; i++)
            {
                TBBUTTON button;
                if (DefWindowProc(TB_GETBUTTON, (WPARAM)i, (LPARAM)&button) && !(button.fsStyle & TBSTYLE_SEP) &&
                    (UINT)button.idCommand <= 0xFFFF)
                    SetButtonText(i, "");
            }
        }
        SetTextType(0, 0xFFFF, nValue);
        bLayoutChanged = TRUE;
    }
    nValue = (int)pApp->GetProfileInt(strSection, "TextRows", -1);
    if (nValue != -1 && nValue != (int)DefWindowProc(TB_GETTEXTROWS, 0, 0))
    {
        DefWindowProc(TB_SETMAXTEXTROWS, (WPARAM)nValue, 0);
        bLayoutChanged = TRUE;
    }
    int nMin = (int)pApp->GetProfileInt(strSection, "MinButtonsWidth", -1);
    if (nMin != -1 && nMin != m_nMinButtonWidth)
        SetButtonsMinMaxWidth(nMin, m_nMaxButtonWidth);
    int nMax = (int)pApp->GetProfileInt(strSection, "MaxButtonsWidth", -1);
    if (nMax != -1 && nMax != m_nMaxButtonWidth)
    {
        SetButtonsMinMaxWidth(m_nMinButtonWidth, nMax);
        bLayoutChanged = TRUE;
    }
    return bLayoutChanged;
}

void COXCoolToolBar::LoadTemplateRecord(const BYTE* pData, UINT nBytes)
{
    // A CMemFile attached to a given buffer does not free it, and the archive only reads, so the
    // const bytes stay with the caller. LoadToolbarState has checked the record before it gets
    // here.
    CMemFile file((BYTE*)pData, nBytes);
    CArchive ar(&file, CArchive::load);
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount && !ar.IsError(); i++)
    {
        OXTBTemplateState state;
        if (!COXToolbarStateRecords::ReadTemplateHead(ar, state))
            break;
        OXCustomButtonDescriptor stored;
        if (!s_mapTemplates.Lookup(state.nID, stored) || stored.m_pCBTemplate == NULL)
        {
            // Not registered in this run: its state is read past and dropped.
            CString strState;
            // The stored state has to be consumed even though it is unused; otherwise the next
            // head would be read from the middle of it.
            ar >> strState;
            continue;
        }
        stored.m_nWidth = state.nWidth;
        stored.m_nHeight = state.nHeight;
        stored.m_dwStyleFlags = state.dwStyleFlags;
        stored.m_nImageIndex = state.nImageIndex;
        // The template reads its own part of the archive, which leaves the position at the next
        // head.
        stored.m_pCBTemplate->LoadState(ar);
        s_mapTemplates.SetAt(state.nID, stored);
    }
}

void COXCoolToolBar::TakeOffCustomControls(COXCustomControlMap& mapKept)
{
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    // Runs from the last button to the first, so a deletion does not shift the buttons still to be
    // visited.
    for (int i = nCount - 1; i >= 0; i--)
    {
        OXCustomButtonDescriptor descriptor;
        if (!m_mapCustomControls.Lookup(i, descriptor))
            continue;
        // Deleting the button calls Remove on the control's object, and one set to delete itself
        // may be gone afterwards. Its pointer is dropped from the kept copy, and ApplyPositions
        // then makes a new control. The copies are keyed by template ID because the indexes are
        // about to change.
        OXCustomButtonDescriptor kept = descriptor;
        if (kept.m_pCBTemplate != NULL && kept.m_pCBTemplate->GetAutoDelete())
            kept.m_pCBTemplate = NULL;
        mapKept.SetAt((int)descriptor.m_nID, kept);
        SendMessage(TB_DELETEBUTTON, (WPARAM)i, 0);
    }
}

void COXCoolToolBar::ApplyButtons(const OXTBButtonStateArray& arrButtons)
{
    for (INT_PTR i = 0; i < arrButtons.GetSize(); i++)
    {
        const OXTBButtonState& state = arrButtons[i];
        if (state.fsStyle & TBSTYLE_SEP)
            continue;
        // Buttons are matched by command ID, because the restored bar may have them in another
        // order than the record. An ID that is no longer on the bar is skipped.
        int nIndex = CommandToIndex(state.nID);
        if (nIndex < 0)
            continue;
        TBBUTTONINFOA info;
        ZeroMemory(&info, sizeof(info));
        info.cbSize = sizeof(info);
        // TBIF_BYINDEX makes the control read the first argument as an index; otherwise it would
        // take it for a command ID.
        info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_IMAGE;
        info.idCommand = (int)state.nID;
        info.fsStyle = state.fsStyle;
        info.iImage = state.iImage;
        DefWindowProc(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
        // Mirrors SaveButtonRecords: text that was shown returns to the button, and hidden text
        // goes back to the saved texts for the customise menu.
        if (state.bHasText)
            SetButtonText(nIndex, state.strText);
        else if (!state.strText.IsEmpty())
            SetSavedButtonText(state.nID, state.strText);
    }
}

BOOL COXCoolToolBar::ApplyPositions(const OXTBControlPositionArray& arrPositions, COXCustomControlMap& mapKept)
{
    // The record was checked against the bar as the control was expected to
    // restore it; a control that restored fewer buttons still gets every
    // control that finds room.
    BOOL bAllPlaced = TRUE;
    for (INT_PTR i = 0; i < arrPositions.GetSize(); i++)
    {
        const OXTBControlPosition& position = arrPositions[i];
        int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
        int nTemplate = FindTemplateIndex(position.nID);
        // A template that is not registered in this run is passed over and does not count as a
        // failure.
        if (nTemplate == -1)
            continue;
        // An index equal to the count is accepted and appends. The count is read in each round
        // because the insertions here raise it.
        if (position.nIndex < 0 || position.nIndex > nCount)
        {
            bAllPlaced = FALSE;
            continue;
        }
        // A control taken off earlier whose window still lives only needs a separator and its
        // descriptor back; otherwise InsertCustomControl below makes the window anew.
        OXCustomButtonDescriptor kept;
        CWnd* pWnd = NULL;
        if (mapKept.Lookup((int)position.nID, kept) && kept.m_pCBTemplate != NULL)
            pWnd = kept.m_pCBTemplate->GetWindow();
        if (pWnd != NULL && ::IsWindow(pWnd->m_hWnd))
        {
            TBBUTTON separator;
            ZeroMemory(&separator, sizeof(separator));
            separator.iBitmap = -1;
            separator.fsStyle = TBSTYLE_SEP;
            separator.iString = -1;
            // The old value is kept and put back because LoadToolbarState already holds the lock.
            // Without it the insertion would lay out the bar before the descriptor is in the map,
            // with the new button still a plain separator.
            BOOL bLock = m_bNoReposition;
            m_bNoReposition = TRUE;
            BOOL bInserted = (BOOL)SendMessage(TB_INSERTBUTTONA, (WPARAM)position.nIndex, (LPARAM)&separator);
            m_bNoReposition = bLock;
            OXCustomButtonDescriptor stored;
            if (bInserted && s_mapTemplates.Lookup(position.nID, stored))
                m_mapCustomControls.SetAt(position.nIndex, stored);
            continue;
        }
        OXCustomButtonDescriptor stored;
        GetTemplate(nTemplate, stored);
        // The template may name its window class. If it names none, a class that accepts double
        // clicks is registered.
        LPCSTR lpszClass = stored.m_pCBTemplate != NULL ? stored.m_pCBTemplate->GetWindowClassName() : NULL;
        CString strClass = lpszClass != NULL ? CString(lpszClass) : CString(AfxRegisterWndClass(CS_DBLCLKS));
        InsertCustomControl(position.nIndex, nTemplate, WS_CHILD | WS_VISIBLE, 0, strClass, "");
    }
    return bAllPlaced;
}

BOOL COXCoolToolBar::AdvancedFromStored(int nValue) const
{
    // The toolkit's customisation needs a list of buttons to offer as well as the lowest bit of
    // the stored value: 1 and 3 switch it on, 2 does not.
    return m_nCustomizableButtons != 0 && (nValue & 1) != 0;
}

BOOL COXCoolToolBar::CustomizableAfterLoad(LPCSTR lpszSection, LPCSTR lpszName, BOOL bProperties)
{
    // Forecasts what IsCustomizable will say once LoadAppearance has run, without changing the
    // bar. A stored entry removes CCS_ADJUSTABLE there, so then only the advanced flag counts.
    // Both methods must keep to the same rule.
    if (bProperties)
    {
        CString strSection;
        strSection.Format("%s_%s", lpszSection, lpszName);
        int nValue = (int)AfxGetApp()->GetProfileInt(strSection, "Customizable", -1);
        if (nValue != -1)
            return AdvancedFromStored(nValue);
    }
    return IsCustomizable(TRUE) || IsCustomizable(FALSE);
}

int COXCoolToolBar::ButtonsAfterRestore(const DWORD* pEntries, int nEntries, BOOL bRestores, BOOL bTakeOff)
{
    // Forecasts the number of buttons just before the controls go back. If the control restores
    // its value, its entries are counted. Otherwise the present buttons remain, less the controls
    // taken off: 10 buttons with 2 controls leave 8.
    if (bRestores)
        return COXToolbarStateRecords::RestoredButtonCount(pEntries, nEntries, m_pCustomizableButtons,
                                                           m_nCustomizableButtons);
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    return bTakeOff ? nCount - GetCustomControlCount() : nCount;
}

void COXCoolToolBar::KeepRegisteredControls(OXTBControlPositionArray& arrPositions)
{
    // Walks backwards because RemoveAt closes the gap and shifts the later elements down.
    for (INT_PTR i = arrPositions.GetSize() - 1; i >= 0; i--)
    {
        if (FindTemplateIndex(arrPositions[i].nID) == -1)
            arrPositions.RemoveAt(i);
    }
}

BOOL COXCoolToolBar::LoadToolbarState(LPCSTR lpszSubKey, LPCSTR lpszValueName, BOOL bProperties)
{
    // Works in two halves. The first reads and checks the records and may return FALSE with the
    // bar untouched; the second applies them and reports in bResult what could not be done.
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || lpszSubKey == NULL || lpszValueName == NULL)
        return FALSE;
    // Every record is read whole before anything changes. Each count is held
    // to what the bar or the template table can use, so that no record costs
    // more than the bar itself.
    CString strButtons, strPositions;
    strButtons.Format(kButtonsFormat, lpszValueName);
    strPositions.Format(kPositionsFormat, lpszValueName);
    StoredRecord buttons, positions, templates;
    buttons.Read(pApp, lpszSubKey, strButtons);
    positions.Read(pApp, lpszSubKey, strPositions);
    if (!s_bTemplatesLoaded)
        templates.Read(pApp, lpszSubKey, kTemplatesEntry);
    // The bound comes from the buttons now on the bar and the list of customisable ones. It limits
    // both the button record and the control's own value.
    int nCapacity = COXToolbarStateRecords::BarCapacity((int)DefWindowProc(TB_BUTTONCOUNT, 0, 0),
                                                        m_nCustomizableButtons);
    OXTBButtonStateArray arrButtons;
    OXTBControlPositionArray arrPositions;
    // An absent record is no error, but one that is present and does not parse ends the load
    // before anything has changed.
    if ((buttons.bPresent &&
         !COXToolbarStateRecords::ParseButtons(buttons.pBytes, buttons.nBytes, nCapacity, arrButtons)) ||
        (positions.bPresent &&
         !COXToolbarStateRecords::ParsePositions(positions.pBytes, positions.nBytes, GetTemplateCount(),
                                                 arrPositions)) ||
        (templates.bPresent &&
         !COXToolbarStateRecords::CheckTemplates(templates.pBytes, templates.nBytes, GetTemplateCount())))
        return FALSE;

    // The controls of this run go back only where the bar as the control
    // will restore it has room for every one of them; otherwise none is
    // taken off.
    KeepRegisteredControls(arrPositions);
    HKEY hKey = OpenStateKey();
    ControlStateValue controlState;
    if (hKey != NULL)
        controlState.Read(hKey, lpszSubKey, lpszValueName, nCapacity);
    // The room check is needed only if the second half will really put controls back. From
    // OpenStateKey on, a return has to close the key.
    if (hKey != NULL && CustomizableAfterLoad(lpszSubKey, lpszValueName, bProperties))
    {
        int nButtons = ButtonsAfterRestore(controlState.pEntries, controlState.nEntries, controlState.Restores(),
                                           positions.nSize > 0);
        if (positions.bPresent && !COXToolbarStateRecords::PositionsFit(arrPositions, nButtons))
        {
            ::RegCloseKey(hKey);
            return FALSE;
        }
    }

    // Changes to the bar begin here. The appearance comes first because it can alter whether the
    // bar is customisable, which decides if the button records are applied.
    BOOL bLayoutChanged = bProperties ? LoadAppearance(lpszSubKey, lpszValueName) : FALSE;
    if (!s_bTemplatesLoaded)
    {
        if (templates.bPresent)
            LoadTemplateRecord(templates.pBytes, templates.nBytes);
        s_bTemplatesLoaded = TRUE;
    }
    BOOL bResult = TRUE;
    if (IsCustomizable(TRUE) || IsCustomizable(FALSE))
    {
        if (hKey == NULL)
        {
            bResult = FALSE;
        }
        else
        {
            COXCustomControlMap mapKept(10);
            if (positions.nSize > 0)
                TakeOffCustomControls(mapKept);
            // Held through the whole restore, since each insertion would otherwise lay out the
            // frame. A single recalculation after the release below replaces them.
            m_bNoReposition = TRUE;
            // The order matters: the control rebuilds its buttons, then the records restore their
            // look and text, and then the controls go in at their indexes. A value that was
            // skipped leaves the present buttons standing for the later steps.
            if (!controlState.bSkipped)
                SaveRestoreControlState(hKey, FALSE, lpszSubKey, lpszValueName);
            if (buttons.bPresent)
                ApplyButtons(arrButtons);
            if (positions.bPresent && !ApplyPositions(arrPositions, mapKept))
                bResult = FALSE;
            // Comes last so that the rebuilt buttons get the text of the current type. For type 3
            // it does nothing, and the texts from the record stay.
            SetTextType(0, 0xFFFF, m_nTextType);
        }
    }
    if (hKey != NULL)
        ::RegCloseKey(hKey);
    m_bNoReposition = FALSE;
    if (bLayoutChanged)
    {
        // With no text rows the buttons need only fit the image, with the framework's least
        // margins of 7 and 6 pixels: a 16 by 15 image gives a 23 by 21 button. With text the
        // control's own measure is used.
        if (DefWindowProc(TB_GETTEXTROWS, 0, 0) == 0)
        {
            SetSizes(CSize(m_sizeImage.cx + 7, m_sizeImage.cy + 6), m_sizeImage);
            DefWindowProc(TB_AUTOSIZE, 0, 0);
        }
        else
        {
            UpdateSizes();
        }
        RecalcCustomControls(TRUE, FALSE);
    }
    else
    {
        // The layout is unchanged, so it is enough to place the controls on their separators
        // again.
        UpdateCustomControls(0, -1);
    }
    return bResult;
}

// ---------------------------------------------------------------------------
// Layout.

CSize COXCoolToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A length of -1 means that no length was asked for.
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

CSize COXCoolToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // A docked bar without a given length takes the fixed layout. Modes that use the remembered
    // floating width or commit the result have to reach CalcLayout unchanged.
    if (nLength == -1 && !(dwMode & (LM_MRUWIDTH | LM_COMMIT)) && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    return CalcLayout(dwMode, nLength);
}

int COXCoolToolBar::ButtonWidth(const TBBUTTON* pData, int nIndex) const
{
    const TBBUTTON& button = pData[nIndex];
    // On a separator iBitmap is its width, and for a control's separator UpdateCustomControl has
    // set it to the control's width.
    if (button.fsStyle & TBSTYLE_SEP)
        return button.iBitmap;
    int cx = m_sizeButton.cx;
    // An autosized button has a width of its own, which only the control knows. If the control
    // gives no rectangle, the common button width stands.
    if (button.fsStyle & TBSTYLE_AUTOSIZE)
    {
        RECT rect;
        if (::SendMessageA(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)&rect))
            cx = rect.right - rect.left;
    }
    else if (button.fsStyle & TBSTYLE_DROPDOWN)
    {
        BOOL bFlat = (GetStyle() & TBSTYLE_FLAT) != 0;
        BOOL bNew = IsNewComctl();
        // The arrow takes extra width with the newer control, or with an older one that is not
        // flat. A 23 pixel button with an 11 pixel arrow comes to 34.
        if (GetDropDownArrow() && (!bFlat || bNew))
        {
            // Old controls without the flat style measure the glyph anew.
            if (!bNew && !bFlat)
                const_cast<COXCoolToolBar*>(this)->m_nDropDownArrowWidth = OXGetDropDownArrowWidth();
            cx += m_nDropDownArrowWidth;
        }
    }
    return cx;
}

CSize COXCoolToolBar::CalcSize(TBBUTTON* pData, int nCount)
{
    CPoint cur(0, 0);
    CSize size(0, 0);
    // Decides how much height a wrapped separator adds to the gap between two rows.
    BOOL bThirds = !(GetStyle() & TBSTYLE_FLAT) || !IsNewComctl();
    for (int i = 0; i < nCount; i++)
    {
        if (pData[i].fsState & TBSTATE_HIDDEN)
            continue;
        int cx = ButtonWidth(pData, i);
        BOOL bSep = (pData[i].fsStyle & TBSTYLE_SEP) != 0;
        BOOL bWrap = (pData[i].fsState & TBSTATE_WRAP) != 0;
        int cyRoom = 0;
        if (bSep && bWrap)
        {
            // A separator that ends a row gives height instead of width. With a value of 8 and
            // buttons 22 high, the next row starts at 22 + 5 = 27 under the two thirds rule and at
            // 30 without it.
            cyRoom = bThirds ? pData[i].iBitmap * 2 / 3 : pData[i].iBitmap;
            size.cy = Larger(size.cy, cur.y + m_sizeButton.cy + cyRoom);
        }
        else
        {
            size.cx = Larger(size.cx, cur.x + cx);
            size.cy = Larger(size.cy, cur.y + m_sizeButton.cy);
        }
        // TBSTATE_WRAP marks the last button of a row, so its own width is counted before the
        // position returns to the left edge.
        cur.x += cx;
        if (bWrap)
        {
            cur.x = 0;
            cur.y += m_sizeButton.cy + cyRoom;
        }
    }
    return CSize(size.cx + m_nIndent, size.cy);
}

// Answers for the placement being measured, which need not be the present one: the framework may
// ask for a docked size while the bar floats. CurrentPlacement answers for the bar as it stands.
DWORD COXCoolToolBar::PlacementOfMode(DWORD dwMode)
{
    if (dwMode & LM_HORZDOCK)
        return OXCBS_SHOWHORZ;
    if (dwMode & LM_VERTDOCK)
        return OXCBS_SHOWVERT;
    return OXCBS_SHOWFLOAT;
}

DWORD COXCoolToolBar::CurrentPlacement() const
{
    if (m_dwStyle & CBRS_FLOATING)
        return OXCBS_SHOWFLOAT;
    return (m_dwStyle & CBRS_ORIENT_HORZ) ? OXCBS_SHOWHORZ : OXCBS_SHOWVERT;
}

CSize COXCoolToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    if (m_hWnd != NULL)
    {
        // The size is taken afresh because the control may have changed it. A zero width or height
        // is ignored, and the last known size stays.
        DWORD dwSize = (DWORD)DefWindowProc(TB_GETBUTTONSIZE, 0, 0);
        if (LOWORD(dwSize) != 0 && HIWORD(dwSize) != 0)
            m_sizeButton = CSize(LOWORD(dwSize), HIWORD(dwSize));
    }
    int nCount = 0;
    // The copy belongs to this method and is freed at its end. The layout marks its wraps in the
    // copy, and the real buttons change only under LM_COMMIT.
    TBBUTTON* pData = m_hWnd != NULL ? GetButtonsCopy(&nCount) : NULL;
    CSize sizeResult(0, 0);
    if (pData != NULL)
    {
        // Controls not shown in this placement are measured as buttons.
        DWORD dwPlacement = PlacementOfMode(dwMode);
        TBBUTTON* pSaved = (TBBUTTON*)calloc((size_t)nCount, sizeof(TBBUTTON));
        BOOL* pbChanged = (BOOL*)calloc((size_t)nCount, sizeof(BOOL));
        for (int i = 0; pSaved != NULL && pbChanged != NULL && i < nCount; i++)
        {
            OXCustomButtonDescriptor descriptor;
            if (!(pData[i].fsStyle & TBSTYLE_SEP) || !m_mapCustomControls.Lookup(i, descriptor) ||
                descriptor.Allows(dwPlacement))
                continue;
            pSaved[i] = pData[i];
            pbChanged[i] = TRUE;
            pData[i].fsStyle &= ~TBSTYLE_SEP;
            pData[i].iBitmap = descriptor.m_nImageIndex;
        }

        if (!(m_dwStyle & CBRS_SIZE_FIXED))
        {
            // SizeToolBar marks the wraps that fit a width. MAX_LAYOUT_WIDTH keeps the buttons in
            // one row, 0 asks for the narrowest bar, and m_nMRUWidth repeats the width the bar
            // last had when floating.
            BOOL bDynamic = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0;
            if (!bDynamic)
                SizeToolBar(pData, nCount, (dwMode & LM_HORZ) ? MAX_LAYOUT_WIDTH : 0);
            else if (dwMode & LM_MRUWIDTH)
                SizeToolBar(pData, nCount, (int)m_nMRUWidth);
            else if (dwMode & LM_HORZDOCK)
                SizeToolBar(pData, nCount, MAX_LAYOUT_WIDTH);
            else if (dwMode & LM_VERTDOCK)
                SizeToolBar(pData, nCount, 0);
            else if (nLength == -1)
            {
                if (m_dwStyle & CBRS_FLOATING)
                    SizeToolBar(pData, nCount, (int)m_nMRUWidth);
                else
                    SizeToolBar(pData, nCount, (dwMode & LM_HORZ) ? MAX_LAYOUT_WIDTH : 0);
            }
            else
            {
                // CalcInsideRect shrinks an empty rectangle, so its width and height come out
                // negative. With insets of 3 on both sides the width is -6, and a length of 200
                // leaves 194 for the buttons.
                CRect rect(0, 0, 0, 0);
                CalcInsideRect(rect, (dwMode & LM_HORZ) != 0);
                BOOL bVert = (dwMode & LM_LENGTHY) != 0;
                SizeToolBar(pData, nCount, nLength + (bVert ? rect.Height() : rect.Width()), bVert);
            }
        }
        sizeResult = CalcSize(pData, nCount);

        if (dwMode & LM_COMMIT)
        {
            BOOL bDelayed = m_bDelayedButtonLayout;
            // The framework's GetItemRect lays the bar out first when a layout is marked as
            // delayed. Clearing the mark keeps the calls below from entering this method again;
            // the old value returns at the end.
            m_bDelayedButtonLayout = FALSE;
            // Controls stand on separators with their command id: they move
            // with their separator.
            CRect* pOldRects = (CRect*)calloc((size_t)nCount, sizeof(CRect));
            for (int i = 0; pOldRects != NULL && i < nCount; i++)
            {
                if ((pData[i].fsStyle & TBSTYLE_SEP) && pData[i].idCommand != 0)
                {
                    // The places are noted before the wraps are written, and in screen
                    // coordinates, so that they can be compared after the bar has changed.
                    GetItemRect(i, &pOldRects[i]);
                    ClientToScreen(&pOldRects[i]);
                }
            }
            // The width is remembered before the insets are added, because it goes back into
            // SizeToolBar as a width for buttons only.
            if ((m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC))
                m_nMRUWidth = (UINT)sizeResult.cx;
            for (int i = 0; i < nCount; i++)
            {
                TBBUTTON button = pData[i];
                if (pbChanged != NULL && pbChanged[i])
                {
                    button = pSaved[i];
                    button.fsState = (BYTE)((button.fsState & ~TBSTATE_WRAP) | (pData[i].fsState & TBSTATE_WRAP));
                }
                CToolBar::SetButtonRaw(i, &button);
            }
            for (int i = 0; pOldRects != NULL && i < nCount; i++)
            {
                if (!(pData[i].fsStyle & TBSTYLE_SEP) || pData[i].idCommand == 0)
                    continue;
                CWnd* pChild = GetDlgItem(pData[i].idCommand);
                if (pChild == NULL)
                    continue;
                CRect rectNew;
                GetItemRect(i, &rectNew);
                ClientToScreen(&rectNew);
                CRect rectChild;
                pChild->GetWindowRect(&rectChild);
                ScreenToClient(&rectChild);
                // The child moves by as much as its separator did. A separator that goes from (40,
                // 0) to (0, 22) shifts its control by -40 and +22, which keeps the control's
                // offset inside the separator.
                rectChild.OffsetRect(rectNew.left - pOldRects[i].left, rectNew.top - pOldRects[i].top);
                pChild->SetWindowPos(NULL, rectChild.left, rectChild.top, 0, 0,
                                     SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
            }
            free(pOldRects);
            m_bDelayedButtonLayout = bDelayed;
        }
        free(pSaved);
        free(pbChanged);
        free(pData);
    }
    else
    {
        // An empty docked bar keeps half a button of room along its row.
        sizeResult = m_sizeButton;
        BOOL bDocked = !(m_dwStyle & CBRS_FLOATING);
        BOOL bHorz = (dwMode & LM_HORZDOCK) || ((dwMode & LM_HORZ) && !(dwMode & LM_VERTDOCK));
        if (bDocked && bHorz)
            sizeResult.cx /= 2;
        else if (bDocked)
            sizeResult.cy /= 2;
    }

    // The insets are negative again, so subtracting them makes the bar larger: 194 pixels of
    // buttons and a width of -6 give 200.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, (dwMode & LM_HORZ) != 0);
    sizeResult.cy -= rect.Height();
    sizeResult.cx -= rect.Width();
    // For a stretched bar the base class returns a very large length along the bar, and taking the
    // larger value lets it fill its row.
    CSize size = CControlBar::CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
    sizeResult.cx = Larger(sizeResult.cx, size.cx);
    sizeResult.cy = Larger(sizeResult.cy, size.cy);
    return sizeResult;
}

// ---------------------------------------------------------------------------
// Non-client area and painting.

void COXCoolToolBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    CMFCToolBar::CalcInsideRect(rect, bHorz);
    // The icon gets a strip at the start of the bar, as wide or high as a small icon plus 2
    // pixels: 18 for an icon of 16. OnNcCalcSize takes off the same strip for a cool bar, so the
    // two must change together.
    if (m_hIcon != NULL)
    {
        if (bHorz)
            rect.left += ::GetSystemMetrics(SM_CXSMICON) + 2;
        else
            rect.top += ::GetSystemMetrics(SM_CYSMICON) + 2;
    }
    // The four members are insets for the four sides, not the corners of a rectangle.
    CRect rectExtra = const_cast<COXCoolToolBar*>(this)->GetExtraNonClientRect(bHorz);
    rect.left += rectExtra.left;
    rect.top += rectExtra.top;
    rect.right -= rectExtra.right;
    rect.bottom -= rectExtra.bottom;
}

CRect COXCoolToolBar::GetExtraNonClientRect(BOOL)
{
    return CRect(0, 0, 0, 0);
}

void COXCoolToolBar::DrawExtraNonClient(CDC*)
{
}

void COXCoolToolBar::DrawBorders(CDC* pDC, CRect& rect)
{
    if (!(m_dwStyle & CBRS_BORDER_ANY))
        return;
    CMFCToolBar::DrawBorders(pDC, rect);
}

void COXCoolToolBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    CRect rectGripper = rect;
    GetToolbarSkin()->DrawGripper(pDC, rectGripper, this);
}

void COXCoolToolBar::DrawSeparator(CDC* pDC, CRect& rect)
{
    GetToolbarSkin()->DrawSeparator(pDC, rect, this);
}

void COXCoolToolBar::DrawCustomizeFrame(CDC* pDC, const CRect& rect)
{
    GetToolbarSkin()->DrawCustomizeFrame(pDC, rect, this);
}

void COXCoolToolBar::DrawIcon(CDC* pDC, CRect& rect)
{
    if (m_hIcon == NULL)
        return;
    int cx = ::GetSystemMetrics(SM_CXSMICON);
    int cy = ::GetSystemMetrics(SM_CYSMICON);
    // The icon stands 3 pixels from the edge on a floating bar or where the rectangle does not
    // start at 0, and 10 pixels otherwise. On a docked horizontal bar 26 high, an icon of 16 lands
    // at (10, 5).
    BOOL bNear = rect.left != 0 || (m_dwStyle & CBRS_FLOATING);
    CRect rectIcon;
    if (m_dwStyle & CBRS_ORIENT_HORZ)
    {
        int x = rect.left + (bNear ? 3 : 10);
        int y = bNear ? rect.top + 3 : rect.top + (rect.Height() - cy) / 2;
        rectIcon.SetRect(x, y, x + cx, y + cy);
        rect.left = rectIcon.right + 1;
    }
    else
    {
        // On a vertical bar the start is the top edge, so the test is made again with that side.
        bNear = rect.top != 0 || (m_dwStyle & CBRS_FLOATING);
        int y = rect.top + (bNear ? 3 : 10);
        int x = rect.left + (rect.Width() - cx) / 2;
        rectIcon.SetRect(x, y, x + cx, y + cy);
        rect.top = rectIcon.bottom + 1;
    }
    // Kept in window coordinates, as the drawing rectangle has the window's corner as its origin.
    m_rectIcon = rectIcon;
    ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, m_hIcon, cx, cy, 0, NULL, DI_NORMAL);
}

BOOL COXCoolToolBar::OnNcCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A cool bar leaves its non-client area and position to the common control: Default passes the
    // message on without the framework's handling.
    if (m_bCool)
        return (BOOL)Default();
    return CMFCToolBar::OnNcCreate(lpCreateStruct);
}

void COXCoolToolBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    if (m_bCool)
    {
        Default();
        return;
    }
    CMFCToolBar::OnWindowPosChanging(lpWndPos);
}

void COXCoolToolBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!m_bCool)
    {
        // The framework's insets come from CalcInsideRect, which holds the
        // icon strip and the extra room already.
        CMFCToolBar::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    // The control works out its client rectangle first, and the further steps adjust that result
    // in place.
    Default();
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    RECT& rect = lpncsp->rgrc[0];
    if (GetStyle() & TBSTYLE_FLAT)
    {
        // The rectangle is moved, not shrunk, so the client area keeps its size.
        if (bHorz)
            ::OffsetRect(&rect, 0, 2);
        else
            ::OffsetRect(&rect, 2, 0);
    }
    if (m_hIcon != NULL)
    {
        if (bHorz)
            rect.left += ::GetSystemMetrics(SM_CXSMICON) + 2;
        else
            rect.top += ::GetSystemMetrics(SM_CYSMICON) + 2;
    }
    CRect rectExtra = GetExtraNonClientRect(bHorz);
    rect.left += rectExtra.left;
    rect.top += rectExtra.top;
    rect.right -= rectExtra.right;
    rect.bottom -= rectExtra.bottom;
}

// The window rectangle at the origin and the client rectangle in window
// coordinates.
static void GetNonClientRects(CWnd* pWnd, CRect& rectWindow, CRect& rectClient)
{
    // With the window at (100, 200) and the client area from (103, 223), the client rectangle ends
    // up at (3, 23). It has to be shifted first, while rectWindow still holds the screen position.
    pWnd->GetWindowRect(&rectWindow);
    pWnd->GetClientRect(&rectClient);
    pWnd->ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
}

void COXCoolToolBar::OnNcPaint()
{
    {
        // The inner block releases this window DC before Default paints further down.
        CWindowDC dc(this);
        CRect rectWindow, rectClient;
        GetNonClientRects(this, rectWindow, rectClient);
        // The client area is cut out so that the background drawn here cannot cover the buttons.
        dc.ExcludeClipRect(&rectClient);
        GetToolbarSkin()->DrawNonClientArea(&dc, rectWindow, this);
        if (!m_bCool)
        {
            CRect rect = rectWindow;
            if ((GetStyle() & TBSTYLE_FLAT) && (m_dwStyle & CBRS_GRIPPER))
                DrawGripper(&dc, rect);
            DrawIcon(&dc, rect);
            DrawExtraNonClient(&dc);
        }
    }
    if (m_bCool)
    {
        // On a cool bar the control paints its own frame, so the icon and the extra area come
        // after it; drawn earlier, they would be painted over.
        Default();
        CWindowDC dc(this);
        CRect rect, rectClient;
        GetNonClientRects(this, rect, rectClient);
        DrawIcon(&dc, rect);
        DrawExtraNonClient(&dc);
    }
}

void COXCoolToolBar::EraseNonClient()
{
    // The skin or the framework erases through the ordinary message, but with a window DC from
    // which the client area is cut out, so the erasing touches the frame alone.
    CWindowDC dc(this);
    CRect rectWindow, rectClient;
    GetNonClientRects(this, rectWindow, rectClient);
    dc.ExcludeClipRect(&rectClient);
    if (!m_bCool)
        DrawBorders(&dc, rectWindow);
    if (!(m_dwStyle & 0x80000000))
        rectWindow.InflateRect(1, 1);
    dc.IntersectClipRect(&rectWindow);
    SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC);
}

void COXCoolToolBar::OnPaint()
{
    if (IsNewComctl())
    {
        CMFCToolBar::OnPaint();
        return;
    }
    if (m_bCool || !(m_dwStyle & CBRS_FLOATING))
    {
        if (m_bCool)
        {
            Default();
            return;
        }
        CRect rectUpdate;
        // The update rectangle has to be read before Default, because painting validates the
        // window and empties it. An older control without the flat style is then invalidated over
        // the same area and painted once more by the framework.
        BOOL bUpdate = GetUpdateRect(&rectUpdate);
        Default();
        if (!(GetStyle() & TBSTYLE_FLAT) && bUpdate)
        {
            InvalidateRect(&rectUpdate, TRUE);
            CMFCToolBar::OnPaint();
        }
        return;
    }
    CMFCToolBar::OnPaint();
}

BOOL COXCoolToolBar::OnEraseBkgnd(CDC* pDC)
{
    // The skin decides whether the background is erased. Returning TRUE without drawing tells
    // Windows that nothing is left to erase.
    if (GetToolbarSkin()->IsDefaultEraseNeeded())
        return CMFCToolBar::OnEraseBkgnd(pDC);
    return TRUE;
}

void COXCoolToolBar::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    GetToolbarSkin()->OnCustomDraw(pNotify, pResult, this);
}

BOOL COXCoolToolBar::OnDropDown(NMHDR* pNotify, LRESULT* pResult)
{
    NMTOOLBARA* pToolBar = (NMTOOLBARA*)pNotify;
    // The button whose arrow was pressed is remembered for later, and FALSE lets the notification
    // go on to the parent, which shows the menu.
    m_nLastDropDownItem = m_nLastDropDownItem2 = pToolBar->iItem;
    *pResult = 0;
    return FALSE;
}

// ---------------------------------------------------------------------------
// Position changes, idle updates and command updates.

void COXCoolToolBar::OnWindowPosChanged(WINDOWPOS* lpWndPos)
{
    CMFCToolBar::OnWindowPosChanged(lpWndPos);
    int nFloating = (m_dwStyle & CBRS_FLOATING) ? 1 : 0;
    DWORD dwSide = m_dwStyle & CBRS_ALIGN_ANY;
    // A change of floating state repositions the controls at once, while a new dock side waits for
    // idle time. The side is not recorded in the first case, so the next position change still
    // reports it.
    if (nFloating != m_nLastFloatingState)
    {
        m_nLastFloatingState = nFloating;
        RepositionCustomControls(nFloating);
    }
    else if (dwSide != m_dwLastDockSide)
    {
        m_dwLastDockSide = dwSide;
        OnDockSideChanged(dwSide);
    }
    // The controls are placed again in the next idle update, when the move is over; the frame is
    // painted straight away.
    m_nPendingWork |= pendingUpdate;
    SendMessage(WM_NCPAINT);
}

void COXCoolToolBar::OnSettingChange(UINT uFlags, LPCSTR lpszSection)
{
    // The arrow's width follows the system settings, so it is measured again before the layout
    // that uses it.
    m_nDropDownArrowWidth = OXGetDropDownArrowWidth();
    RecalcCustomControls(TRUE, FALSE);
    CMFCToolBar::OnSettingChange(uFlags, lpszSection);
}

LRESULT COXCoolToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // A hidden bar keeps its pending work until it is shown.
    if (GetStyle() & WS_VISIBLE)
    {
        if (m_nPendingWork & pendingReposition)
            RecalcCustomControls(TRUE, TRUE);
        if (m_nPendingWork & pendingUpdate)
            UpdateCustomControls(0, -1);
        // Cleared after the work, because the layout may have moved the bar and set pendingUpdate
        // again; kept, that bit would repeat the work at the next idle.
        m_nPendingWork = 0;
    }
    return CMFCToolBar::OnIdleUpdateCmdUI(wParam, lParam);
}

void COXCoolToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    COXCoolToolCmdUI state;
    state.m_pOther = this;
    // The count is taken once for the whole pass, and the index in the update object tells the
    // handlers which button they are changing.
    state.m_nIndexMax = (UINT)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        TBBUTTON button;
        if (!DefWindowProc(TB_GETBUTTON, state.m_nIndex, (LPARAM)&button))
            continue;
        // A control's separator is updated like a button.
        if ((button.fsStyle & TBSTYLE_SEP) && !HasCustomControl((int)state.m_nIndex))
            continue;
        state.m_nID = (UINT)button.idCommand;
        // The bar's own handlers are asked first; only if none takes the update does it go to the
        // target, which may disable a button that has no handler.
        if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// ---------------------------------------------------------------------------
// The toolkit's own drag docking.

void COXCoolToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bCustomizeMode && IsCustomizable(TRUE))
    {
        Default();
        return;
    }
    CWnd* pMainWnd = AfxGetMainWnd();
    // The main window chooses between two ways of dragging. A zero answer, or no main window,
    // leaves the framework's own; any other starts the toolkit's.
    LRESULT lAnswer = pMainWnd != NULL ? pMainWnd->SendMessage(WM_OX_QUERYTOOLBARDRAG, 0, 0) : 0;
    if (lAnswer == 0)
    {
        CMFCToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    // A drag starts only from a docked bar and only where no button lies under the cursor. Other
    // presses go to the control as usual.
    if (m_pDockBar != NULL && !(m_dwStyle & CBRS_FLOATING) && OnToolHitTest(point, NULL) == -1)
    {
        SetDragOffset(point.x, point.y);
        m_bDragging = TRUE;
        // With the capture the bar still gets mouse moves and the release when the cursor is
        // outside it. The paths that end a drag clear m_bDragging and release the capture
        // together.
        SetCapture();
        ::SetCursor(::LoadCursorA(NULL, IDC_SIZEALL));
        return;
    }
    Default();
}

void COXCoolToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging)
    {
        Default();
        return;
    }
    // Both the key state and the message must show the button as up. The drag then ended without
    // its release reaching the bar.
    if (!(::GetKeyState(VK_LBUTTON) & 0x8000) && !(nFlags & MK_LBUTTON))
    {
        m_bDragging = FALSE;
        ::ReleaseCapture();
        return;
    }
    ClientToScreen(&point);
    DragTo(point, (nFlags & MK_CONTROL) != 0);
}

void COXCoolToolBar::DragTo(CPoint ptScreen, BOOL bCtrl)
{
    // One step of a drag: pending paints are done first, and then the bar is docked or floated at
    // the cursor. Floating bars belong to the main frame, so without one the drag ends.
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame == NULL)
    {
        m_bDragging = FALSE;
        ::ReleaseCapture();
        return;
    }
    // A quit met while repainting ends the drag; it is posted again so the
    // message loop still sees it.
    MSG msg;
    if (::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
        ::PostQuitMessage((int)msg.wParam);
        m_bDragging = FALSE;
        ::ReleaseCapture();
        return;
    }
    // Dispatching the waiting paint messages redraws what the last step uncovered. PeekMessage may
    // hand out WM_QUIT whatever range is asked for, hence the test inside the loop.
    while (::PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            m_bDragging = FALSE;
            ::ReleaseCapture();
            return;
        }
        ::DispatchMessageA(&msg);
    }
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rect(ptScreen, rectWindow.Size());
    // A bar that has no docking set up is simply floated with its corner at the cursor.
    if (m_pDockContext == NULL)
    {
        pFrame->FloatControlBar(this, ptScreen, CBRS_ALIGN_TOP);
        return;
    }
    // Ctrl keeps the bar from docking. When it floats, the grab offset is subtracted: a cursor at
    // (500, 300) with an offset of (12, 8) puts the corner at (488, 292).
    CDockBar* pDockBar = bCtrl ? NULL : FindDockBarAtPoint(ptScreen);
    if (pDockBar != NULL)
        COXSizeDockBar::DockBarInto(pFrame, this, pDockBar, &rect);
    else
        pFrame->FloatControlBar(this, ptScreen - m_ptDragOffset, CBRS_ALIGN_TOP);
}

CDockBar* COXCoolToolBar::FindDockBarAtPoint(CPoint ptScreen)
{
    return COXSizeDockBar::FindDockBarAtPoint(ptScreen.x, ptScreen.y, this);
}

void COXCoolToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Nothing more is needed at the end of a drag, since DragTo has already put the bar in its
    // place at the last move.
    if (m_bDragging)
    {
        m_bDragging = FALSE;
        ::ReleaseCapture();
        return;
    }
    (void)nFlags;
    (void)point;
    Default();
    // A click may have changed the state of commands, so the buttons are updated now instead of at
    // the next idle. In customise mode commands do not run and this is left out.
    if (!(m_bCustomizeMode && IsCustomizable(TRUE)))
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}

void COXCoolToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CMFCToolBar::OnLButtonDblClk(nFlags, point);
}

// ---------------------------------------------------------------------------
// The template table.

int COXCoolToolBar::AddCustomButtonTemplate(COXCustomButton* pCBTemplate, UINT nID, int nWidth, int nHeight,
                                            DWORD dwStyleFlags, int nImageIndex)
{
    OXCustomButtonDescriptor descriptor(pCBTemplate, nID, nWidth, nHeight, dwStyleFlags, nImageIndex);
    // Returns the template's index, or -1 on failure. An ID that is already registered keeps its
    // index and takes over the new sizes, so registering twice adds no second entry.
    int nIndex = FindTemplateIndex(nID);
    if (nIndex != -1)
    {
        if (!UpdateCustomButtonTemplate(nIndex, descriptor))
            return -1;
        // The table keeps the object its owner registered last: an earlier
        // one may be gone once it is replaced.
        OXCustomButtonDescriptor stored;
        if (pCBTemplate != NULL && s_mapTemplates.Lookup(nID, stored) && stored.m_pCBTemplate != pCBTemplate)
        {
            stored.m_pCBTemplate = pCBTemplate;
            s_mapTemplates.SetAt(nID, stored);
        }
        return nIndex;
    }
    if (!s_mapTemplates.SetAt(nID, descriptor))
        return -1;
    INT_PTR nNew = s_arrTemplateIDs.Add(nID);
    if (nNew < 0)
    {
        // The map entry is taken back so that the two tables do not disagree about which IDs
        // exist.
        s_mapTemplates.RemoveKey(nID);
        return -1;
    }
    return (int)nNew;
}

BOOL COXCoolToolBar::UpdateCustomButtonTemplate(int nTemplateIndex, const OXCustomButtonDescriptor& descriptor)
{
    if (nTemplateIndex < 0 || nTemplateIndex >= s_arrTemplateIDs.GetSize())
        return FALSE;
    UINT nID = s_arrTemplateIDs[nTemplateIndex];
    OXCustomButtonDescriptor stored;
    s_mapTemplates.Lookup(nID, stored);
    // Sizes, styles and image are taken over only if the IDs agree. The object pointer is left
    // alone here; AddCustomButtonTemplate replaces it where needed.
    if (descriptor.m_nID == nID)
    {
        stored.m_nWidth = descriptor.m_nWidth;
        stored.m_nHeight = descriptor.m_nHeight;
        stored.m_dwStyleFlags = descriptor.m_dwStyleFlags;
        stored.m_nImageIndex = descriptor.m_nImageIndex;
    }
    s_mapTemplates.SetAt(nID, stored);

    // The toolbars hold copies of the descriptors, so a changed template has to be carried to the
    // bars in the main frame's list. Without a frame the table alone is updated.
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame == NULL)
        return TRUE;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        COXCoolToolBar* pToolBar =
            DYNAMIC_DOWNCAST(COXCoolToolBar, (CObject*)pFrame->m_listControlBars.GetNext(pos));
        if (pToolBar == NULL || pToolBar->FindCustomControlIndex(nID) == -1)
            continue;
        for (POSITION posControl = pToolBar->m_mapCustomControls.GetStartPosition(); posControl != NULL;)
        {
            int nIndex = -1;
            OXCustomButtonDescriptor entry;
            pToolBar->m_mapCustomControls.GetNextAssoc(posControl, nIndex, entry);
            if (entry.m_nID != nID)
                continue;
            // The fields are copied one by one because the entry's object may be a twin made for
            // this bar, which must not be replaced by the template's own.
            entry.m_nWidth = stored.m_nWidth;
            entry.m_nHeight = stored.m_nHeight;
            entry.m_dwStyleFlags = stored.m_dwStyleFlags;
            entry.m_nImageIndex = stored.m_nImageIndex;
            // Setting a key that already exists only replaces its value, so the position of the
            // running iteration stays valid.
            pToolBar->m_mapCustomControls.SetAt(nIndex, entry);
        }
        pToolBar->RecalcCustomControls(TRUE, TRUE);
    }
    return TRUE;
}

int COXCoolToolBar::FindTemplateIndex(UINT nID)
{
    for (INT_PTR i = 0; i < s_arrTemplateIDs.GetSize(); i++)
    {
        if (s_arrTemplateIDs[i] == nID)
            return (int)i;
    }
    return -1;
}

BOOL COXCoolToolBar::GetTemplate(int nTemplateIndex, OXCustomButtonDescriptor& descriptor)
{
    if (nTemplateIndex < 0 || nTemplateIndex >= s_arrTemplateIDs.GetSize())
        return FALSE;
    return s_mapTemplates.Lookup(s_arrTemplateIDs[nTemplateIndex], descriptor);
}

void COXCoolToolBar::ForgetCustomButtonTemplate(COXCustomButton* pCBTemplate)
{
    if (pCBTemplate == NULL)
        return;
    for (INT_PTR i = 0; i < s_arrTemplateIDs.GetSize(); i++)
    {
        OXCustomButtonDescriptor stored;
        if (s_mapTemplates.Lookup(s_arrTemplateIDs[i], stored) && stored.m_pCBTemplate == pCBTemplate)
        {
            // The entry stays in the table without its object, so the indexes of the other
            // templates do not shift. CreateCustomControl refuses such an entry.
            stored.m_pCBTemplate = NULL;
            s_mapTemplates.SetAt(s_arrTemplateIDs[i], stored);
        }
    }
}

void COXCoolToolBar::RemoveAllCustomButtonTemplates()
{
    s_mapTemplates.RemoveAll();
    s_arrTemplateIDs.RemoveAll();
}

// ---------------------------------------------------------------------------
// Controls on this toolbar.

// The index a control's button has after the button at nFrom moved to nTo;
// an insertion moves a button from beyond the end, a deletion beyond it.
static int IndexAfterMove(int nIndex, int nFrom, int nTo)
{
    // Moving 2 to 5 sends 2 to 5, 3 to 2 and 5 to 4, and leaves 6 alone. An insertion at 3 is a
    // move from INT_MAX to 3 and sends 3 to 4; a deletion of 3 is the reverse and sends 4 to 3.
    if (nIndex == nFrom)
        return nTo;
    if (nFrom < nTo && nIndex > nFrom && nIndex <= nTo)
        return nIndex - 1;
    if (nFrom > nTo && nIndex >= nTo && nIndex < nFrom)
        return nIndex + 1;
    return nIndex;
}

static void MoveIndex(int& nIndex, int nFrom, int nTo)
{
    // -1 stands for no button and must not be shifted like an index.
    if (nIndex != -1)
        nIndex = IndexAfterMove(nIndex, nFrom, nTo);
}

// Builds a control in a fixed order: its separator, its window, its map entry and then the layout.
// It returns FALSE, with the bar as it was, if a step fails.
BOOL COXCoolToolBar::InsertCustomControl(int nIndex, int nTemplateIndex, DWORD dwStyle, DWORD dwStyleEx,
                                        LPCSTR lpszClassName, LPCSTR lpszWindowName)
{
    int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    if (nIndex < 0 || nIndex > nCount || nTemplateIndex < 0 || nTemplateIndex >= GetTemplateCount())
        return FALSE;
    TBBUTTON separator;
    ZeroMemory(&separator, sizeof(separator));
    separator.iBitmap = -1;
    separator.fsStyle = TBSTYLE_SEP;
    separator.iString = -1;
    BOOL bLock = m_bNoReposition;
    // OnInsertButton still shifts keys and selection, but the layout waits until the descriptor is
    // stored. Otherwise the new button would be handled as a plain separator.
    m_bNoReposition = TRUE;
    BOOL bInserted = (BOOL)SendMessage(TB_INSERTBUTTONA, (WPARAM)nIndex, (LPARAM)&separator);
    m_bNoReposition = bLock;
    if (!bInserted)
        return FALSE;
    OXCustomButtonDescriptor descriptor;
    if (!CreateCustomControl(nTemplateIndex, descriptor, dwStyle, dwStyleEx, lpszClassName, lpszWindowName))
    {
        // Only the separator made here goes: the bar's own separators at
        // its ends stay as they were.
        DefWindowProc(TB_DELETEBUTTON, (WPARAM)nIndex, 0);
        // DefWindowProc bypasses OnDeleteButton, so what OnInsertButton shifted for the separator
        // is shifted back here by hand.
        MoveCustomControlKeys(nIndex, INT_MAX);
        MoveIndex(m_nSelectedButton, nIndex, INT_MAX);
        MoveIndex(m_nTrackedIndex, nIndex, INT_MAX);
        return FALSE;
    }
    m_mapCustomControls.SetAt(nIndex, descriptor);
    RecalcCustomControls(TRUE, TRUE);
    return TRUE;
}

BOOL COXCoolToolBar::InsertComboBox(int nIndex, int nTemplateIndex, DWORD dwStyle, DWORD dwStyleEx)
{
    return InsertCustomControl(nIndex, nTemplateIndex, dwStyle, dwStyleEx, "ComboBox", "");
}

BOOL COXCoolToolBar::CreateCustomControl(int nTemplateIndex, OXCustomButtonDescriptor& descriptor, DWORD dwStyle,
                                        DWORD dwStyleEx, LPCSTR lpszClassName, LPCSTR lpszWindowName)
{
    OXCustomButtonDescriptor stored;
    if (!GetTemplate(nTemplateIndex, stored) || stored.m_pCBTemplate == NULL)
        return FALSE;
    // The first toolbar to use a template gets the template's own window. The window test also
    // covers one that has since been destroyed, which is then created again.
    CWnd* pWnd = stored.m_pCBTemplate->GetWindow();
    if (pWnd == NULL || !::IsWindow(pWnd->m_hWnd))
    {
        if (!stored.m_pCBTemplate->Create(stored.m_nID, this, dwStyle, dwStyleEx, lpszClassName, lpszWindowName))
            return FALSE;
        s_mapTemplates.SetAt(stored.m_nID, stored);
        descriptor = stored;
        return TRUE;
    }
    // The template stands on another toolbar: this one gets a twin.
    COXCustomButton* pTwin = stored.m_pCBTemplate->CreateCopy(this);
    if (pTwin == NULL)
        return FALSE;
    // The twin takes the sizes and flags of the template but brings its own object, so the two
    // windows are independent. The shared table keeps the original object.
    descriptor = stored;
    descriptor.m_pCBTemplate = pTwin;
    return TRUE;
}

BOOL COXCoolToolBar::GetCustomControlDescriptor(int nIndex, OXCustomButtonDescriptor& descriptor) const
{
    return m_mapCustomControls.Lookup(nIndex, descriptor);
}

CWnd* COXCoolToolBar::GetCustomControl(int nIndex) const
{
    OXCustomButtonDescriptor descriptor;
    if (!m_mapCustomControls.Lookup(nIndex, descriptor) || descriptor.m_pCBTemplate == NULL)
        return NULL;
    return descriptor.m_pCBTemplate->GetWindow();
}

BOOL COXCoolToolBar::HasCustomControl(int nIndex) const
{
    OXCustomButtonDescriptor descriptor;
    return m_mapCustomControls.Lookup(nIndex, descriptor);
}

int COXCoolToolBar::FindCustomControlIndex(UINT nID) const
{
    // The map has no order, and one template can stand on the bar more than once, so the whole map
    // is searched and the lowest index kept. -1 means none.
    int nFound = -1;
    for (POSITION pos = m_mapCustomControls.GetStartPosition(); pos != NULL;)
    {
        int nIndex = -1;
        OXCustomButtonDescriptor descriptor;
        m_mapCustomControls.GetNextAssoc(pos, nIndex, descriptor);
        if (descriptor.m_nID == nID && (nFound == -1 || nIndex < nFound))
            nFound = nIndex;
    }
    return nFound;
}

CRect COXCoolToolBar::CustomControlRect(const CRect& rectItem, int nHeight, BOOL bComboBox, int nFirstButtonBottom)
{
    CRect rect = rectItem;
    // The control keeps 2 pixels clear on both sides and is centred if it is lower than its
    // button: a height of 20 in a 30 pixel button starts at 5. One that is as high or higher
    // starts at the button's top.
    rect.DeflateRect(2, 0);
    if (nHeight > 0 && nHeight < rect.Height())
        rect.top += (rect.Height() - nHeight) / 2;
    rect.bottom = rect.top + nHeight;
    // A combo box's edit field is 22 pixels high with its frame.
    if (bComboBox)
        rect.OffsetRect(0, (nFirstButtonBottom - 22) / 2 + 1);
    return rect;
}

BOOL COXCoolToolBar::UpdateCustomControl(int nIndex)
{
    // Brings the button and the window into line with the placement of the bar. The control is
    // shown on a separator of its width where its flags allow it; elsewhere the window is hidden
    // and an ordinary button stands in.
    OXCustomButtonDescriptor descriptor;
    if (!m_mapCustomControls.Lookup(nIndex, descriptor))
        return FALSE;
    BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    CWnd* pWnd = descriptor.m_pCBTemplate != NULL ? descriptor.m_pCBTemplate->GetWindow() : NULL;
    if (pWnd != NULL && !::IsWindow(pWnd->m_hWnd))
        pWnd = NULL;
    UINT nID, nStyle;
    int iImage;
    GetButtonInfo(nIndex, nID, nStyle, iImage);
    BOOL bSeparator = (LOWORD(nStyle) & TBSTYLE_SEP) != 0;
    if (!descriptor.Allows(CurrentPlacement()))
    {
        // The button is rewritten only if it is not in this form yet, which saves a redraw on
        // repeated calls.
        if (bSeparator || nID != descriptor.m_nID)
        {
            SetButtonInfo(nIndex, descriptor.m_nID, TBBS_BUTTON, descriptor.m_nImageIndex);
            TBBUTTONINFOA info;
            ZeroMemory(&info, sizeof(info));
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
            BYTE fsStyle = DefWindowProc(TB_GETBUTTONINFOA, nIndex, (LPARAM)&info) != -1 ? info.fsStyle : 0;
            // The style is read back and only TBSTYLE_AUTOSIZE added, so the other bits set by
            // SetButtonInfo remain.
            info.fsStyle = (BYTE)(fsStyle | TBSTYLE_AUTOSIZE);
            DefWindowProc(TB_SETBUTTONINFOA, nIndex, (LPARAM)&info);
        }
        if (pWnd != NULL)
            pWnd->ShowWindow(SW_HIDE);
    }
    else
    {
        // On a separator the image field is the width, so this test also catches a control whose
        // width has changed.
        if (!bSeparator || iImage != descriptor.m_nWidth)
            SetButtonInfo(nIndex, descriptor.m_nID, TBBS_SEPARATOR, descriptor.m_nWidth);
        if (pWnd != NULL)
        {
            CRect rectItem, rectFirst;
            GetItemRect(nIndex, &rectItem);
            GetItemRect(0, &rectFirst);
            CRect rect = CustomControlRect(rectItem, descriptor.m_nHeight, pWnd->IsKindOf(RUNTIME_CLASS(CComboBox)),
                                           rectFirst.bottom);
            pWnd->MoveWindow(&rect, bVisible);
            pWnd->ShowWindow(SW_SHOWNA);
        }
    }
    // The calls above may alter WS_VISIBLE; the value found at the start is put back without a
    // redraw.
    if (bVisible != ((GetStyle() & WS_VISIBLE) != 0))
        ModifyStyle(bVisible ? 0 : WS_VISIBLE, bVisible ? WS_VISIBLE : 0, SWP_NOREDRAW);
    return TRUE;
}

void COXCoolToolBar::UpdateCustomControls(int nFirst, int nLast)
{
    // -1 stands for the last button, and both ends are included. On an empty bar this gives -1
    // again and the loop does not run; buttons without a control are ignored by
    // UpdateCustomControl.
    if (nLast == -1)
        nLast = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0) - 1;
    for (int i = nFirst; i <= nLast; i++)
        UpdateCustomControl(i);
}

void COXCoolToolBar::RecalcCustomControls(BOOL bRecalcFrameLayout, BOOL bFrameChanged)
{
    // Callers that change several buttons hold this lock and call once at the end, so the frame is
    // laid out a single time.
    if (m_bNoReposition)
        return;
    UpdateCustomControls(0, -1);
    // A hidden bar has its controls placed, but the frame need not be laid out or redrawn for it.
    if (!(GetStyle() & WS_VISIBLE))
        return;
    if (bRecalcFrameLayout)
    {
        // A bar that can dock belongs to its docking frame, which may be a floating one; others
        // use their parent frame.
        CFrameWnd* pFrame = m_pDockSite != NULL ? GetDockingFrame() : GetParentFrame();
        if (pFrame != NULL)
        {
            m_bInFrameLayout = TRUE;
            pFrame->RecalcLayout(TRUE);
            m_bInFrameLayout = FALSE;
        }
        int nCount = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < nCount; i++)
        {
            // Buttons are painted at once and their areas validated, so that the paint messages
            // that follow do not draw them again.
            RedrawButton(i);
            CRect rect;
            GetItemRect(i, &rect);
            ValidateRect(&rect);
        }
        // SWP_FRAMECHANGED makes Windows ask for the non-client size again, so the insets match
        // the new layout.
        if (bFrameChanged)
            SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    else if (bFrameChanged)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    else
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void COXCoolToolBar::RepositionCustomControls(BOOL)
{
    if (!m_mapCustomControls.IsEmpty())
        RecalcCustomControls(TRUE, TRUE);
}

void COXCoolToolBar::OnDockSideChanged(DWORD)
{
    // Only noted here: the controls are repositioned by OnIdleUpdateCmdUI, after the docking has
    // settled.
    if (!m_mapCustomControls.IsEmpty())
        m_nPendingWork |= pendingReposition;
}

void COXCoolToolBar::RedrawButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0))
        return;
    CRect rect;
    GetItemRect(nIndex, &rect);
    RedrawWindow(&rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The redraw above does not include child windows, so a control on this button is redrawn
    // separately.
    CWnd* pWnd = GetCustomControl(nIndex);
    if (pWnd != NULL && ::IsWindow(pWnd->m_hWnd))
        pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void COXCoolToolBar::MoveCustomControlKeys(int nFrom, int nTo)
{
    int nCount = (int)m_mapCustomControls.GetCount();
    if (nCount == 0)
        return;
    // The entries are copied out and the map is rebuilt, because shifting in place could write key
    // 3 over an entry 4 that has not been moved yet. Both buffers must exist before the map is
    // emptied, so a failed allocation does not lose the descriptors.
    int* pKeys = (int*)calloc((size_t)nCount, sizeof(int));
    OXCustomButtonDescriptor* pValues = new (std::nothrow) OXCustomButtonDescriptor[nCount];
    if (pKeys != NULL && pValues != NULL)
    {
        int n = 0;
        for (POSITION pos = m_mapCustomControls.GetStartPosition(); pos != NULL && n < nCount; n++)
            m_mapCustomControls.GetNextAssoc(pos, pKeys[n], pValues[n]);
        m_mapCustomControls.RemoveAll();
        for (int i = 0; i < n; i++)
            m_mapCustomControls.SetAt(IndexAfterMove(pKeys[i], nFrom, nTo), pValues[i]);
    }
    free(pKeys);
    delete[] pValues;
}


BOOL COXCoolToolBar::ButtonChangeDone(LRESULT& lResult)
{
    // Default hands the message being handled to the control, so the insertion or deletion happens
    // here. On failure the layout is refreshed and the caller returns the control's zero result
    // with its keys unchanged.
    lResult = Default();
    if (!lResult)
    {
        RecalcCustomControls(TRUE, TRUE);
        return FALSE;
    }
    // The control repaints what changed once the controls stand again.
    ValidateRect(NULL);
    return TRUE;
}

LRESULT COXCoolToolBar::OnInsertButton(WPARAM wParam, LPARAM)
{
    // Taken before the insertion, because afterwards the count includes the new button.
    int nCountBefore = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    LRESULT lResult = 0;
    if (!ButtonChangeDone(lResult))
        return lResult;
    // An index past the end appends.
    int nIndex = (int)wParam;
    // With 5 buttons, an index of 99 or -1 becomes 5, the place where the new button now stands.
    if (nIndex < 0 || nIndex > nCountBefore)
        nIndex = nCountBefore;
    // The selection, the tracked button and the control keys shift by the same rule, and before
    // the layout, which looks the controls up under their new indexes.
    MoveIndex(m_nSelectedButton, INT_MAX, nIndex);
    MoveIndex(m_nTrackedIndex, INT_MAX, nIndex);
    MoveCustomControlKeys(INT_MAX, nIndex);
    RecalcCustomControls(TRUE, TRUE);
    return lResult;
}

LRESULT COXCoolToolBar::OnDeleteButton(WPARAM wParam, LPARAM)
{
    int nIndex = (int)wParam;
    int nCountBefore = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0);
    LRESULT lResult = 0;
    if (!ButtonChangeDone(lResult))
        return lResult;
    OXCustomButtonDescriptor descriptor;
    // The control is looked up under the old index, and its key is removed before its object lets
    // go. If the key were left, the shift below would carry it to INT_MAX.
    if (m_mapCustomControls.Lookup(nIndex, descriptor))
    {
        m_mapCustomControls.RemoveKey(nIndex);
        if (descriptor.m_pCBTemplate != NULL)
            descriptor.m_pCBTemplate->Remove();
    }
    MoveCustomControlKeys(nIndex, INT_MAX);
    // The owner hears of a selection that went with its button.
    if (m_nSelectedButton == nIndex)
        SelectButton(-1);
    else
        MoveIndex(m_nSelectedButton, nIndex, INT_MAX);
    if (m_nTrackedIndex == nIndex)
        m_nTrackedIndex = -1;
    else
        MoveIndex(m_nTrackedIndex, nIndex, INT_MAX);

    // No plain separator is left at an end of the bar.
    int nCount = nCountBefore - 1;
    // An edge is checked only if the deleted button was the last or the first one. nEdge is an
    // index on the bar after the deletion, so the keys had to be shifted before HasCustomControl
    // is asked.
    int nEdge = -1;
    if (nCount > 0 && nIndex == nCountBefore - 1)
        nEdge = nCount - 1;
    else if (nCount > 0 && nIndex == 0)
        nEdge = 0;
    TBBUTTON button;
    if (nEdge != -1 && DefWindowProc(TB_GETBUTTON, nEdge, (LPARAM)&button) && (button.fsStyle & TBSTYLE_SEP) &&
        !HasCustomControl(nEdge))
    {
        BOOL bLock = m_bNoReposition;
        m_bNoReposition = TRUE;
        // Goes through this handler again, so a run of plain separators at the same end is removed
        // one after another. The lock leaves the layout to the outermost call.
        SendMessage(TB_DELETEBUTTON, (WPARAM)nEdge, 0);
        m_bNoReposition = bLock;
    }
    RecalcCustomControls(TRUE, TRUE);
    return lResult;
}

LRESULT COXCoolToolBar::OnMoveButton(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = Default();
    int nFrom = (int)wParam;
    int nTo = (int)lParam;
    if (!lResult)
        return lResult;
    // The control stops a move past the end at the last button.
    int nLast = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0) - 1;
    // The same limit is applied here, so that the keys follow the place the button really reached:
    // with 6 buttons a move to 9 ends at 5.
    if (nTo > nLast)
        nTo = nLast;
    if (nFrom == nTo)
        return lResult;
    MoveCustomControlKeys(nFrom, nTo);
    // Buttons outside the two ends keep their places, so a move from 2 to 5 needs the controls
    // updated from 2 to 5 only, without a new frame layout.
    UpdateCustomControls(Smaller(nFrom, nTo), Larger(nFrom, nTo));
    return lResult;
}
