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
    : m_bStartPane(0), m_pStripBuffer(PaneStrip::CreateBuffer()), m_nStripLeft(0), m_nStripHeight(0),
      m_nStripWidth(0)
{
}

CEditToolBar::~CEditToolBar()
{
    delete m_pStripBuffer;
}

void CEditToolBar::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    COXCoolToolBar::OnCustomDraw(pNotify, pResult);
    NMCUSTOMDRAW* draw = (NMCUSTOMDRAW*)pNotify;
    if (draw->dwDrawStage & CDDS_ITEM)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    m_nStripHeight = client.bottom;
    m_nStripLeft = PaneStrip::StripLeft(m_hWnd);
    m_nStripWidth = client.right - m_nStripLeft;
    PaintInfoStrip(draw->hdc);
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
    if (!PaneStrip::BeginPaint(m_pStripBuffer, m_nStripWidth, m_nStripHeight, &textColor))
        return;
    CEditorApp* app = GetEditorApp();
    char text[PaneStrip::TextSize];
    if (app && InfoText(app->m_Doc, m_bStartPane != 0, text, sizeof(text)))
        PaneStrip::DrawLabel(m_pStripBuffer, text, textColor);
    PaneStrip::Present(m_hWnd, dc, m_pStripBuffer, m_nStripLeft, m_nStripWidth, m_nStripHeight);
}
