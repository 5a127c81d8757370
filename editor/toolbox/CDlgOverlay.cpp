/*
 * Runs the overlay dialog on the document's own settings, with a saved copy for Cancel.
 * OnInitDialog saves the settings and the overlay flag, turns the overlay on, starts offscreen
 * rendering and then builds the preview and the sheet of pages. OverlayChanged makes the player
 * rebuild its canvas and repaints the preview. OnOK and OnCancel both restore the flag through
 * StoreState and end the offscreen rendering; OnOK also deletes the queued images, while OnCancel
 * copies the saved settings back.
 */
#include "editor/toolbox/CDlgOverlay.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/export/DialogTexts.h"
#include "editor/toolbox/CSheetBGR.h"
#include "editor/toolbox/CSheetFGR.h"
#include "editor/toolbox/CSheetFrame.h"
#include "editor/toolbox/CToolBoxPropSheet.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "engine/CAnimPlayer.h"
#include "framework/CPropertySheet.h"
#include "framework/CTabCtrl.h"

#include <string.h>

namespace
{
const int kDialogTexts = 14;
const int kCaptionOk = 0;
const int kCaptionCancel = 1;
const int kCaptionHelp = 3;
const UINT kHelp = 1156;
const UINT kPreviewPlaceholder = 3;
const UINT kSheetPlaceholder = 1050;

// Item 0 is the dialog's title; the tab captions follow from item 1.
const char* DialogText(int item)
{
    return DialogTexts::Text(kDialogTexts, item);
}

// A dialog control's rectangle in the dialog's client coordinates (empty without it).
RECT ControlRect(HWND dialog, UINT id)
{
    RECT rc = {0, 0, 0, 0};
    if (HWND control = ::GetDlgItem(dialog, id))
    {
        ::GetWindowRect(control, &rc);
        ::MapWindowPoints(nullptr, dialog, (POINT*)&rc, 2);
    }
    return rc;
}
}

BEGIN_MESSAGE_MAP(CDlgOverlay, CDialog)
    ON_BN_CLICKED(kHelp, OnHelp)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CDlgOverlay::CDlgOverlay(CWnd* pParent)
    : CDialog(IDD, pParent), m_pSheet(nullptr), m_bOverlayShown(0), m_nPreviewWidth(0), m_nPreviewHeight(0),
      m_pForegroundPage(nullptr), m_pBackgroundPage(nullptr), m_pFramePage(nullptr), m_nDeleteQueue(0)
{
    memset(&m_SavedSettings, 0, sizeof(m_SavedSettings));
    memset(m_DeleteQueue, 0, sizeof(m_DeleteQueue));
    m_nIDHelpButton = kHelp;
}

CDlgOverlay::~CDlgOverlay()
{
    // Drags end while the preview still exists, and the sheet's window goes before the page
    // objects that it shows are deleted.
    m_Preview.EndDrags();
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->DestroyWindow();
    delete m_pForegroundPage;
    delete m_pBackgroundPage;
    delete m_pFramePage;
    delete m_pSheet;
}

// Null while the application, its main frame or the view is absent, so callers test the result.
CAnimPlayer* CDlgOverlay::Player()
{
    CEditorApp* app = GetEditorApp();
    CMView* view = app && app->m_pMainFrame ? app->m_pMainFrame->AnimationView() : nullptr;
    return view ? &view->m_Player : nullptr;
}

OverlaySettings* CDlgOverlay::Settings()
{
    CEditorApp* app = GetEditorApp();
    return app ? &app->m_Doc.Overlay() : nullptr;
}

BOOL CDlgOverlay::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTexts();
    CEditorApp* app = GetEditorApp();
    CAnimPlayer* player = Player();
    if (app && app->m_pMainFrame)
    {
        if (CMView* view = app->m_pMainFrame->AnimationView())
            view->Invalidate(FALSE);
    }
    if (app)
    {
        // A byte copy, so OverlaySettings must stay plain data. It is taken before the pages
        // exist, so it holds the state before the first edit.
        memcpy(&m_SavedSettings, &app->m_Doc.Overlay(), sizeof(m_SavedSettings));
        m_bOverlayShown = app->m_Doc.m_bOverlay;
        // The overlay stays on while the dialog is open, whatever the user had chosen; StoreState
        // puts the saved flag back.
        app->m_Doc.m_bOverlay = 1;
    }
    if (player)
    {
        // Paired with EndOffscreenRendering in OnOK and OnCancel, so each way of closing the
        // dialog has to pass through one of them.
        player->BeginOffscreenRendering();
        // The overlay flag just changed: the canvas is built for the frame read below.
        player->InvalidateOverlay();
        player->RenderCurrentFrame();
    }
    CreatePreview();
    CreateSheet();
    return TRUE;
}

void CDlgOverlay::SetTexts()
{
    SetWindowText(DialogText(0));
    SetDlgItemText(kHelp, DialogTexts::Caption(kCaptionHelp));
    SetDlgItemText(IDOK, DialogTexts::Caption(kCaptionOk));
    SetDlgItemText(IDCANCEL, DialogTexts::Caption(kCaptionCancel));
}

void CDlgOverlay::CreatePreview()
{
    RECT rc = ControlRect(m_hWnd, kPreviewPlaceholder);
    ::InflateRect(&rc, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
    // The placeholder's border is taken off on both sides: with a 2-pixel edge, a width of 200
    // leaves 196.
    m_nPreviewWidth = rc.right - rc.left;
    m_nPreviewHeight = rc.bottom - rc.top;
    CEditorApp* app = GetEditorApp();
    if (app)
        m_Preview.Fit(m_nPreviewWidth, m_nPreviewHeight, app->m_Doc.m_nWidth, app->m_Doc.m_nHeight);
    // Set before the window is created, so that messages handled during creation already find the
    // dialog.
    m_Preview.m_pDlg = this;
    if (m_Preview.CreatePreview(rc, this, COverlayPreview::ControlId))
        m_Preview.ShowWindow(SW_SHOW);
}

void CDlgOverlay::CreateSheet()
{
    m_pSheet = new CPropertySheet("", this, 0);
    m_pForegroundPage = new CSheetFGR;
    m_pBackgroundPage = new CSheetBGR;
    m_pFramePage = new CSheetFrame;
    // Before the sheet exists: the first page's initialisation and activation run inside
    // its creation and reach the dialog.
    m_pForegroundPage->m_pDlg = this;
    m_pBackgroundPage->m_pDlg = this;
    m_pFramePage->m_pDlg = this;
    m_pSheet->AddPage(m_pForegroundPage);
    m_pSheet->AddPage(m_pBackgroundPage);
    m_pSheet->AddPage(m_pFramePage);

    CEditorApp* app = GetEditorApp();
    int start = app ? app->m_nLastOverlayPage : 0;
    // A remembered page outside the range falls back to the first one, and the corrected number is
    // stored again.
    if (start < 0 || start >= PageCount)
        start = 0;
    if (app)
        app->m_nLastOverlayPage = start;
    m_pSheet->SetActivePage(start);
    // Without a sheet window the dialog goes on with the preview alone; the objects stay for the
    // destructor, and ActivePage answers -1.
    if (!m_pSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT))
        return;
    PlaceSheetOver(m_pSheet, m_hWnd, kSheetPlaceholder);
    for (int i = 0; i < PageCount; ++i)
        SetSheetTabCaption(m_pSheet, i, DialogText(1 + i));
}

int CDlgOverlay::ActivePage() const
{
    return m_pSheet && m_pSheet->m_hWnd ? m_pSheet->GetActiveIndex() : -1;
}

void CDlgOverlay::RepaintPreview()
{
    if (m_Preview.m_hWnd)
        m_Preview.Invalidate(FALSE);
}

void CDlgOverlay::OverlayChanged()
{
    // The canvas is invalidated before the repaint, so that the preview doesn't draw from the old
    // one.
    if (CAnimPlayer* player = Player())
        player->InvalidateOverlay();
    RepaintPreview();
}

// Only notes the image, because Cancel brings back settings that may still use it. Negative
// indexes are ignored, and so are repeats, which could otherwise hit a different image once the
// first deletion has moved the others.
void CDlgOverlay::QueueImageDeletion(int index)
{
    if (index < 0)
        return;
    for (int i = 0; i < m_nDeleteQueue; ++i)
    {
        if (m_DeleteQueue[i] == index)
            return;
    }
    if (m_nDeleteQueue < MaxImages)
        m_DeleteQueue[m_nDeleteQueue++] = index;
}

void CDlgOverlay::DeleteQueuedImages()
{
    CEditorApp* app = GetEditorApp();
    while (app && m_nDeleteQueue > 0)
    {
        // The highest index goes first, so that a deletion which moves later images down leaves
        // the remaining numbers right: a queue of 2, 7, 4 is worked off as 7, 4, 2.
        int highest = 0;
        for (int i = 1; i < m_nDeleteQueue; ++i)
        {
            if (m_DeleteQueue[i] > m_DeleteQueue[highest])
                highest = i;
        }
        const int index = m_DeleteQueue[highest];
        // The last entry fills the gap; the order within the queue doesn't matter, since each
        // round searches it all.
        m_DeleteQueue[highest] = m_DeleteQueue[--m_nDeleteQueue];
        // Kept when a sequence or an overlay slot still uses it.
        app->DeleteImage(index);
    }
    m_nDeleteQueue = 0;
}

void CDlgOverlay::StoreState()
{
    m_Preview.EndDrags();
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    // Read while the sheet's window still exists; after EndDialog the page can no longer be asked
    // for.
    const int active = ActivePage();
    app->m_nLastOverlayPage = active == ForegroundPage ? 0 : active == BackgroundPage ? 1 : 2;
    app->m_Doc.m_bOverlay = m_bOverlayShown;
}

void CDlgOverlay::OnHelp()
{
    if (CEditorApp* app = GetEditorApp())
        app->ShowHelp(HelpOverlay);
}

void CDlgOverlay::OnOK()
{
    StoreState();
    // Comes after the last edit, so DeleteImage judges by the final settings which images are
    // still in use.
    DeleteQueuedImages();
    if (CEditorApp* app = GetEditorApp())
        app->m_Doc.m_bModified = 1;
    if (CAnimPlayer* player = Player())
    {
        // The overlay flag went back to what it was.
        player->InvalidateOverlay();
        player->EndOffscreenRendering();
    }
    EndDialog(IDOK);
}

void CDlgOverlay::OnCancel()
{
    StoreState();
    // Dropped without deleting anything, as the settings restored next may refer to these images.
    m_nDeleteQueue = 0;
    if (OverlaySettings* s = Settings())
        memcpy(s, &m_SavedSettings, sizeof(m_SavedSettings));
    if (CAnimPlayer* player = Player())
    {
        // Else the renderer keeps the canvas of the cancelled settings.
        player->InvalidateOverlay();
        player->EndOffscreenRendering();
    }
    EndDialog(IDCANCEL);
}

void CDlgOverlay::OnClose()
{
    // The window's close command takes the same way as Cancel, so the settings and the player's
    // rendering state are restored here too.
    OnCancel();
}
