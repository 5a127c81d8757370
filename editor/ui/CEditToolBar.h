#pragma once
// The toolbar of the start and end image panes. Right of its last button it shows
// the animation portion of the pane's picture in picture pixels.
#include "toolkit/skins/COXCoolToolBar.h"

class CDib24;
struct MorphDocument;

class CEditToolBar : public COXCoolToolBar
{
public:
    CEditToolBar();
    virtual ~CEditToolBar();

    // Repaints the information strip (null: a client DC of the toolbar).
    void PaintInfoStrip(HDC dc);
    // The strip text for the pane of a document; false (no text) without the
    // pane's picture.
    static bool InfoText(const MorphDocument& doc, bool startPane, char* text, int size);
    // The room right of the last button that the strip's longest text needs.
    static int StripRoom();
    // Laid out along its pane: where the pane is too narrow for the buttons, the box and
    // the strip's text on one row, the box and the strip go to a second row.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);

    BYTE m_bStartPane;
    CDib24* m_pStripBuffer;
    int m_nStripLeft;
    int m_nStripTop;     // the top of the last button's row (0 on a single row)
    int m_nStripHeight;
    int m_nStripWidth;

protected:
    afx_msg void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CEditToolBar(const CEditToolBar&) = delete;
    CEditToolBar& operator=(const CEditToolBar&) = delete;
};
