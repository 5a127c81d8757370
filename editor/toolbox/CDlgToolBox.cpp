/*
 * Runs a modal picture editor on two private copies, W (m_pWorking) and B (m_pBackup), of
 * m_pDocPicture, which has to be set before the dialog opens. OnInitDialog refuses a result that
 * could not be stored, makes the copies and then builds the preview and the five pages. Pixels
 * pass from W to B when a page is activated, and from the document's picture through W to B on
 * Restore. OnOK gives B to the document and OnCancel drops both copies. A copy that changes size
 * becomes a new CPicture, so a pointer to W or B has to be read again after any copying.
 */
#include "editor/toolbox/CDlgToolBox.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/export/DialogTexts.h"
#include "editor/toolbox/CToolBoxEdit.h"
#include "editor/toolbox/CToolBoxEffects.h"
#include "editor/toolbox/CToolBoxFiltering.h"
#include "editor/toolbox/CToolBoxPropSheet.h"
#include "editor/toolbox/CToolBoxResize.h"
#include "editor/toolbox/CToolBoxTuning.h"
#include "editor/toolbox/ToolBoxProjectLimit.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "framework/CDataExchange.h"
#include "framework/CTabCtrl.h"
#include "framework/CUiSeam.h"
#include "imaging/BlockCache.h"
#include "imaging/CWorkBitmap.h"

#include <string.h>

namespace
{
const int kDialogTexts = 8;
// Text 0 is the window title, 1 to 6 belong to kTextButtons and 7 to 11 to the five tabs, so a new
// button text would move this start.
const int kTabTextFirst = 7;
const int kCaptionHelp = 3;
const int kCaptionClose = 2;
const UINT kZoom11 = 1142;
const UINT kZoomExtent = 1183;
const UINT kZoomIn = 1009;
const UINT kZoomOut = 1010;
const UINT kApply = 1186;
const UINT kRestore = 1189;
const UINT kHelp = 1156;
const UINT kZoomField = 1184;
const UINT kPreviewPlaceholder = 3;
const UINT kSheetPlaceholder = 1050;
// The order is that of the dialog's texts: entry i takes text i + 1, so kZoom11 gets text 1 and
// kRestore text 6.
const UINT kTextButtons[] = {kZoom11, kZoomExtent, kZoomIn, kZoomOut, kApply, kRestore};
// The number is written out here, not taken from MaxImages, so a change of that limit has to be
// made in this text too.
const char kTableFullText[] = "The picture could not be added because the project already holds 50 pictures.";

const char* DialogText(int item)
{
    return DialogTexts::Text(kDialogTexts, item);
}
}

BEGIN_MESSAGE_MAP(CDlgToolBox, CDialog)
    ON_BN_CLICKED(kApply, OnApply)
    ON_BN_CLICKED(kRestore, OnRestore)
    ON_BN_CLICKED(kHelp, OnHelp)
    ON_BN_CLICKED(kZoom11, OnZoom11)
    ON_BN_CLICKED(kZoomExtent, OnZoomExtent)
    ON_BN_CLICKED(kZoomIn, OnZoomIn)
    ON_BN_CLICKED(kZoomOut, OnZoomOut)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CDlgToolBox::CDlgToolBox(CWnd* pParent)
    : CDialog(IDD, pParent), m_pSheet(nullptr), m_bStartImage(0), m_pWorking(nullptr), m_pBackup(nullptr),
      m_pDocPicture(nullptr), m_pOtherImage(nullptr), m_nPage(-1), m_nResultImage(-1), m_pResizePage(nullptr),
      m_pTuningPage(nullptr), m_pFilteringPage(nullptr), m_pEffectsPage(nullptr), m_pEditPage(nullptr)
{
    m_sZoom = "0.0";
    m_nIDHelpButton = kHelp;
}

// The sheet's window goes first, while the pages it was given still exist; the pages follow, and
// the pictures they work on come last. After OnOK or OnCancel both copies are already null, so
// DeleteCopies finds no picture left to delete.
CDlgToolBox::~CDlgToolBox()
{
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->DestroyWindow();
    delete m_pSheet;
    delete m_pResizePage;
    delete m_pTuningPage;
    delete m_pFilteringPage;
    delete m_pEffectsPage;
    delete m_pEditPage;
    m_Preview.EndDrags();
    DeleteCopies();
}

void CDlgToolBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kZoomField, m_sZoom);
}

BOOL CDlgToolBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTexts();
    // Both checks come before any child window is made. On refusal m_nResultImage is still -1, so
    // the caller sees no new picture.
    if (ResultRefused() || !MakeCopies())
    {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CreatePreview();
    m_Preview.ZoomExtent();
    // A small picture would be blown up to fill the preview: a fitted zoom of 2.5 is given up for
    // 1:1, while a fitted 0.4 stays.
    if (m_Preview.m_dZoom > 1.0)
        m_Preview.Zoom11();
    ShowZoom();
    CreateSheet();
    ::EnableWindow(::GetDlgItem(m_hWnd, kApply), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kRestore), FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgToolBox::SetTexts()
{
    SetWindowText(DialogText(0));
    for (int i = 0; i < (int)(sizeof(kTextButtons) / sizeof(kTextButtons[0])); ++i)
        SetDlgItemText(kTextButtons[i], DialogText(i + 1));
    SetDlgItemText(kHelp, DialogTexts::Caption(kCaptionHelp));
    SetDlgItemText(IDOK, DialogTexts::Caption(kCaptionClose));
}

bool CDlgToolBox::ResultRefused()
{
    CEditorApp* app = GetEditorApp();
    // Without a document picture this refuses nothing and shows nothing; MakeCopies then ends the
    // dialog.
    if (!app || !m_pDocPicture)
        return false;
    // Close always adds its result to the table: refused now, before any work is done on it.
    if (app->m_Doc.m_nImages >= MaxImages)
    {
        UiMessageBox(m_hWnd, kTableFullText, app->m_pszAppName, MB_ICONEXCLAMATION);
        return true;
    }
    // The picture's present size is the least to ask for, since closing without any edit still
    // adds a picture of that size.
    if (!ResultAllowed(m_pDocPicture->m_nWidth, m_pDocPicture->m_nHeight))
    {
        ShowOutOfMemoryMessage();
        return true;
    }
    return false;
}

bool CDlgToolBox::ResultAllowed(int width, int height) const
{
    CEditorApp* app = GetEditorApp();
    return !app || ToolBoxProjectLimit::ResultAllowed(app->m_Doc, m_pDocPicture, width, height);
}

// What the work bitmap holds is lost. NewPicture calls this when memory runs short, so code that
// makes or copies pictures cannot count on the work bitmap's contents afterwards.
void CDlgToolBox::ReleaseLibraryMemory()
{
    CWorkBitmap* work = g_imageHost.pWorkBitmap;
    if (work && work->IsAllocated())
        work->Free();
    BlockCache::Pixels().ReleaseKept();
}

CPicture* CDlgToolBox::NewPicture(int width, int height)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        CPicture* picture = new CPicture(width, height);
        // The constructor reports a failed allocation only through these members, so both are
        // tested before the picture is handed to the caller, who then owns it.
        if (picture->m_bValid && picture->m_pBits)
            return picture;
        delete picture;
        ReleaseLibraryMemory();
    }
    return nullptr;
}

bool CDlgToolBox::MakeCopies()
{
    if (!m_pDocPicture || !m_pDocPicture->m_pBits)
        return false;
    // What other commands left with the library is room for the copies.
    ReleaseLibraryMemory();
    CPicture* copies[2] = {nullptr, nullptr};
    const CPicture* sources[2] = {m_pDocPicture, nullptr};
    for (int i = 0; i < 2; ++i)
    {
        // The first copy is taken from the document's picture, the second from the first.
        const CPicture* from = i == 0 ? sources[0] : copies[0];
        CPicture* copy = NewPicture(from->m_nWidth, from->m_nHeight);
        if (!copy)
        {
            delete copies[0];
            ShowOutOfMemoryMessage();
            return false;
        }
        copy->CopyPixels(*from);
        copies[i] = copy;
    }
    // The members are set only once both copies exist, so after a failure W and B are both still
    // null.
    m_pWorking = copies[0];
    m_pBackup = copies[1];
    return true;
}

void CDlgToolBox::CreatePreview()
{
    RECT rc = {0, 0, 0, 0};
    HWND placeholder = ::GetDlgItem(m_hWnd, kPreviewPlaceholder);
    if (placeholder)
    {
        ::GetWindowRect(placeholder, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&rc, 2);
    }
    ::InflateRect(&rc, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
    // Set before the window is created, because creation already sends it messages.
    m_Preview.m_pDlg = this;
    if (m_Preview.CreatePreview(rc, this, CToolBoxPreview::ControlId))
        m_Preview.ShowWindow(SW_SHOW);
    m_Preview.ResetTools();
}

void CDlgToolBox::CreateSheet()
{
    m_pSheet = new CToolBoxPropSheet(this);
    m_pTuningPage = new CToolBoxTuning;
    m_pTuningPage->m_pDlg = this;
    m_pResizePage = new CToolBoxResize;
    m_pResizePage->m_pDlg = this;
    m_pEditPage = new CToolBoxEdit;
    m_pEditPage->m_pDlg = this;
    m_pFilteringPage = new CToolBoxFiltering;
    m_pFilteringPage->m_pDlg = this;
    m_pEffectsPage = new CToolBoxEffects;
    m_pEffectsPage->m_pDlg = this;
    for (int i = 0; i < PageCount; ++i)
        m_pSheet->AddPage(PageAt(i));

    CEditorApp* app = GetEditorApp();
    int start = app ? app->m_nLastToolBoxPage : 0;
    // StoreState may have remembered -1 when no page was ever active; that, or an index past the
    // last tab such as 5, opens page 0.
    if (start < 0 || start >= PageCount)
        start = 0;
    // Chosen before the sheet exists, so no other page is activated (and committed) first.
    m_pSheet->SetActivePage(start);
    if (!m_pSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT))
        return;
    PlaceSheetOver(m_pSheet, m_hWnd, kSheetPlaceholder);
    // The tabs exist only once the sheet is created. Tab 0 takes text 7 and tab 4 text 11.
    for (int i = 0; i < PageCount; ++i)
        SetSheetTabCaption(m_pSheet, i, DialogText(kTabTextFirst + i));
    m_nPage = start;
}

// This order is the tab order, whatever order CreateSheet makes the pages in, and its indexes are
// what m_nLastToolBoxPage stores. CToolBoxEdit::PageIndex has to agree with it, as OnRestore
// compares m_nPage with that. An m_nPage of -1 gives null, which the callers test.
CToolBoxPage* CDlgToolBox::PageAt(int page) const
{
    switch (page)
    {
    case 0:
        return m_pResizePage;
    case 1:
        return m_pEditPage;
    case 2:
        return m_pTuningPage;
    case 3:
        return m_pFilteringPage;
    case 4:
        return m_pEffectsPage;
    default:
        return nullptr;
    }
}

void CDlgToolBox::ShowZoom()
{
    // The percentage is cut, not rounded: a zoom of 0.666 shows as 66 %. Only the string changes
    // here; the field follows at the next UpdateData(FALSE).
    m_sZoom.Format("%d %%", (int)(m_Preview.m_dZoom * 100.0));
}

void CDlgToolBox::EnableApply()
{
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, kApply), TRUE);
}

void CDlgToolBox::InvalidatePreview()
{
    if (m_Preview.m_hWnd)
        m_Preview.Invalidate(FALSE);
}

void CDlgToolBox::OnPageChanged(int page)
{
    const int left = m_nPage;
    m_nPage = page;
    // At the first activation left is -1 and no page is told. Activating the same page again skips
    // OnLeavePage too, but still commits.
    if (left != page)
    {
        if (CToolBoxPage* previous = PageAt(left))
            previous->OnLeavePage();
    }
    // Comes after OnLeavePage, so that whatever the old page takes back from W does not reach B.
    CommitWorking();
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, kApply), FALSE);
    InvalidatePreview();
}

bool CDlgToolBox::CopyPicture(CPicture*& to, const CPicture& from)
{
    if (!to || !from.m_pBits)
        return false;
    // Equal sizes reuse the memory, so to keeps its address; otherwise the old and new pictures
    // exist side by side for a moment and to points to the new one.
    if (to->m_nWidth == from.m_nWidth && to->m_nHeight == from.m_nHeight && to->m_pBits)
    {
        to->CopyPixels(from);
        return true;
    }
    // A new picture first, so that a size that cannot be had leaves the old one whole.
    CPicture* fresh = NewPicture(from.m_nWidth, from.m_nHeight);
    if (!fresh)
    {
        ShowOutOfMemoryMessage();
        return false;
    }
    fresh->CopyPixels(from);
    // The new picture keeps the name of the one it replaces, not that of from.
    memcpy(fresh->m_szName, to->m_szName, sizeof(fresh->m_szName));
    delete to;
    to = fresh;
    return true;
}

bool CDlgToolBox::CommitWorking()
{
    return m_pWorking && CopyPicture(m_pBackup, *m_pWorking);
}

bool CDlgToolBox::RestoreWorking()
{
    return m_pBackup && CopyPicture(m_pWorking, *m_pBackup);
}

void CDlgToolBox::OnApply()
{
    CToolBoxPage* page = PageAt(m_nPage);
    // A refused Apply leaves the buttons as they were: nothing new was committed.
    if (!page || !page->ApplyChanges())
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, kApply), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kRestore), TRUE);
}

void CDlgToolBox::OnRestore()
{
    // Goes back to the document's picture, past every Apply and page change, where RestoreWorking
    // goes back only to the last commit. W is replaced first and B then follows it.
    if (!m_pDocPicture || !m_pWorking || !CopyPicture(m_pWorking, *m_pDocPicture))
        return;
    if (!CopyPicture(m_pBackup, *m_pWorking))
        return;
    InvalidatePreview();
    ::EnableWindow(::GetDlgItem(m_hWnd, kRestore), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kApply), TRUE);
    // The edit page is left out and keeps its controls as they are; the other pages reset theirs
    // to match the restored picture.
    if (m_nPage != CToolBoxEdit::PageIndex)
    {
        if (CToolBoxPage* page = PageAt(m_nPage))
            page->ResetControls();
    }
}

void CDlgToolBox::OnHelp()
{
    if (CEditorApp* app = GetEditorApp())
        app->ShowHelp(HelpToolBox);
}

void CDlgToolBox::OnZoom11()
{
    m_Preview.Zoom11();
    ShowZoom();
    UpdateData(FALSE);
}

void CDlgToolBox::OnZoomExtent()
{
    m_Preview.ZoomExtent();
    ShowZoom();
    UpdateData(FALSE);
}

void CDlgToolBox::OnZoomIn()
{
    m_Preview.ZoomIn();
    ShowZoom();
    UpdateData(FALSE);
}

void CDlgToolBox::OnZoomOut()
{
    m_Preview.ZoomOut();
    ShowZoom();
    UpdateData(FALSE);
}

void CDlgToolBox::StoreState()
{
    m_Preview.EndDrags();
    m_Preview.ShowNormalCursor();
    if (CEditorApp* app = GetEditorApp())
        app->m_nLastToolBoxPage = m_nPage;
}

// Also runs after B was handed over: AddResultImage has set m_pBackup to null by then, so only W
// is deleted.
void CDlgToolBox::DeleteCopies()
{
    delete m_pWorking;
    m_pWorking = nullptr;
    delete m_pBackup;
    m_pBackup = nullptr;
    // What the pages' operations left with the library is the project's room again.
    ReleaseLibraryMemory();
}

int CDlgToolBox::AddResultImage()
{
    CEditorApp* app = GetEditorApp();
    if (!app || !m_pBackup || !m_pBackup->m_pBits)
        return -1;
    // Handed over, not copied: a copy could fail for want of memory after the result was
    // shown as applied.
    const int index = app->m_Doc.AdoptImage(m_pBackup);
    // B still belongs to the dialog here and DeleteCopies will free it. The picture count tells a
    // full table from a lack of memory.
    if (index == -1)
    {
        if (app->m_Doc.m_nImages >= MaxImages)
            UiMessageBox(m_hWnd, kTableFullText, app->m_pszAppName, MB_ICONEXCLAMATION);
        else
            ShowOutOfMemoryMessage();
        return -1;
    }
    // The table owns the picture now; without this DeleteCopies would delete it under the
    // document.
    m_pBackup = nullptr;
    return index;
}

// The result is B, so changes in W that were never committed are lost. The dialog ends with IDOK
// even when no picture was added: the caller has to look at m_nResultImage, which is then -1, and
// the document is not marked modified.
void CDlgToolBox::OnOK()
{
    StoreState();
    m_nResultImage = AddResultImage();
    if (m_nResultImage != -1)
    {
        if (CEditorApp* app = GetEditorApp())
            app->m_Doc.m_bModified = 1;
    }
    DeleteCopies();
    EndDialog(IDOK);
}

void CDlgToolBox::OnCancel()
{
    StoreState();
    DeleteCopies();
    EndDialog(IDCANCEL);
}

// The window's close box drops the result, unlike the button captioned by kCaptionClose, which is
// IDOK and adds it.
void CDlgToolBox::OnClose()
{
    OnCancel();
}
