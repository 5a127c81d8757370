/*
 * Carries values between a page's controls, its fields and the overlay settings, and passes each
 * edit on. Edits end in Changed, which tells the dialog or, without one, the animation player that
 * the overlay is out of date. Writing fields into controls sets m_bTransferring, and ReadControls
 * refuses to work while it is set, so the page's own writes do not come back as edits. Derived
 * pages plug in through Thumbnail and OnSliderMoved, which do nothing here.
 */
#include "editor/toolbox/COverlayPage.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/DecimalText.h"
#include "editor/app/LanguageText.h"
#include "editor/toolbox/CDlgOverlay.h"
#include "editor/toolbox/OverlayEditMath.h"
#include "engine/CAnimPlayer.h"
#include "engine/CPicture.h"
#include "framework/CScrollBar.h"
#include "toolkit/controls/COXColorPickerButton.h"

#include <commctrl.h>

namespace
{
const int kTransparencyMaximum = 100;
// A trackbar draws the ticks at both ends of its range itself, so only the middle one has to be
// set.
const int kTransparencyTick = 50;
}

BEGIN_MESSAGE_MAP(COverlayPage, CPropertyPage)
    ON_WM_HSCROLL()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

COverlayPage::COverlayPage(UINT nIDTemplate, int textSection)
    : CPropertyPage(nIDTemplate), m_pDlg(nullptr), m_nTextSection(textSection), m_bTransferring(0)
{
}

COverlayPage::~COverlayPage()
{
}

BOOL COverlayPage::OnSetActive()
{
    // The preview draws its drag frames only while the foreground page is active, so a page change
    // alters what it has to show.
    if (m_pDlg)
        m_pDlg->RepaintPreview();
    return CPropertyPage::OnSetActive();
}

BOOL COverlayPage::OnInitDialog()
{
    // The base call writes the fields into the controls, and filling an edit field raises a change
    // notification; ReadControls must return false until that is over.
    m_bTransferring = 1;
    const BOOL result = CPropertyPage::OnInitDialog();
    m_bTransferring = 0;
    return result;
}

OverlaySettings* COverlayPage::Settings()
{
    return CDlgOverlay::Settings();
}

MorphDocument* COverlayPage::Document()
{
    CEditorApp* app = GetEditorApp();
    return app ? &app->m_Doc : nullptr;
}

void COverlayPage::SetTexts(const TextItem* items, int count)
{
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    if (!table || !m_hWnd)
        return;
    for (int i = 0; i < count; ++i)
        SetDlgItemText(items[i].id, table->GetDialogText(m_nTextSection, items[i].item));
}

void COverlayPage::SetPickerTexts(COXColorPickerButton& picker)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !app->m_pLanguage)
        return;
    picker.SetDefaultButtonText(app->m_pLanguage->GetCaption(CaptionDefault));
    picker.SetCustomButtonText(app->m_pLanguage->GetCaption(CaptionCustom));
}

void COverlayPage::Changed()
{
    if (m_pDlg)
        m_pDlg->OverlayChanged();
    else if (CAnimPlayer* player = CDlgOverlay::Player())
        player->InvalidateOverlay();
}

void COverlayPage::Transfer()
{
    if (!m_hWnd)
        return;
    // Saved and put back rather than cleared: a Transfer made during OnInitDialog must leave the
    // guard set for the rest of the initialisation.
    const BYTE was = m_bTransferring;
    m_bTransferring = 1;
    UpdateData(FALSE);
    m_bTransferring = was;
}

bool COverlayPage::ReadControls()
{
    if (!m_hWnd || m_bTransferring)
        return false;
    // Blocks a nested call if reading the controls raises another notification.
    m_bTransferring = 1;
    const BOOL read = UpdateData(TRUE);
    m_bTransferring = 0;
    // False also when the dialog data exchange rejects an entry, so a caller must check the result
    // before using the fields.
    return read != FALSE;
}

bool COverlayPage::OpenPicture(int* slot, bool texture)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !slot)
        return false;
    // Taken before the import, which is handed the slot itself and may overwrite it.
    const int old = *slot;
    if (!app->ImportImageDialog(this, slot, texture))
        return false;
    // -1 marks an empty slot, which leaves no replaced picture to queue.
    if (old != -1 && m_pDlg)
        m_pDlg->QueueImageDeletion(old);
    Changed();
    return true;
}

void COverlayPage::RepaintControl(UINT id)
{
    if (HWND control = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr)
        ::InvalidateRect(control, nullptr, TRUE);
}

void COverlayPage::EnableControl(UINT id, bool enable)
{
    if (HWND control = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr)
        ::EnableWindow(control, enable ? TRUE : FALSE);
}

void COverlayPage::InitTransparency(UINT slider, int value, int* position, CString* text)
{
    if (m_hWnd)
    {
        ::SendDlgItemMessageA(m_hWnd, slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, kTransparencyMaximum));
        ::SendDlgItemMessageA(m_hWnd, slider, TBM_CLEARTICS, FALSE, 0);
        ::SendDlgItemMessageA(m_hWnd, slider, TBM_SETTIC, 0, kTransparencyTick);
    }
    *position = value;
    FormatDecimal(text, (double)value, 1);
}

void COverlayPage::TransparencyFromSlider(UINT slider, int* field, int* position, CString* text)
{
    if (!m_hWnd)
        return;
    const int value = (int)::SendDlgItemMessageA(m_hWnd, slider, TBM_GETPOS, 0, 0);
    *field = value;
    *position = value;
    FormatDecimal(text, (double)value, 1);
    // Runs under the guard, so a handler for the edit field's change gets false from ReadControls
    // instead of treating the new text as typing.
    Transfer();
    Changed();
}

void COverlayPage::TransparencyFromText(UINT slider, const CString& text, int* field, int* position)
{
    const int value = ParseTransparency(text);
    *field = value;
    *position = value;
    // Only the slider is moved; rewriting the text would disturb what the user is typing.
    // TBM_SETPOS sends no WM_HSCROLL, so this does not lead back to TransparencyFromSlider.
    if (m_hWnd)
        ::SendDlgItemMessageA(m_hWnd, slider, TBM_SETPOS, TRUE, value);
    Changed();
}

void COverlayPage::DrawThumbnail(const DRAWITEMSTRUCT& item, CPicture* picture)
{
    HDC dc = item.hDC;
    RECT rc = item.rcItem;
    ::DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT);
    ::InflateRect(&rc, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
    if (!picture || !picture->m_hDC || picture->m_nWidth <= 0 || picture->m_nHeight <= 0)
    {
        ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    // COLORONCOLOR drops surplus rows and columns instead of merging their bits. The old mode is
    // restored because the device context belongs to the caller.
    const int mode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, picture->m_hDC, 0, 0,
                 picture->m_nWidth, picture->m_nHeight, SRCCOPY);
    ::SetStretchBltMode(dc, mode);
}

bool COverlayPage::Thumbnail(UINT, CPicture**)
{
    return false;
}

void COverlayPage::OnSliderMoved(UINT)
{
}

void COverlayPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Scroll code and position are not passed on; a handler asks the slider itself, as
    // TransparencyFromSlider does, so keys, clicks and dragging are treated alike.
    if (pScrollBar && pScrollBar->m_hWnd)
        OnSliderMoved((UINT)::GetDlgCtrlID(pScrollBar->m_hWnd));
    else
        CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
}

void COverlayPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CPicture* picture = nullptr;
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType == ODT_BUTTON && Thumbnail((UINT)nIDCtl, &picture))
        DrawThumbnail(*lpDrawItemStruct, picture);
    // Also reached after a thumbnail was drawn: the base handler passes the message on to control
    // objects that draw themselves.
    CPropertyPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
