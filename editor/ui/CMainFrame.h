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
class CPicture;
class Sequence;
class CMenu;
class CCmdUI;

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
    // Both image views unzoomed and fitted to their windows as they are now.
    void FitImageViews();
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
    // The size commands' way to SetAnimationSize: false, with the out-of-memory message and
    // nothing changed, when the project could not be opened again at that size.
    bool ResizeAnimation(int width, int height);
    // The animation size Fit to Preview sets; false without an animation view.
    bool FitToPreviewSize(int* width, int* height) const;
    void NewProject();
    // The size that fills a w x h area at the aspect ratio of animW x animH (never
    // below 1 x 1, whatever the sides).
    static void FitToArea(int animW, int animH, int w, int h, int* outW, int* outH);
    // "&%d %s": a recent project's menu text from its number and path (file title only).
    static void RecentItemText(int number, const char* path, char* text, int size);
    // "%d x %d %s": a Size menu label.
    static void SizeItemText(int width, int height, const char* name, char* text, int size);
    // The sample project's path in the program folder; false when it does not fit.
    static bool SamplePath(const char* programFolder, const char* name, char* path, int size);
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
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    // File.
    afx_msg void OnNewProject();
    afx_msg void OnOpenProject();
    afx_msg void OnOpenRecent(UINT nID);
    afx_msg void OnOpenSample(UINT nID);
    afx_msg void OnSaveProject();
    afx_msg void OnSaveProjectAs();
    afx_msg void OnImportStartImage();
    afx_msg void OnImportEndImage();
    afx_msg void OnExportCurrentFrame();
    afx_msg void OnUpdateRecent(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsStartPicture(CCmdUI* pCmdUI);
    afx_msg void OnUpdateImportStartImage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateImportEndImage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExportCurrentFrame(CCmdUI* pCmdUI);
    // View.
    afx_msg void OnViewMode(UINT nID);
    afx_msg void OnUpdateViewMode(CCmdUI* pCmdUI);
    // Sequences.
    afx_msg void OnSequenceType(UINT nID);
    afx_msg void OnPlayAndReturn();
    afx_msg void OnAddSequence();
    afx_msg void OnInsertSequence();
    afx_msg void OnDeleteSequence();
    afx_msg void OnNextSequence();
    afx_msg void OnPreviousSequence();
    afx_msg void OnUpdateSequenceType(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePlayAndReturn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddSequence(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteSequence(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextSequence(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePreviousSequence(CCmdUI* pCmdUI);
    // Size.
    afx_msg void OnSizeSameAsStart();
    afx_msg void OnSizeSameAsEnd();
    afx_msg void OnSizeAverage();
    afx_msg void OnSizePreset(UINT nID);
    afx_msg void OnFitToPreview();
    afx_msg void OnCustomSize();
    afx_msg void OnChangeCustomSize();
    afx_msg void OnUpdateSizeSameAsStart(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSizeSameAsEnd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSizeAverage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSizePreset(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCustomSize(CCmdUI* pCmdUI);
    // Animation.
    afx_msg void OnPlayAnimation();
    afx_msg void OnFirstFrame();
    afx_msg void OnLastFrame();
    afx_msg void OnNextFrame();
    afx_msg void OnPreviousFrame();
    afx_msg void OnAutoReturn();
    afx_msg void OnAutoReplay();
    afx_msg void OnPlayAll();
    afx_msg void OnEnableOverlay();
    afx_msg void OnUpdatePlayAnimation(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBackwardFrame(CCmdUI* pCmdUI);
    afx_msg void OnUpdateForwardFrame(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAutoReturn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAutoReplay(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePlayAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEnableOverlay(CCmdUI* pCmdUI);
    // Tools.
    afx_msg void OnPreferences();
    afx_msg void OnSwapImages();
    afx_msg void OnEditDots();
    afx_msg void OnEditPortions();
    afx_msg void OnEndPortionAsStart();
    afx_msg void OnDeleteAllDots();
    afx_msg void OnShowTriangles();
    afx_msg void OnUpdateSwapImages(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditDots(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPortions(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsSequence(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAllDots(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowTriangles(CCmdUI* pCmdUI);
    // Help.
    afx_msg void OnHelpTopic(UINT nID);
    // The commands that open the export, print, overlay and toolbox dialogs.
    afx_msg void OnUpdateDialogCommand(CCmdUI* pCmdUI);
    // Export Animation and Print.
    afx_msg void OnExportAnimation();
    afx_msg void OnFilePrint();
    afx_msg void OnEditOverlay();
    DECLARE_MESSAGE_MAP()

private:
    // The document state the commands and their update rules ask about.
    Sequence* CurrentSequence() const;
    CPicture* StartPicture() const;
    CPicture* EndPicture() const;
    CPicture* DistinctEndPicture() const;
    int SequenceCount() const;
    int ViewMode() const;
    bool AnimationPaneShows() const;
    bool ImagePanesShow() const;
    bool IsPlaying() const;
    void StopPlayback();
    void InvalidateViews(bool start, bool end, bool animation);
    // The preview's renderer reloads both pictures (once the preview runs).
    void ReloadPreviewPictures();
    void AddSequence(bool insert);
    void StepSequence(int step);
    void StepFrame(void (CMView::*step)());
    // The preview frame and the frame count of the preview's sequence (0 without).
    int PreviewFrame() const;
    int PreviewFrameCount() const;
    bool IsOverlayComposed() const;
    void UpdateRecentMenu(HMENU fileMenu);
    void UpdateSizeMenu(HMENU sizeMenu);
    void SetSizeLabel(HMENU menu, UINT id, const CPicture* picture, int message);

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
