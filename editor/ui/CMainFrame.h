#pragma once
// The editor's main window: menus, the main toolbar with its two combo boxes, the
// control window with the three panes, the blink timer and the document refresh.
#include "framework/CFrameWnd.h"
#include "toolkit/controls/COXFrameMenuManager.h"
#include "toolkit/skins/COXCoolToolBar.h"
#include "toolkit/skins/COXCustomButtonComboBox.h"

class CControlWindow;
class CIView;
class CMView;
class CDib24;

class CMainFrame : public CFrameWnd
{
public:
    enum { BlinkTimerId = 669, BlinkPeriod = 300, TitleLength = 300 };

    CMainFrame();
    virtual ~CMainFrame();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    void PositionControlWindow();
    void LocalizeMenuBar();
    void UpdateTitle();
    void UpdateAll(bool reset);
    // False when the user wanted the changes saved and the save did not happen.
    bool AskSaveChanges();
    void RunOpenGLNotice();
    void SelectFrames();
    void SelectMiddleHold();

    void OpenFile(const char* path);
    void OpenProject(const char* path);
    bool SaveProject();
    bool SaveProjectAs();
    void SetAnimationSize(int width, int height);
    // The start-up project path from a command line: quotes removed; false when there
    // is none or it does not fit.
    static bool CommandLineProject(const char* commandLine, char* path, int size);

    // The windows of the tree, null while they do not exist.
    CIView* StartView() const;
    CIView* EndView() const;
    CMView* AnimationView() const;

    CControlWindow* m_pControlWindow;
    COXFrameMenuManager m_MenuManager;
    COXCoolToolBar m_wndToolBar;
    COXCustomButtonComboBox m_cbFrames;
    COXCustomButtonComboBox m_cbMiddleHold;
    BYTE m_bFirstTickDone;
    DWORD m_nBlinkCount;
    BYTE m_bDragging;
    UINT_PTR m_nBlinkTimer;
    // The paint that found OpenGL missing asks for the notice; it runs after that paint.
    BYTE m_bNoticePending;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFramesChange();
    afx_msg void OnMiddleHoldChange();
    afx_msg void OnHomePage();
    afx_msg LRESULT OnShowNotice(WPARAM wParam, LPARAM lParam);
    // Image toolbox commands.
    afx_msg void OnStartImageToolBox();
    afx_msg void OnEndImageToolBox();
    DECLARE_MESSAGE_MAP()

private:
    bool BuildToolBar();
    void SetMenuImages();
    void FillMainCombos();
    void LoadFirstProject();
    static CDib24* PreviewFrameImage();
    static void RequestNotice();
    // Runs the toolbox on the current sequence's start (or end) picture and puts the new
    // picture into the sequence.
    void RunImageToolBox(bool start);
};
