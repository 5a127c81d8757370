/*
 * Adds a painted information strip right of the toolbar's buttons and wraps the buttons so the
 * strip keeps its room. A custom-draw notice for the whole bar measures the strip, stores its
 * place in members and calls PaintInfoStrip, which composes the text in an owned buffer and copies
 * it out. A direct call to PaintInfoStrip reuses the last measurements, which are zero until the
 * first such notice.
 */
#include "editor/ui/CEditToolBar.h"

#include "editor/app/CEditorApp.h"
#include "editor/ui/PaneStrip.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"

BEGIN_MESSAGE_MAP(CEditToolBar, COXCoolToolBar)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CEditToolBar::CEditToolBar()
    : m_bStartPane(0), m_pStripBuffer(PaneStrip::CreateBuffer()), m_nStripLeft(0), m_nStripTop(0), m_nStripHeight(0),
      m_nStripWidth(0)
{
}

CEditToolBar::~CEditToolBar()
{
    // The buffer from CreateBuffer belongs to this object alone; the class forbids copying, so it
    // is deleted once.
    delete m_pStripBuffer;
}

void CEditToolBar::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    COXCoolToolBar::OnCustomDraw(pNotify, pResult);
    NMCUSTOMDRAW* draw = (NMCUSTOMDRAW*)pNotify;
    // Notices for single buttons carry the CDDS_ITEM bit; painting on those too would repeat the
    // strip for each button.
    if (draw->dwDrawStage & CDDS_ITEM)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    m_nStripHeight = client.bottom;
    m_nStripLeft = PaneStrip::StripLeft(m_hWnd);
    m_nStripWidth = client.right - m_nStripLeft;
    m_nStripTop = 0;
    const int count = (int)SendMessage(TB_BUTTONCOUNT);
    RECT first, last;
    // With wrapped buttons the strip sits beside the last row: a first button at top 2 and a last
    // one at 30 give 28. On one row the tops are equal and it stays 0.
    if (count > 0 && SendMessage(TB_GETITEMRECT, 0, (LPARAM)&first) &&
        SendMessage(TB_GETITEMRECT, (WPARAM)(count - 1), (LPARAM)&last) && last.top > first.top)
        m_nStripTop = last.top - first.top;
    PaintInfoStrip(draw->hdc);
}

int CEditToolBar::StripRoom()
{
    // Pictures are at most four digits a side, and the strip font's digits are equally wide.
    char text[PaneStrip::TextSize];
    // Starting at half of 8888 gives 4444 for both offset and length, so the numbers keep four
    // digits.
    const PortionRect half = {0.5f, 0.5f, 1.0f, 1.0f};
    PaneStrip::FormatPortion(text, sizeof(text), 8888, 8888, half);
    return PaneStrip::Gap + PaneStrip::TextX + PaneStrip::LabelWidth(text);
}

CSize CEditToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CWnd* parent = GetParent();
    // Only the request for the natural docked layout is changed; other lengths and modes go to the
    // base class as they came.
    if (nLength != -1 || !(dwMode & LM_HORZDOCK) || !parent)
        return COXCoolToolBar::CalcDynamicLayout(nLength, dwMode);
    RECT pane;
    parent->GetClientRect(&pane);
    const int room = pane.right - StripRoom();
    if (room <= 0)
        return COXCoolToolBar::CalcDynamicLayout(nLength, dwMode);
    // Wrapped to what the strip leaves, the buttons keep one row where they fit and the
    // row breaks at the separator before the box where they do not.
    return COXCoolToolBar::CalcDynamicLayout(room, (dwMode & ~LM_HORZDOCK) | LM_HORZ);
}

bool CEditToolBar::InfoText(const MorphDocument& doc, bool startPane, char* text, int size)
{
    const Sequence* seq = doc.GetCurrentSequence();
    // The end pane of a warping or zoom/pan sequence shows the start picture.
    const CPicture* picture = startPane ? doc.GetStartImage(doc.m_nCurrentSequence)
                                        : doc.GetEndImage(doc.m_nCurrentSequence);
    if (!seq || !picture)
        return false;
    PaneStrip::FormatPortion(text, size, picture->m_nWidth, picture->m_nHeight,
                             startPane ? seq->m_rcStartPortion : seq->m_rcEndPortion);
    return true;
}

void CEditToolBar::PaintInfoStrip(HDC dc)
{
    COLORREF textColor;
    if (!PaneStrip::BeginPaint(m_pStripBuffer, m_nStripWidth, m_nStripHeight, m_nStripTop, &textColor))
        return;
    CEditorApp* app = GetEditorApp();
    char text[PaneStrip::TextSize];
    if (app && InfoText(app->m_Doc, m_bStartPane != 0, text, sizeof(text)))
        PaneStrip::DrawLabel(m_pStripBuffer, text, textColor);
    // Runs with or without a label, so the text of a removed picture does not linger.
    PaneStrip::Present(m_hWnd, dc, m_pStripBuffer, m_nStripLeft, m_nStripTop, m_nStripWidth, m_nStripHeight);
}
