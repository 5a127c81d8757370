// A frame's dock bar: holds docked control bars in rows. m_arrBars starts
// with NULL, a NULL ends each row, and values below 0x10000 are
// placeholders: the ids of bars that floated away and may come back there.
// A floating dock bar is the client of a mini dock frame.
#pragma once
#include "framework/CControlBar.h"
#include "framework/CPtrArray.h"

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    virtual ~CDockBar();

    BOOL m_bFloating;       // the client of a mini dock frame
    BOOL m_bLayoutQuery;    // the layout pass only measures
    CRect m_rectLayout;     // the room the last layout pass offered
    CPtrArray m_arrBars;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // Bars (not placeholders) held, and how many of them are visible.
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The bar at nPos, or NULL for a row end or a placeholder.
    CControlBar* GetDockedControlBar(int nPos) const;
    // Docks pBar at lpRect (screen), or at its placeholder, or in a new row.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL);
    // Takes pBar out (not at nPosExclude); nAddPlaceHolder leaves its id.
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    void RemovePlaceHolder(CControlBar* pBar);
    // Index of pBar (skipping nPosExclude), -1 when absent.
    int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
    // Where a bar dropped at rect (client coordinates, centre ptMid) goes;
    // bNewRow tells that it needs a row of its own after the index.
    int Insert(CControlBar* pBarIns, CRect rect, CPoint ptMid, BOOL* pbNewRow);
    // Shows or hides every bar held, through the dock site (delayed).
    void ShowAll(BOOL bShow);

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void OnUpdateCmdUI(CFrameWnd*, BOOL) {}
    virtual BOOL IsDockBar() const { return TRUE; }
    virtual void DoPaint(CDC* pDC);

protected:
    BOOL m_bDestroying;   // its window goes: bars leaving do not end its frame

    // Removes row ends that no longer end a row of their own.
    void CompactRows();
    // Carries out pBar's pending delayed show or hide (not in a query).
    void ApplyDelayedShow(CControlBar* pBar);

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
