/*
 * Builds the application's main window and keeps its parts in step with the open document.
 * Creation makes the screen buffer, toolbar and control window, then empties the document, loads a
 * first project and starts the blink timer. Commands change the document or current sequence
 * through the application object; UpdateAll then brings combos, player, captions and panes back in
 * line with it. The three panes are reached through the control window and may be absent, so their
 * pointers are tested before use. Anything that replaces or closes the project goes through
 * AskSaveChanges first and stops if that answers false.
 */
#include "editor/ui/CMainFrame.h"

#include "editor/app/CAboutDlg.h"
#include "editor/app/CEditorApp.h"
#include "editor/app/ImageFiles.h"
#include "editor/app/LanguageText.h"
#include "editor/export/CDlgPrint.h"
#include "editor/export/CDlgSave.h"
#include "editor/export/ExportFrameDriver.h"
#include "editor/toolbox/CDlgOverlay.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDstFrame.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CRenderingSpeed.h"
#include "editor/ui/CSrcFrame.h"
#include "editor/ui/ToolBarCombo.h"
#include "editor/ui/ToolTipText.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/Sequence.h"
#include "framework/CCmdUI.h"
#include "framework/CMenu.h"
#include "framework/CToolBarCtrl.h"
#include "framework/CUiSeam.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// The number 125 has three unrelated uses in this block: the icon resource, the toolbar's control
// id and the width of the frames combo. Changing one of them must not drag the others along.
const UINT kFrameResource = 125;
const UINT kToolBarId = 125;
const UINT kToolBarResource = 235;
const UINT kFramesId = 255;
const UINT kMiddleHoldId = 254;
const int kFramesWidth = 125;
const int kMiddleHoldWidth = 165;
const UINT kShowTriangles = 33224;
const UINT kHomePageCommand = 33219;
// Positions in the combo lists, counted from zero: 6 picks the seventh entry and 4 the fifth. They
// depend on the order in which ToolBarCombo::Fill adds the entries.
const int kInitialFramesItem = 6;
const int kInitialHoldItem = 4;
const int kUntitledMessage = 28;
const int kFramesMessage = 29;
const int kMiddleHoldMessage = 31;
const int kSaveQuestionText = 5;
const int kSaveQuestionTitle = 4;
const int kSaveAsFilterMessage = 15;
const int kSaveAsTitleMessage = 17;
const UINT kExportAnimationCommand = 32873;
const UINT kPrintCommand = 57607;
const int kNoPrinterTitle = 34;
const int kNoPrinterText = 35;
// Posted so that the notice runs after the paint that found OpenGL missing.
const UINT kShowNoticeMessage = WM_APP + 0x21;
// The message map repeats these two ids as plain numbers in its update rules, as it does 32873,
// 57607 and 33224. A changed value must be changed there as well, or the command loses its rule.
const UINT kStartImageToolBox = 33221;
const UINT kEndImageToolBox = 33222;

// Lets the static callbacks find the frame. The answer is null before OnCreate has registered the
// frame and after the destructor has withdrawn it.
CMainFrame* TheFrame()
{
    CEditorApp* app = GetEditorApp();
    return app ? app->m_pMainFrame : nullptr;
}

// The extension is compared with its dot and without regard to case, so "A.VQF" matches ".vqf" but
// not "vqf". The buffer holds MAX_PATH characters, which is why OpenFile turns longer paths away
// before it asks.
bool HasExtension(const char* path, const char* ext)
{
    char found[MAX_PATH];
    _splitpath(path, nullptr, nullptr, nullptr, found);
    return _stricmp(found, ext) == 0;
}

// Reduces a picture's path to its bare name: "C:\pics\cat.bmp" gives "cat". A name that does not
// fit is cut to size - 1 characters and still ends in a zero.
void FileTitle(const CPicture* picture, char* title, size_t size)
{
    char name[MAX_PATH];
    _splitpath(picture->m_szName, nullptr, nullptr, name, nullptr);
    lstrcpynA(title, name, (int)size);
}
} // namespace

// Both ends of a range belong to it: 33191 to 33200 gives OnOpenRecent ten ids, and 33025 to 33031
// gives OnSizePreset seven. Tooltip requests are taken in the ANSI and the Unicode form, because
// the control may send either. Several commands share one update rule, so a change to
// OnUpdateNeedsStartPicture, for example, affects saving, saving under a new name and fitting to
// the preview.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_CBN_SELCHANGE(kFramesId, OnFramesChange)
    ON_CBN_SELCHANGE(kMiddleHoldId, OnMiddleHoldChange)
    ON_COMMAND(kHomePageCommand, OnHomePage)
    ON_MESSAGE(kShowNoticeMessage, OnShowNotice)
    ON_COMMAND(kStartImageToolBox, OnStartImageToolBox)
    ON_COMMAND(kEndImageToolBox, OnEndImageToolBox)
    // Menu and toolbar commands with their update rules.
    ON_WM_INITMENUPOPUP()
    ON_COMMAND(57600, OnNewProject)
    ON_COMMAND(32773, OnOpenProject)
    ON_COMMAND_RANGE(33191, 33200, OnOpenRecent)
    ON_UPDATE_COMMAND_UI_RANGE(33191, 33200, OnUpdateRecent)
    ON_COMMAND_RANGE(33247, 33249, OnOpenSample)
    ON_COMMAND(32774, OnSaveProject)
    ON_UPDATE_COMMAND_UI(32774, OnUpdateNeedsStartPicture)
    ON_COMMAND(32775, OnSaveProjectAs)
    ON_UPDATE_COMMAND_UI(32775, OnUpdateNeedsStartPicture)
    ON_COMMAND(33141, OnImportStartImage)
    ON_UPDATE_COMMAND_UI(33141, OnUpdateImportStartImage)
    ON_COMMAND(33144, OnImportEndImage)
    ON_UPDATE_COMMAND_UI(33144, OnUpdateImportEndImage)
    ON_COMMAND(32888, OnExportCurrentFrame)
    ON_UPDATE_COMMAND_UI(32888, OnUpdateExportCurrentFrame)
    ON_COMMAND_RANGE(33089, 33091, OnViewMode)
    ON_UPDATE_COMMAND_UI_RANGE(33089, 33091, OnUpdateViewMode)
    ON_COMMAND_RANGE(33240, 33242, OnSequenceType)
    ON_UPDATE_COMMAND_UI_RANGE(33240, 33242, OnUpdateSequenceType)
    ON_COMMAND(33235, OnPlayAndReturn)
    ON_UPDATE_COMMAND_UI(33235, OnUpdatePlayAndReturn)
    ON_COMMAND(32886, OnAddSequence)
    ON_UPDATE_COMMAND_UI(32886, OnUpdateAddSequence)
    ON_COMMAND(33253, OnInsertSequence)
    ON_UPDATE_COMMAND_UI(33253, OnUpdateAddSequence)
    ON_COMMAND(32889, OnDeleteSequence)
    ON_UPDATE_COMMAND_UI(32889, OnUpdateDeleteSequence)
    ON_COMMAND(32917, OnNextSequence)
    ON_UPDATE_COMMAND_UI(32917, OnUpdateNextSequence)
    ON_COMMAND(32918, OnPreviousSequence)
    ON_UPDATE_COMMAND_UI(32918, OnUpdatePreviousSequence)
    ON_COMMAND(32790, OnSizeSameAsStart)
    ON_UPDATE_COMMAND_UI(32790, OnUpdateSizeSameAsStart)
    ON_COMMAND(32791, OnSizeSameAsEnd)
    ON_UPDATE_COMMAND_UI(32791, OnUpdateSizeSameAsEnd)
    ON_COMMAND(32794, OnSizeAverage)
    ON_UPDATE_COMMAND_UI(32794, OnUpdateSizeAverage)
    ON_COMMAND_RANGE(33025, 33031, OnSizePreset)
    ON_UPDATE_COMMAND_UI_RANGE(33025, 33031, OnUpdateSizePreset)
    ON_COMMAND(33229, OnFitToPreview)
    ON_UPDATE_COMMAND_UI(33229, OnUpdateNeedsStartPicture)
    ON_COMMAND(32792, OnCustomSize)
    ON_UPDATE_COMMAND_UI(32792, OnUpdateCustomSize)
    ON_COMMAND(32801, OnChangeCustomSize)
    ON_COMMAND(32986, OnPlayAnimation)
    ON_UPDATE_COMMAND_UI(32986, OnUpdatePlayAnimation)
    ON_COMMAND(33158, OnFirstFrame)
    ON_UPDATE_COMMAND_UI(33158, OnUpdateBackwardFrame)
    ON_COMMAND(33159, OnLastFrame)
    ON_UPDATE_COMMAND_UI(33159, OnUpdateForwardFrame)
    ON_COMMAND(32982, OnNextFrame)
    ON_UPDATE_COMMAND_UI(32982, OnUpdateForwardFrame)
    ON_COMMAND(32983, OnPreviousFrame)
    ON_UPDATE_COMMAND_UI(32983, OnUpdateBackwardFrame)
    ON_COMMAND(32977, OnAutoReturn)
    ON_UPDATE_COMMAND_UI(32977, OnUpdateAutoReturn)
    ON_COMMAND(32978, OnAutoReplay)
    ON_UPDATE_COMMAND_UI(32978, OnUpdateAutoReplay)
    ON_COMMAND(32981, OnPlayAll)
    ON_UPDATE_COMMAND_UI(32981, OnUpdatePlayAll)
    ON_COMMAND(32992, OnEnableOverlay)
    ON_UPDATE_COMMAND_UI(32992, OnUpdateEnableOverlay)
    ON_COMMAND(32807, OnPreferences)
    ON_COMMAND(32867, OnSwapImages)
    ON_UPDATE_COMMAND_UI(32867, OnUpdateSwapImages)
    ON_COMMAND(33228, OnEditDots)
    ON_UPDATE_COMMAND_UI(33228, OnUpdateEditDots)
    ON_COMMAND(33227, OnEditPortions)
    ON_UPDATE_COMMAND_UI(33227, OnUpdateEditPortions)
    ON_COMMAND(33251, OnEndPortionAsStart)
    ON_UPDATE_COMMAND_UI(33251, OnUpdateNeedsSequence)
    ON_COMMAND(32789, OnDeleteAllDots)
    ON_UPDATE_COMMAND_UI(32789, OnUpdateDeleteAllDots)
    ON_COMMAND(33224, OnShowTriangles)
    ON_UPDATE_COMMAND_UI(33224, OnUpdateShowTriangles)
    ON_COMMAND_RANGE(32913, 32913, OnHelpTopic)
    ON_COMMAND_RANGE(33232, 33232, OnHelpTopic)
    ON_COMMAND_RANGE(33216, 33217, OnHelpTopic)
    // Export animation, print, overlay and the two image toolboxes: one rule for the five.
    ON_UPDATE_COMMAND_UI(32873, OnUpdateDialogCommand)
    ON_UPDATE_COMMAND_UI(57607, OnUpdateDialogCommand)
    ON_UPDATE_COMMAND_UI(32990, OnUpdateDialogCommand)
    ON_UPDATE_COMMAND_UI(33221, OnUpdateDialogCommand)
    ON_UPDATE_COMMAND_UI(33222, OnUpdateDialogCommand)
    // Export Animation and Print.
    ON_COMMAND(kExportAnimationCommand, OnExportAnimation)
    ON_COMMAND(kPrintCommand, OnFilePrint)
    // Edit Overlay.
    ON_COMMAND(32990, OnEditOverlay)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_pControlWindow(nullptr), m_bFirstTickDone(0), m_nBlinkCount(0), m_bDragging(0), m_nBlinkTimer(0),
      m_bNoticePending(0)
{
    // Starts from null so that the destructor's delete does nothing when creation fails before the
    // buffer is made.
    if (CEditorApp* app = GetEditorApp())
        app->m_pScreenBackBuffer = nullptr;
}

// The buffer hangs on the application object, but this class allocates and frees it. The frame
// pointer and the two hooks are cleared only if they still refer to this frame or its functions,
// so a value set by someone else since then survives.
CMainFrame::~CMainFrame()
{
    CEditorApp* app = GetEditorApp();
    if (app)
    {
        delete app->m_pScreenBackBuffer;
        app->m_pScreenBackBuffer = nullptr;
        if (app->m_pMainFrame == this)
            app->m_pMainFrame = nullptr;
    }
    if (g_pfnPreviewFrameImage == &CMainFrame::PreviewFrameImage)
        g_pfnPreviewFrameImage = nullptr;
    if (g_engineHost.pfnShowNoOpenGLNotice == &CMainFrame::RequestNotice)
        g_engineHost.pfnShowNoOpenGLNotice = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // The class is registered without a background brush, which fits OnEraseBkgnd below. The
    // frame's icon is put into the class later, in OnCreate, once a window handle exists.
    cs.lpszClass = AfxRegisterWndClass(0);
    return cs.lpszClass != NULL;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnUpdateFrameTitle(BOOL)
{
    // The title is the frame's own (UpdateTitle); the framework must not replace it.
}

// Static because it is called through a plain function pointer, without an object. Each missing
// link on the way to the player gives null, so the caller must be ready for no image.
CDib24* CMainFrame::PreviewFrameImage()
{
    CMainFrame* frame = TheFrame();
    CMView* view = frame ? frame->AnimationView() : nullptr;
    return view ? view->m_Player.GetFrameImage() : nullptr;
}

// Many paints may report the missing OpenGL before the message is handled. The pending flag folds
// them into one posted message, and without a window the request is dropped.
void CMainFrame::RequestNotice()
{
    CMainFrame* frame = TheFrame();
    if (!frame || !frame->m_hWnd || frame->m_bNoticePending)
        return;
    frame->m_bNoticePending = 1;
    ::PostMessageA(frame->m_hWnd, kShowNoticeMessage, 0, 0);
}

LRESULT CMainFrame::OnShowNotice(WPARAM, LPARAM)
{
    // Cleared before the dialog opens, not after it. A request that arrives while the dialog runs
    // its own message loop is therefore posted as a new message.
    m_bNoticePending = 0;
    RunOpenGLNotice();
    return 0;
}

void CMainFrame::RunOpenGLNotice()
{
    CRenderingSpeed dialog;
    dialog.DoModal();
}

// Answers false only when the toolbar itself cannot be created, which makes OnCreate fail. The
// combos are less strict: the second is inserted only after the first, and they are filled only
// when both are in place, but the toolbar is kept either way.
bool CMainFrame::BuildToolBar()
{
    if (!ToolBarCombo::CreateToolBar(m_wndToolBar, this, kToolBarId, kToolBarResource, 1))
        return false;
    ToolBarCombo::AppendSeparator(m_wndToolBar);
    if (ToolBarCombo::Insert(m_wndToolBar, m_cbFrames, kFramesId, kFramesWidth) &&
        ToolBarCombo::Insert(m_wndToolBar, m_cbMiddleHold, kMiddleHoldId, kMiddleHoldWidth))
        FillMainCombos();
    // The button is hidden and the setting switched off together, so the triangles do not start
    // out visible with no button to turn them off.
    m_wndToolBar.GetToolBarCtrl().HideButton(kShowTriangles);
    if (CEditorApp* app = GetEditorApp())
        app->m_bShowTriangles = 0;
    return true;
}

void CMainFrame::SetMenuImages()
{
    // Commands without a toolbar button take a picture of their own.
    static const struct { UINT command; UINT bitmap; } kPictures[] = {
        {33141, 276}, {33144, 276}, {57664, 233}, {32986, 266}, {33158, 269}, {33159, 267}, {32982, 270},
        {32983, 271}, {32977, 273}, {32978, 272}, {32981, 274}, {32992, 275}, {33221, 258}, {33222, 258}};
    // Without the attachment the menus simply stay without pictures; start-up goes on.
    if (!m_MenuManager.AttachFrameWnd(this))
        return;
    m_MenuManager.AutoSetMenuImages();
    // The table pairs a command with a bitmap resource, and two commands may share one: 33141 and
    // 33144 both show 276. A command added here needs its bitmap in the resources too.
    for (const auto& picture : kPictures)
        m_MenuManager.SetMenuBitmap(picture.command, MAKEINTRESOURCEA(picture.bitmap));
}

void CMainFrame::FillMainCombos()
{
    ToolBarCombo::Fill(m_cbFrames, ToolBarCombo::Frames, kFramesMessage);
    m_cbFrames.SetCurSel(kInitialFramesItem);
    ToolBarCombo::Fill(m_cbMiddleHold, ToolBarCombo::Hold, kMiddleHoldMessage);
    m_cbMiddleHold.SetCurSel(kInitialHoldItem);
}

// The order matters. The frame registers itself first, since the callbacks look it up through the
// application. Toolbar and control window must both exist before PositionControlWindow can place
// anything, and the document is reset before a project is read into it. An answer of -1 makes
// Windows give up the window.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CEditorApp* app = GetEditorApp();
    if (!app)
        return -1;
    app->m_pMainFrame = this;
    SetClassLongPtrA(m_hWnd, GCLP_HICON,
                     (LONG_PTR)LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFrameResource)));
    // A screen size already known to the application wins; zero or less falls back to the primary
    // screen as Windows reports it.
    int width = app->m_nScreenWidth > 0 ? app->m_nScreenWidth : GetSystemMetrics(SM_CXSCREEN);
    int height = app->m_nScreenHeight > 0 ? app->m_nScreenHeight : GetSystemMetrics(SM_CYSCREEN);
    CDib24* buffer = new CDib24(width, height);
    if (!buffer->m_pBits)
    {
        delete buffer;
        return -1;
    }
    // From here on the buffer belongs to the application object and the destructor frees it, also
    // when the toolbar fails just below. The earlier failure has to delete it by hand because it
    // was not yet stored.
    app->m_pScreenBackBuffer = buffer;
    if (!BuildToolBar())
        return -1;

    SetMenuImages();
    g_pfnPreviewFrameImage = &CMainFrame::PreviewFrameImage;
    g_engineHost.pfnShowNoOpenGLNotice = &CMainFrame::RequestNotice;

    m_pControlWindow = new CControlWindow;
    if (m_pControlWindow->Create(NULL, "Morph Control", WS_CHILD | WS_CLIPCHILDREN, CRect(10, 10, 100, 100), this, 0))
        m_pControlWindow->ShowWindow(SW_SHOW);
    if (CMView* view = AnimationView())
        view->StartTimer();
    PositionControlWindow();
    UpdateWindow();

    app->ResetDocument(0);
    LoadFirstProject();
    DrawMenuBar();
    UpdateTitle();
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
    // Runs before the first timer tick, so the player's images are not invalidated here; that part
    // of UpdateAll waits for m_bFirstTickDone.
    UpdateAll(true);
    m_nBlinkCount = 0;
    m_nBlinkTimer = SetTimer(BlinkTimerId, BlinkPeriod, NULL);
    return 0;
}

// Takes the whole command line as one file name and drops the quotes, so a path with spaces stays
// in one piece: "C:\my cat.vqf" in quotes gives C:\my cat.vqf. A line that is empty, exactly -r or
// nothing but quotes names no project and gives false.
bool CMainFrame::CommandLineProject(const char* commandLine, char* path, int size)
{
    if (!commandLine || !commandLine[0] || strcmp(commandLine, "-r") == 0 || size <= 0)
        return false;
    int n = 0;
    for (const char* p = commandLine; *p; ++p)
    {
        if (*p == '"')
            continue;
        // Keeps one place for the closing zero: with a size of 260, the 260th character is
        // refused, and 259 is the longest name that passes.
        if (n + 1 >= size)
            return false;  // too long to name a file: refused like an unopenable one
        path[n++] = *p;
    }
    path[n] = 0;
    return n > 0;
}

// A file on the command line takes precedence over the project of the last session. A bare -r
// counts as no file, so the last project may still be loaded if that setting is on. OnCreate has
// already made sure that the application object exists.
void CMainFrame::LoadFirstProject()
{
    CEditorApp* app = GetEditorApp();
    char path[MAX_PATH];
    const char* commandLine = app->m_lpCmdLine;
    if (commandLine && commandLine[0] && strcmp(commandLine, "-r") != 0)
    {
        if (CommandLineProject(commandLine, path, MAX_PATH))
            app->m_ProjectFile.ReadProject(path);
        else
            app->m_ProjectFile.ReadProject("");
    }
    else if (app->m_bLoadLast && app->m_Doc.m_sProjectPath[0])
    {
        // The reader gets a copy, not the document's own path field, since reading a project works
        // on that same document.
        lstrcpynA(path, app->m_Doc.m_sProjectPath, MAX_PATH);
        app->m_ProjectFile.ReadProject(path);
    }
}

// This getter and the next two walk from the control window through a pane frame to its view and
// answer null at the first missing link. That happens during start-up and again once OnDestroy has
// deleted the control window.
CIView* CMainFrame::StartView() const
{
    return m_pControlWindow && m_pControlWindow->m_pSrcFrame ? m_pControlWindow->m_pSrcFrame->m_pView : nullptr;
}

CIView* CMainFrame::EndView() const
{
    return m_pControlWindow && m_pControlWindow->m_pDstFrame ? m_pControlWindow->m_pDstFrame->m_pView : nullptr;
}

CMView* CMainFrame::AnimationView() const
{
    return m_pControlWindow && m_pControlWindow->m_pPlayFrame ? m_pControlWindow->m_pPlayFrame->m_pView : nullptr;
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    PositionControlWindow();
}

void CMainFrame::OnMove(int x, int y)
{
    CFrameWnd::OnMove(x, y);
    if (CMView* view = AnimationView())
        view->Invalidate(FALSE);
}

BOOL CMainFrame::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is dealt with, so nothing is painted under the panes
    // before they draw themselves.
    return TRUE;
}

void CMainFrame::PositionControlWindow()
{
    // Size messages can arrive while the frame is still being created. Until both windows exist
    // there is nothing to place, and OnCreate makes the call again itself.
    if (!m_wndToolBar.m_hWnd || !m_pControlWindow || !m_pControlWindow->m_hWnd)
        return;
    CPaneFrame::PlaceBelow(m_hWnd, m_wndToolBar.m_hWnd, m_pControlWindow->m_hWnd);
    // Before the first timer tick the panes are left alone; that tick then asks the animation view
    // to paint.
    if (m_bFirstTickDone)
    {
        CWnd* views[3] = {EndView(), StartView(), AnimationView()};
        for (CWnd* view : views)
            if (view)
                view->Invalidate(FALSE);
    }
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == BlinkTimerId)
    {
        // The first tick marks the end of start-up. From then on PositionControlWindow repaints
        // the panes and UpdateAll invalidates the player's images.
        if (!m_bFirstTickDone)
        {
            m_bFirstTickDone = 1;
            if (CMView* view = AnimationView())
                view->Invalidate(FALSE);
        }
        CEditorApp* app = GetEditorApp();
        if (app && app->m_Doc.GetCurrentSequence() && !m_bDragging)
        {
            // The lowest bit of the count gives the blink phase: 1 is on, 2 is off, 3 is on again.
            // Both panes get the same phase, so their dots blink together. During a drag the count
            // stands still and the dots keep their last state.
            ++m_nBlinkCount;
            bool on = (m_nBlinkCount & 1) != 0;
            if (CIView* view = StartView())
                view->BlinkSelectedDot(on);
            if (CIView* view = EndView())
                view->BlinkSelectedDot(on);
        }
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnClose()
{
    // Returning without the base call keeps the window open, with the blink timer still running.
    // The timer is stopped only once closing is certain.
    if (!AskSaveChanges())
        return;
    KillTimer(m_nBlinkTimer);
    CFrameWnd::OnClose();
}

// The control window goes first, while its parent still exists, and the pointer is cleared so that
// the view getters answer null afterwards. The frame's own handle remains valid throughout this
// message, so the placement can still be read after the base call.
void CMainFrame::OnDestroy()
{
    if (m_pControlWindow)
    {
        if (m_pControlWindow->m_hWnd)
            m_pControlWindow->DestroyWindow();
        delete m_pControlWindow;
        m_pControlWindow = nullptr;
    }
    CFrameWnd::OnDestroy();
    CEditorApp* app = GetEditorApp();
    WINDOWPLACEMENT placement;
    memset(&placement, 0, sizeof(placement));
    placement.length = sizeof(placement);
    if (app && ::GetWindowPlacement(m_hWnd, &placement))
    {
        // This is the restored rectangle even when the window is maximized, so the next start can
        // return to it. Edges at 100 and 900 are kept as left 100 and width 800; the maximized
        // state is kept apart.
        const RECT& r = placement.rcNormalPosition;
        app->m_nFrameLeft = r.left;
        app->m_nFrameTop = r.top;
        app->m_nFrameWidth = r.right - r.left;
        app->m_nFrameHeight = r.bottom - r.top;
        app->m_bMaximized = placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0;
    }
}

void CMainFrame::LocalizeMenuBar()
{
    CEditorApp* app = GetEditorApp();
    HMENU menu = ::GetMenu(m_hWnd);
    if (app && menu)
        app->LocalizeMenu(menu, 0);
    // Windows does not repaint a menu bar by itself when its items change.
    DrawMenuBar();
}

void CMainFrame::UpdateTitle()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    char title[TitleLength];
    if (app->m_Doc.m_bProjectFromFile)
        snprintf(title, sizeof(title), "Velquandrix - %s", app->m_Doc.m_szProjectFile);
    else
        snprintf(title, sizeof(title), "Velquandrix - %s",
                 app->m_pLanguage ? app->m_pLanguage->GetMessageText(kUntitledMessage) : "");
    SetWindowText(title);
}

void CMainFrame::SelectFrames()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = app ? app->m_Doc.GetCurrentSequence() : nullptr;
    // With no current sequence the combo keeps what it shows. SelectMiddleHold follows the same
    // rule.
    if (seq)
        ToolBarCombo::ShowValue(m_cbFrames, ToolBarCombo::Frames, kFramesMessage, seq->m_nFrames);
}

void CMainFrame::SelectMiddleHold()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = app ? app->m_Doc.GetCurrentSequence() : nullptr;
    if (seq)
        ToolBarCombo::ShowValue(m_cbMiddleHold, ToolBarCombo::Hold, kMiddleHoldMessage, seq->m_nHoldMiddle);
}

// Brings everything on screen in line with the document. With reset set it also goes back to the
// first sequence, stops and rewinds the player and fits the image panes. Without it, the sequence,
// the play position and the user's zoom are kept.
void CMainFrame::UpdateAll(bool reset)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    MorphDocument& doc = app->m_Doc;
    m_bDragging = 0;
    CMView* animation = AnimationView();
    CIView* start = StartView();
    CIView* end = EndView();
    if (reset)
    {
        doc.m_nCurrentSequence = 0;
        if (animation)
        {
            animation->ResetScroll();
            CAnimPlayer& player = animation->m_Player;
            player.m_bPlaying = 0;
            player.m_bReverse = 0;
            // A reset also ends a play-and-return pass under way.
            player.Rewind(0);
            player.ClearPasses();
            player.m_nSequence = 0;
            player.m_nFrame = 0;
            player.m_nHold = 0;
            Sequence* first = doc.GetSequence(0);
            // In view mode 0 the preview starts halfway through the morph: 30 frames give frame
            // 15. In the other modes, or without a sequence, it stays at frame 0.
            if (m_pControlWindow && m_pControlWindow->m_nViewMode == 0 && first)
                player.m_nFrame = first->m_nFrames / 2;
        }
        FitImageViews();
    }
    if (m_pControlWindow)
    {
        if (m_pControlWindow->m_pPlayFrame)
        {
            m_pControlWindow->m_pPlayFrame->SetTickCount();
            m_pControlWindow->m_pPlayFrame->SelectRate();
        }
        if (m_pControlWindow->m_pSrcFrame)
            m_pControlWindow->m_pSrcFrame->SelectHold();
        if (m_pControlWindow->m_pDstFrame)
            m_pControlWindow->m_pDstFrame->SelectHold();
    }
    SelectFrames();
    SelectMiddleHold();
    // The triangles are rebuilt before the player's images are invalidated and the panes
    // repainted, so the next drawing works with the new mesh.
    if (Sequence* seq = doc.GetCurrentSequence())
        seq->Retriangulate();
    if (animation && m_bFirstTickDone && doc.GetStartImage(doc.m_nCurrentSequence))
    {
        animation->m_Player.InvalidateStartImage();
        animation->m_Player.InvalidateEndImage();
        animation->m_Player.InvalidateOverlay();
    }
    CWnd* views[3] = {animation, start, end};
    for (CWnd* view : views)
        if (view)
            view->Invalidate(FALSE);
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
}

void CMainFrame::FitImageViews()
{
    CIView* views[2] = {StartView(), EndView()};
    for (CIView* view : views)
    {
        if (view)
        {
            // The view is reset before the zoom is fitted, so that the fit starts from a clean
            // state and is not undone by the reset.
            view->ResetView();
            view->FitZoom();
        }
    }
}

// Answers whether the caller may go on, not whether something was saved. An unchanged document,
// one without a start picture and the answer No all give true. False comes from a save that failed
// or a file dialog that was cancelled, and then the close or open is dropped.
bool CMainFrame::AskSaveChanges()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return true;
    if (CMView* view = AnimationView())
        view->Stop();
    MorphDocument& doc = app->m_Doc;
    if (!doc.m_bModified || !doc.GetStartImage(doc.m_nCurrentSequence))
        return true;
    if (app->ShowMessage(kSaveQuestionText, kSaveQuestionTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    return SaveProject();
}

bool CMainFrame::SaveProject()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return false;
    MorphDocument& doc = app->m_Doc;
    // A project that did not come from a file has no name to write to, so the user is asked for
    // one.
    if (!doc.m_bProjectFromFile || !doc.m_szProjectFile[0])
        return SaveProjectAs();
    // The flag is cleared only when the project really reached the file.
    if (!app->m_ProjectFile.SaveProject(doc.m_szProjectFile))
        return false;
    doc.m_bModified = 0;
    return true;
}

bool CMainFrame::SaveProjectAs()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return false;
    if (CMView* view = AnimationView())
        view->Stop();
    MorphDocument& doc = app->m_Doc;
    char file[MAX_PATH];
    file[0] = 0;
    if (doc.m_bProjectFromFile && doc.m_szProjectFile[0])
        lstrcpynA(file, doc.m_szProjectFile, MAX_PATH);
    else
    {
        CPicture* start = doc.GetStartImage(doc.m_nCurrentSequence);
        CPicture* end = doc.GetEndImage(doc.m_nCurrentSequence);
        char startTitle[MAX_PATH] = "";
        char endTitle[MAX_PATH] = "";
        if (start)
            FileTitle(start, startTitle, sizeof(startTitle));
        if (end)
            FileTitle(end, endTitle, sizeof(endTitle));
        // Suggests a name from the pictures: cat and dog give cat_dog. With no end picture, or the
        // same one at both ends, the start name alone is used, so cat does not become cat_cat.
        if (!end || start == end)
            lstrcpynA(file, startTitle, MAX_PATH);
        else
            snprintf(file, sizeof(file), "%s_%s", startTitle, endTitle);
    }
    LanguageText* table = app->m_pLanguage;
    char filter[300];
    int n = snprintf(filter, sizeof(filter) - 8, "%s *.vqf", table ? table->GetMessageText(kSaveAsFilterMessage) : "");
    if (n < 0 || n > (int)sizeof(filter) - 8)
        n = (int)sizeof(filter) - 8;
    // The dialog wants pairs of zero-terminated strings with one more zero at the end of the list.
    // These eight bytes close the display text, add the pattern and end the list. The buffer keeps
    // eight bytes free for them: n is at most 292, and 292 + 8 fills the 300.
    memcpy(filter + n, "\0*.VQF\0\0", 8);
    // The dialog structure holds bare pointers to this string, the filter and the file buffer, so
    // all three must live until the dialog has closed.
    CString folder = app->m_sLastProjectFolder;
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = table ? table->GetMessageText(kSaveAsTitleMessage) : "";
    ofn.lpstrDefExt = "VQF";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!UiCommonDialog(UiFileSave, &ofn))
        return false;
    app->m_sLastProjectFolder = file;
    if (!app->m_ProjectFile.SaveProject(file))
        return false;
    // Name and flags change only after a successful write. A cancelled dialog or a failed save
    // leaves the document tied to its former file and still marked as changed.
    lstrcpynA(doc.m_szProjectFile, file, MaxPathLength);
    doc.m_bProjectFromFile = 1;
    doc.m_bModified = 0;
    UpdateTitle();
    return true;
}

void CMainFrame::SetAnimationSize(int width, int height)
{
    CEditorApp* app = GetEditorApp();
    // A size below 1 in either direction is ignored, and the document keeps its former size and
    // its modified flag.
    if (!app || width < 1 || height < 1)
        return;
    app->m_Doc.m_nWidth = width;
    app->m_Doc.m_nHeight = height;
    app->m_Doc.m_bModified = 1;
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
    if (CMView* view = AnimationView())
    {
        // A scroll position chosen for the old size may lie outside the new one, so it is reset
        // before the repaint.
        view->ResetScroll();
        view->Invalidate(FALSE);
    }
}

void CMainFrame::OpenProject(const char* path)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !AskSaveChanges())
        return;
    // Set before UpdateAll(true) below, which looks at the view mode when it picks the frame to
    // start on. Nothing is touched until the user has agreed to give up the open project.
    if (m_pControlWindow)
        m_pControlWindow->SetViewMode(0);
    HCURSOR old = ::SetCursor(::LoadCursorA(NULL, IDC_WAIT));
    const bool read = app->m_ProjectFile.ReadProject(path);
    ::SetCursor(old);
    // A refused file leaves the open project, and whether it needs saving, alone.
    if (read)
        app->m_Doc.m_bModified = 0;
    UpdateAll(true);
    UpdateTitle();
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
}

// Sorts a path by its extension: .vqf opens a project and replaces the current one, and another
// extension is tried as a picture for the start or end of the current sequence. Paths of MAX_PATH
// characters or more are ignored.
void CMainFrame::OpenFile(const char* path)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !path)
        return;
    if (CMView* view = AnimationView())
        view->Stop();
    if (strlen(path) >= MAX_PATH)
        return;
    if (HasExtension(path, ".vqf"))
    {
        OpenProject(path);
        return;
    }
    MorphDocument& doc = app->m_Doc;
    int mode = m_pControlWindow ? m_pControlWindow->m_nViewMode : 0;
    Sequence* seq = doc.GetCurrentSequence();
    if (seq && mode != 2)
    {
        // A start picture brings its size along, so it is taken in only when the project
        // holds both; a picture not taken in leaves the project as it was.
        bool imported;
        if (app->m_bImportToStart)
        {
            imported = seq->ImportStartImageFile(path, PictureAnimationSize);
            // Fetched after the import, because the import may put another picture in the start
            // place. Its size becomes the animation size, so a 640 by 480 picture gives a 640 by
            // 480 animation.
            CPicture* start = doc.GetStartImage(doc.m_nCurrentSequence);
            if (imported && start)
                SetAnimationSize(start->m_nWidth, start->m_nHeight);
        }
        else
            imported = seq->ImportEndImageFile(path);
        if (!imported)
            return;
    }
    doc.m_bModified = 1;
    UpdateAll(true);
    if (CIView* view = StartView())
        view->Invalidate(FALSE);
    if (CIView* view = EndView())
        view->Invalidate(FALSE);
}

BOOL CMainFrame::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    HWND combos[2] = {m_cbFrames.m_hWnd, m_cbMiddleHold.m_hWnd};
    UINT ids[2] = {kFramesId, kMiddleHoldId};
    // FALSE tells the framework that the request was not answered here, so its own tooltip
    // handling can take over.
    if (!ToolTipText::Answer(pNMHDR, combos, ids, 2))
        return FALSE;
    *pResult = 0;
    return TRUE;
}

void CMainFrame::OnFramesChange()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = app ? app->m_Doc.GetCurrentSequence() : nullptr;
    int value = ToolBarCombo::SelectedValue(m_cbFrames);
    // A negative value means that the combo has no usable selection; the sequence then stays as it
    // is and the document is not marked as changed.
    if (!seq || value < 0)
        return;
    if (CMView* view = AnimationView())
    {
        // The old position may not exist in the new length, such as frame 40 after a change from
        // 50 to 20 frames, so the player returns to the start before the count is stored. Tick
        // marks and position follow once the sequence holds the new count.
        view->m_Player.m_nFrame = 0;
        view->m_Player.m_bReverse = 0;
        view->m_Player.m_nHold = 0;
    }
    seq->m_nFrames = value;
    if (m_pControlWindow && m_pControlWindow->m_pPlayFrame)
    {
        m_pControlWindow->m_pPlayFrame->SetTickCount();
        m_pControlWindow->m_pPlayFrame->UpdatePosition();
    }
    app->m_Doc.m_bModified = 1;
}

void CMainFrame::OnMiddleHoldChange()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = app ? app->m_Doc.GetCurrentSequence() : nullptr;
    int value = ToolBarCombo::SelectedValue(m_cbMiddleHold);
    if (!seq || value < 0)
        return;
    seq->m_nHoldMiddle = value;
    app->m_Doc.m_bModified = 1;
}

void CMainFrame::OnHomePage()
{
    CAboutDlg::VisitHomePage(m_hWnd);
}

// Export Animation and Print.

void CMainFrame::OnExportAnimation()
{
    if (CMView* view = AnimationView())
        view->Stop();
    CDlgSave dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnFilePrint()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    CDlgPrint dialog(this);
    // Asked before any rendering starts, so a system without a printer gets a message and the
    // player is left untouched.
    if (!app->GetDefaultPrinter())
    {
        app->ShowMessage(kNoPrinterText, kNoPrinterTitle, MB_ICONEXCLAMATION);
        return;
    }
    if (CMView* view = AnimationView())
    {
        CAnimPlayer& player = view->m_Player;
        // The renderer is brought to the animation size and the current frame drawn before its
        // image is fetched, so the print does not depend on the size of the pane. The dialog is
        // modal and works with the player's image, so offscreen rendering ends only after it has
        // closed.
        player.BeginOffscreenRendering();
        ExportFrameDriver::SizeRendererToAnimation(player, app->m_Doc.m_nWidth, app->m_Doc.m_nHeight);
        player.RenderCurrentFrame();
        dialog.m_pImage = player.GetFrameImage();
        dialog.DoModal();
        player.EndOffscreenRendering();
    }
    app->FreePrinterDC();
}

// ---------------------------------------------------------------------------
// Image toolbox

void CMainFrame::RunImageToolBox(bool start)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    MorphDocument& doc = app->m_Doc;
    const int current = doc.m_nCurrentSequence;
    Sequence* seq = doc.GetCurrentSequence();
    CPicture* startPicture = doc.GetStartImage(current);
    CPicture* endPicture = doc.GetDistinctEndImage(current);
    CPicture* picture = start ? startPicture : endPicture;
    if (!seq || !picture)
        return;
    CMView* animation = AnimationView();
    if (animation)
        animation->Stop();

    CDlgToolBox dialog(this);
    dialog.m_bStartImage = start ? 1 : 0;
    dialog.m_pDocPicture = picture;
    dialog.m_pOtherImage = start ? endPicture : startPicture;
    if (dialog.DoModal() == IDOK && dialog.m_nResultImage != -1)
    {
        const int result = dialog.m_nResultImage;
        int replaced;
        if (start)
        {
            replaced = seq->m_nStartImage;
            // A warping or panning sequence, or one that uses one picture for both ends, must keep
            // both indices equal. With start and end at 3 and a result of 5, both become 5;
            // setting only the start would leave the end on the picture about to be released.
            const bool both = seq->m_nType == SequenceWarping || seq->m_nType == SequencePanning
                              || seq->m_nEndImage == seq->m_nStartImage;
            seq->m_nStartImage = result;
            if (both)
                seq->m_nEndImage = result;
        }
        else
        {
            replaced = seq->m_nEndImage;
            seq->m_nEndImage = result;
        }
        // Kept when another sequence or the overlay still uses it.
        app->DeleteImage(replaced);
    }
    CWnd* views[3] = {animation, StartView(), EndView()};
    for (CWnd* view : views)
        if (view)
            view->Invalidate(FALSE);
    // The pane now shows another picture, with its own name and size.
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
    if (animation)
    {
        if (start)
            animation->m_Player.InvalidateStartImage();
        else
            animation->m_Player.InvalidateEndImage();
    }
}

void CMainFrame::OnStartImageToolBox()
{
    RunImageToolBox(true);
}

void CMainFrame::OnEndImageToolBox()
{
    RunImageToolBox(false);
}

// ---------------------------------------------------------------------------
// Overlay

void CMainFrame::OnEditOverlay()
{
    // Playback is stopped before the dialog opens. The animation is repainted afterwards whatever
    // the dialog answers, so a cancelled edit also ends with a fresh picture.
    StopPlayback();
    CDlgOverlay dialog(this);
    dialog.DoModal();
    if (CMView* animation = AnimationView())
        animation->Invalidate(FALSE);
}
