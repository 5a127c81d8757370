#pragma once
// The screen saver's one window: black, topmost, over the whole desktop without a cursor,
// the animation fitted into the main screen and played over and over until the user
// presses a key, clicks or moves the mouse.
#include "framework/CWnd.h"
#include "engine/CAnimPlayer.h"
#include "player/SaverRules.h"

class CSaverWindow : public CWnd
{
public:
    enum { PlayTimerId = 669, RendererId = 122 };

    CSaverWindow();
    virtual ~CSaverWindow();

    // Creates and shows the window over the desktop and starts playing; false when it
    // cannot, and then the object has deleted itself with its window.
    bool Open();

    // Sees the input of the window and of the renderer inside it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    CAnimPlayer m_Player;
    SaverInput m_Input;
    BYTE m_bFirstTickDone;

protected:
    // The first frame, drawn on the first tick. It may take seconds (a large screen on a slow
    // machine); input made meanwhile waits in the queue, moves merged into one.
    virtual void DrawFirstFrame();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void PostNcDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceRenderer();
};
