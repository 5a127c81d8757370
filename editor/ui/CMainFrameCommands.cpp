// The main frame's menu and toolbar commands with their update rules.
#include "editor/ui/CMainFrame.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/FileDialogs.h"
#include "editor/export/ExportFrameDriver.h"
#include "editor/ui/CControlWindow.h"
#include "editor/ui/CDlgCustomSize.h"
#include "editor/ui/CIView.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CPlayFrame.h"
#include "editor/ui/CPreferencesDlg.h"
#include "engine/CPicture.h"
#include "engine/Sequence.h"
#include "framework/CCmdUI.h"
#include "framework/CUiSeam.h"

#include <stdio.h>
#include <string.h>

namespace
{
// Menu ids in one group run consecutively, so a handler takes its index, or a mode or type value,
// as the command id minus the group's first id. The tables and enums indexed this way must stay in
// menu order.
const UINT kFirstRecent = 33191;
const UINT kFirstSample = 33247;
const UINT kFirstViewMode = 33089;
const UINT kFirstSequenceType = 33240;
const UINT kFirstPreset = 33025;
const int kDeleteQuestionText = 36;
const int kDeleteQuestionTitle = 37;

// Base names only: SamplePath adds the folder and the extension. Command 33247 opens the first
// entry, 33248 the second.
const char* const kSamples[] = {"RovizUroriri", "Friends", "Deform"};

struct SizePreset
{
    int width;
    int height;
};
// Indexed by command id minus kFirstPreset, so 33029 gives entry 4, 640 x 480. A preset added in
// the middle would shift the sizes of the commands after it.
const SizePreset kPresets[] = {{720, 480}, {720, 576}, {352, 240}, {352, 288}, {640, 480}, {320, 240}, {160, 120}};
const int kPresetCount = (int)(sizeof(kPresets) / sizeof(kPresets[0]));

// These command ids are not consecutive, so OnHelpTopic searches for the id instead of computing
// an index.
const struct { UINT command; UINT topic; } kHelpTopics[] = {
    {32913, HelpContents}, {33232, HelpQuickReference}, {33216, HelpTutorials}, {33217, HelpHowTo}};

// An exact match of both sides. Each size command asks this for itself, so several can be checked
// at once, for example a preset and Same as Start when the picture has the preset's size.
bool IsAnimationSize(int width, int height)
{
    CEditorApp* app = GetEditorApp();
    return app && app->m_Doc.m_nWidth == width && app->m_Doc.m_nHeight == height;
}

// Sets both states on each call, so a check mark left from an earlier update is cleared when the
// condition no longer holds.
void EnableAndCheck(CCmdUI* pCmdUI, bool enable, bool check)
{
    pCmdUI->Enable(enable ? TRUE : FALSE);
    pCmdUI->SetCheck(check ? 1 : 0);
}
} // namespace

// ---------------------------------------------------------------------------
// Document state

Sequence* CMainFrame::CurrentSequence() const
{
    CEditorApp* app = GetEditorApp();
    return app ? app->m_Doc.GetCurrentSequence() : nullptr;
}

// A result other than null also proves that the application and a current sequence exist. Update
// rules such as OnUpdateEditDots rely on this: they test StartPicture() first and then read the
// sequence without a check of their own.
CPicture* CMainFrame::StartPicture() const
{
    CEditorApp* app = GetEditorApp();
    return app && CurrentSequence() ? app->m_Doc.GetStartImage(app->m_Doc.m_nCurrentSequence) : nullptr;
}

CPicture* CMainFrame::EndPicture() const
{
    CEditorApp* app = GetEditorApp();
    return app && CurrentSequence() ? app->m_Doc.GetEndImage(app->m_Doc.m_nCurrentSequence) : nullptr;
}

// Asked by the commands that need two separate pictures: the average size, swapping the images and
// the end picture's toolbox. Same as End asks EndPicture instead.
CPicture* CMainFrame::DistinctEndPicture() const
{
    CEditorApp* app = GetEditorApp();
    return app && CurrentSequence() ? app->m_Doc.GetDistinctEndImage(app->m_Doc.m_nCurrentSequence) : nullptr;
}

int CMainFrame::SequenceCount() const
{
    CEditorApp* app = GetEditorApp();
    return app ? app->m_Doc.m_nSequences : 0;
}

// Mode 1 hides the animation pane, mode 2 hides the image panes and 0 shows both. Without a
// control window the answer is 0, so the update rules then count every pane as showing.
int CMainFrame::ViewMode() const
{
    return m_pControlWindow ? m_pControlWindow->m_nViewMode : 0;
}

bool CMainFrame::AnimationPaneShows() const
{
    return ViewMode() != 1;
}

bool CMainFrame::ImagePanesShow() const
{
    return ViewMode() != 2;
}

bool CMainFrame::IsPlaying() const
{
    CMView* view = AnimationView();
    return view && view->m_Player.m_bPlaying;
}

void CMainFrame::StopPlayback()
{
    if (CMView* view = AnimationView())
        view->Stop();
}

// Views that are not wanted or do not exist become null entries and are skipped. FALSE leaves the
// background unerased before the repaint.
void CMainFrame::InvalidateViews(bool start, bool end, bool animation)
{
    CWnd* views[3] = {start ? StartView() : nullptr, end ? EndView() : nullptr,
                      animation ? AnimationView() : nullptr};
    for (CWnd* view : views)
        if (view)
            view->Invalidate(FALSE);
}

// Marks both pictures for reloading but repaints nothing, so callers follow it with
// InvalidateViews.
void CMainFrame::ReloadPreviewPictures()
{
    CMView* view = AnimationView();
    // Before the first tick there is no renderer yet, and none is made for this.
    if (!view || !m_bFirstTickDone)
        return;
    view->m_Player.InvalidateStartImage();
    view->m_Player.InvalidateEndImage();
}

int CMainFrame::PreviewFrame() const
{
    CMView* view = AnimationView();
    return view ? view->m_Player.m_nFrame : 0;
}

// Counts the frames of the sequence the player is on, which need not be the document's current
// one: while Play All is on, StepSequence moves the current sequence and leaves the player where
// it is.
int CMainFrame::PreviewFrameCount() const
{
    CEditorApp* app = GetEditorApp();
    CMView* view = AnimationView();
    Sequence* seq = app && view ? app->m_Doc.GetSequence(view->m_Player.m_nSequence) : nullptr;
    return seq ? seq->m_nFrames : 0;
}

// Tells whether the overlay has any content: one of the four parts is enough. The switch that
// shows the overlay, m_bOverlay, is separate and is not looked at here.
bool CMainFrame::IsOverlayComposed() const
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return false;
    const OverlaySettings& s = app->m_Doc.Overlay();
    return s.m_bFrameEnabled || s.m_bBackground || s.m_bForegroundImage || s.m_bText;
}

// ---------------------------------------------------------------------------
// File

void CMainFrame::NewProject()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    if (CMView* view = AnimationView())
        view->m_Player.EndOffscreenRendering();
    // Leaves before the view mode, the dots or the document are touched, so a cancelled New keeps
    // the project as it was.
    if (!AskSaveChanges())
        return;
    if (m_pControlWindow)
        m_pControlWindow->SetViewMode(0);
    if (Sequence* seq = CurrentSequence())
        seq->DeleteAllDots();
    // The question of saving is settled by now, so the old project goes into the reset as
    // unmodified.
    app->m_Doc.m_bModified = 0;
    app->ResetDocument(SequenceMorphing);
    UpdateAll(true);
    InvalidateViews(true, true, false);
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
    UpdateTitle();
}

void CMainFrame::OnNewProject()
{
    NewProject();
}

void CMainFrame::OnOpenProject()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    // Playback ends before the dialog opens and stays stopped even if the user cancels.
    StopPlayback();
    char path[MAX_PATH];
    path[0] = 0;
    if (app->OpenProjectDialog(this, path))
        OpenProject(path);
}

void CMainFrame::OnOpenRecent(UINT nID)
{
    CEditorApp* app = GetEditorApp();
    int n = app ? app->m_nLastProjects : 0;
    // An id below the first one wraps around in the unsigned subtraction and turns negative in the
    // cast, which the range test below catches.
    int j = (int)(nID - kFirstRecent);
    if (n > CEditorApp::MaxRecentProjects)
        n = CEditorApp::MaxRecentProjects;
    if (j < 0 || j >= n)
        return;
    // Reading the project reorders the list the path lives in.
    char path[MAX_PATH];
    // The menu runs backwards through the array: with 4 projects, item 0 opens entry 3 and item 3
    // opens entry 0.
    lstrcpynA(path, app->m_sLastProjects[n - 1 - j], MAX_PATH);
    OpenProject(path);
}

void CMainFrame::OnUpdateRecent(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    int n = app ? app->m_nLastProjects : 0;
    // With 3 remembered projects the items 33191 to 33193 are enabled and later ones are greyed.
    pCmdUI->Enable((int)(pCmdUI->m_nID - kFirstRecent) < n);
}

bool CMainFrame::SamplePath(const char* programFolder, const char* name, char* path, int size)
{
    if (!programFolder || !name || !path || size <= 0)
        return false;
    // snprintf returns the full length the text needs, without the terminating zero. A result
    // equal to size therefore already means a cut path: a buffer of 260 holds at most 259
    // characters.
    int n = snprintf(path, (size_t)size, "%s\\Samples\\%s.VQF", programFolder, name);
    if (n < 0 || n >= size)
    {
        // Emptied so that a caller ignoring the result does not open a file by a cut name.
        path[0] = 0;
        return false;
    }
    return true;
}

void CMainFrame::OnOpenSample(UINT nID)
{
    CEditorApp* app = GetEditorApp();
    // Kept unsigned so that one comparison covers both ends: an id below the first sample wraps to
    // a huge index and is rejected as well.
    UINT index = nID - kFirstSample;
    if (!app || index >= sizeof(kSamples) / sizeof(kSamples[0]))
        return;
    char path[MAX_PATH];
    // A path that does not fit names no file: it fails as an unopenable one does.
    if (!SamplePath(app->m_szProgramFolder, kSamples[index], path, MAX_PATH))
        path[0] = 0;
    OpenProject(path);
}

void CMainFrame::OnSaveProject()
{
    SaveProject();
}

void CMainFrame::OnSaveProjectAs()
{
    SaveProjectAs();
}

void CMainFrame::OnUpdateNeedsStartPicture(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(StartPicture() != nullptr);
}

void CMainFrame::OnImportStartImage()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    if (!app || !seq)
        return;
    StopPlayback();
    // The picture is taken in only when the project also holds the size fitted afterwards.
    ImportSizing fitted = KeepAnimationSize;
    // The result can be ignored: without an animation view the function fails before writing, and
    // fitted keeps the value KeepAnimationSize.
    FitToPreviewSize(&fitted.width, &fitted.height);
    if (seq->ImportStartImageDialog(this, fitted) && StartPicture())
    {
        // Comes after the import because only a picture that was really taken in may change the
        // animation size. UpdateAll follows last, so it works on the new picture and the new size
        // together.
        OnFitToPreview();
        app->m_Doc.m_bModified = 1;
        UpdateAll(true);
    }
    InvalidateViews(true, false, false);
}

void CMainFrame::OnUpdateImportStartImage(CCmdUI* pCmdUI)
{
    // No start picture is asked for, unlike in most picture commands, because importing one is how
    // an empty sequence gets it.
    pCmdUI->Enable(CurrentSequence() && ImagePanesShow());
}

void CMainFrame::OnImportEndImage()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    if (!app || !seq)
        return;
    StopPlayback();
    if (seq->ImportEndImageDialog(this))
    {
        app->m_Doc.m_bModified = 1;
        UpdateAll(true);
    }
    InvalidateViews(false, true, false);
}

void CMainFrame::OnUpdateImportEndImage(CCmdUI* pCmdUI)
{
    Sequence* seq = CurrentSequence();
    // Limited to a morph, since a warp or pan shows its start picture in the end pane and has no
    // use for an imported one.
    pCmdUI->Enable(seq && seq->m_nType == SequenceMorphing && ImagePanesShow());
}

void CMainFrame::OnExportCurrentFrame()
{
    CEditorApp* app = GetEditorApp();
    CMView* view = AnimationView();
    if (!app || !view || app->ExportSaveDialog(nullptr, ExportImageSequence, this) != IDOK)
        return;
    CAnimPlayer& player = view->m_Player;
    player.BeginOffscreenRendering();
    // The frame is rendered at the animation's own size, not at the size it has in the preview
    // pane.
    ExportFrameDriver::SizeRendererToAnimation(player, app->m_Doc.m_nWidth, app->m_Doc.m_nHeight);
    player.RenderCurrentFrame();
    // The result is kept until the player has left offscreen rendering and drawn the preview frame
    // again. The preview is thus restored whether or not the file was written, and the error
    // message comes last.
    bool saved = app->SaveImageFile(app->m_szExportPath, app->m_nExportImageType, 24);
    player.EndOffscreenRendering();
    player.RenderCurrentFrame();
    if (!saved)
        UiMessageBox(m_hWnd, "File Error", "Velquandrix", MB_OK | MB_ICONSTOP);
}

void CMainFrame::OnUpdateExportCurrentFrame(CCmdUI* pCmdUI)
{
    // OnExportCurrentFrame does not stop playback itself, so the command is unavailable while the
    // preview plays.
    pCmdUI->Enable(StartPicture() && !IsPlaying());
}

void CMainFrame::OnUpdateDialogCommand(CCmdUI* pCmdUI)
{
    // Starts as false, so a command routed here without a case of its own is disabled.
    bool rule = false;
    switch (pCmdUI->m_nID)
    {
    case 32873:  // export animation
    case 32990:  // edit overlay
    case 33221:  // start image toolbox
        rule = StartPicture() != nullptr;
        break;
    case 57607:  // print
        rule = StartPicture() && AnimationPaneShows() && !IsPlaying();
        break;
    case 33222:  // end image toolbox
        rule = DistinctEndPicture() != nullptr;
        break;
    }
    pCmdUI->Enable(rule);
}

// ---------------------------------------------------------------------------
// View

void CMainFrame::OnViewMode(UINT nID)
{
    // The offset is the mode itself: 33089 selects mode 0, 33090 mode 1 and 33091 mode 2.
    if (m_pControlWindow)
        m_pControlWindow->SetViewMode((int)(nID - kFirstViewMode));
}

void CMainFrame::OnUpdateViewMode(CCmdUI* pCmdUI)
{
    EnableAndCheck(pCmdUI, true, ViewMode() == (int)(pCmdUI->m_nID - kFirstViewMode));
}

// ---------------------------------------------------------------------------
// Sequences

void CMainFrame::OnSequenceType(UINT nID)
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    if (!app || !seq)
        return;
    // The offset is stored directly as the type, so the sequence type values must follow the order
    // of these menu ids.
    int type = (int)(nID - kFirstSequenceType);
    seq->m_nType = type;
    // Panning cannot be combined with dot editing: OnUpdateEditDots disables that command for it.
    // Without the change to mode 0, portions, the user would stay in a mode the menu no longer
    // offers.
    if (type == SequencePanning)
        app->m_Doc.m_nEditMode = 0;
    if (type != SequenceWarping)
        seq->Retriangulate();
    // The kind is part of the project: a change must not close unasked.
    app->m_Doc.m_bModified = 1;
    // The reload has to be requested before the repaint, or the preview could be drawn from
    // pictures it loaded for the previous type.
    ReloadPreviewPictures();
    InvalidateViews(true, true, true);
    // The end pane's picture follows the kind (a warp or pan shows its start picture), so
    // its caption must too.
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
}

void CMainFrame::OnUpdateSequenceType(CCmdUI* pCmdUI)
{
    Sequence* seq = CurrentSequence();
    EnableAndCheck(pCmdUI, seq != nullptr, seq && seq->m_nType == (int)(pCmdUI->m_nID - kFirstSequenceType));
}

void CMainFrame::OnPlayAndReturn()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    if (!app || !seq)
        return;
    seq->m_bPlayAndReturn = seq->m_bPlayAndReturn ? 0 : 1;
    app->m_Doc.m_bModified = 1;
}

void CMainFrame::OnUpdatePlayAndReturn(CCmdUI* pCmdUI)
{
    Sequence* seq = CurrentSequence();
    // With a single sequence the command is greyed, but its check mark still shows the stored
    // flag.
    EnableAndCheck(pCmdUI, seq && SequenceCount() >= 2, seq && seq->m_bPlayAndReturn);
}

void CMainFrame::AddSequence(bool insert)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    // Playback ends before the list of sequences changes under the player. The new sequence starts
    // as a morph, and the upper limit on their number is tested in OnUpdateAddSequence.
    StopPlayback();
    app->AddSequence(SequenceMorphing, insert);
    app->m_Doc.m_bModified = 1;
    UpdateAll(true);
}

void CMainFrame::OnAddSequence()
{
    AddSequence(false);
}

void CMainFrame::OnInsertSequence()
{
    AddSequence(true);
}

void CMainFrame::OnUpdateAddSequence(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(StartPicture() && SequenceCount() < MaxEditorSequences);
}

void CMainFrame::OnDeleteSequence()
{
    CEditorApp* app = GetEditorApp();
    // A project keeps at least one sequence, so the last one cannot be deleted even if the command
    // arrives without its update rule.
    if (!app || !CurrentSequence() || app->m_Doc.m_nSequences < 2)
        return;
    // Asked before playback is stopped, so answering No leaves a running preview playing.
    if (app->ShowMessage(kDeleteQuestionText, kDeleteQuestionTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    StopPlayback();
    app->DeleteCurrentSequence();
    app->m_Doc.m_bModified = 1;
    UpdateAll(true);
}

void CMainFrame::OnUpdateDeleteSequence(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CurrentSequence() && SequenceCount() > 1);
}

void CMainFrame::StepSequence(int step)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    MorphDocument& doc = app->m_Doc;
    // The target is looked up before the index moves; when there is no such sequence, nothing
    // changes.
    Sequence* seq = doc.GetSequence(doc.m_nCurrentSequence + step);
    if (!seq)
        return;
    doc.m_nCurrentSequence += step;
    CMView* view = AnimationView();
    if (view && !doc.m_bPlayAll)
    {
        // The preview jumps to the middle of the new sequence, frame 15 of 31 for instance. The
        // frame is set after Rewind so that it is the one that stands. With Play All on, the
        // preview keeps its place.
        view->m_Player.Rewind(doc.m_nCurrentSequence);
        view->m_Player.m_nFrame = seq->m_nFrames / 2;
    }
    UpdateAll(false);
}

void CMainFrame::OnNextSequence()
{
    StepSequence(1);
}

void CMainFrame::OnPreviousSequence()
{
    StepSequence(-1);
}

void CMainFrame::OnUpdateNextSequence(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    // The order of the tests matters: a current sequence proves that the application exists before
    // it is read. With 3 sequences the command works from index 0 and 1.
    pCmdUI->Enable(CurrentSequence() && SequenceCount() >= 2 &&
                   app->m_Doc.m_nCurrentSequence < SequenceCount() - 1);
}

void CMainFrame::OnUpdatePreviousSequence(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    // Without an application the count is 0, so the first test fails and the pointer is not read.
    pCmdUI->Enable(SequenceCount() >= 2 && app->m_Doc.m_nCurrentSequence > 0);
}

// ---------------------------------------------------------------------------
// Size

void CMainFrame::FitToArea(int animW, int animH, int w, int h, int* outW, int* outH)
{
    // Sides below 1 are raised to 1 first, which also rules out a division by zero in both
    // formulas.
    if (animW < 1)
        animW = 1;
    if (animH < 1)
        animH = 1;
    if (w < 1)
        w = 1;
    if (h < 1)
        h = 1;
    // The full width is tried first. A 720 x 480 animation in 600 x 600 gets height 480 * 600 /
    // 720 = 400 and fits as 600 x 400. The products are formed in 64 bits so that large sides do
    // not overflow. A very flat shape can round down to 0, 1000 x 1 in 100 x 100 for example, and
    // is then raised to 1.
    long long height = (long long)animH * w / animW;
    long long width = w;
    if (height > h)
    {
        // Too tall at full width, so the height is filled instead: in a 600 x 300 area the 400
        // from above exceeds 300, and the width becomes 720 * 300 / 480 = 450.
        height = h;
        width = (long long)animW * h / animH;
    }
    *outW = width < 1 ? 1 : (int)width;
    *outH = height < 1 ? 1 : (int)height;
}

bool CMainFrame::ResizeAnimation(int width, int height)
{
    CEditorApp* app = GetEditorApp();
    // The size is tested before anything is changed. Callers with state of their own to restore,
    // such as OnChangeCustomSize, go by the result.
    if (!app || !app->AnimationSizeFits(width, height))
        return false;
    SetAnimationSize(width, height);
    return true;
}

void CMainFrame::OnSizeSameAsStart()
{
    if (CPicture* start = StartPicture())
        ResizeAnimation(start->m_nWidth, start->m_nHeight);
}

void CMainFrame::OnSizeSameAsEnd()
{
    if (CPicture* end = EndPicture())
        ResizeAnimation(end->m_nWidth, end->m_nHeight);
}

void CMainFrame::OnSizeAverage()
{
    CPicture* start = StartPicture();
    // Two separate pictures are required. Odd sums round down: widths 641 and 320 give 480.
    // OnUpdateSizeAverage must use the same formula, or its check mark would miss the size set
    // here.
    CPicture* end = DistinctEndPicture();
    if (start && end)
        ResizeAnimation((start->m_nWidth + end->m_nWidth) / 2, (start->m_nHeight + end->m_nHeight) / 2);
}

void CMainFrame::OnSizePreset(UINT nID)
{
    int index = (int)(nID - kFirstPreset);
    if (index >= 0 && index < kPresetCount)
        ResizeAnimation(kPresets[index].width, kPresets[index].height);
}

bool CMainFrame::FitToPreviewSize(int* width, int* height) const
{
    CEditorApp* app = GetEditorApp();
    CMView* view = AnimationView();
    // On failure the outputs are left untouched, which OnImportStartImage depends on for its
    // preset value.
    if (!app || !view || !view->m_hWnd)
        return false;
    RECT client;
    ::GetClientRect(view->m_hWnd, &client);
    int w = client.right - client.left;
    int h = client.bottom - client.top;
    // The client area leaves out visible scroll bars, but a fitted animation no longer needs them,
    // so their space is added back: a client width of 583 beside a 17 pixel bar counts as 600.
    LONG_PTR style = ::GetWindowLongPtrA(view->m_hWnd, GWL_STYLE);
    if (style & WS_VSCROLL)
        w += ::GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        h += ::GetSystemMetrics(SM_CYHSCROLL);
    // Keeps the aspect ratio of the current animation size, not that of the start picture.
    FitToArea(app->m_Doc.m_nWidth, app->m_Doc.m_nHeight, w, h, width, height);
    return true;
}

void CMainFrame::OnFitToPreview()
{
    int width = 0, height = 0;
    if (FitToPreviewSize(&width, &height))
        ResizeAnimation(width, height);
}

void CMainFrame::OnCustomSize()
{
    if (CEditorApp* app = GetEditorApp())
        ResizeAnimation(app->m_nCustomWidth, app->m_nCustomHeight);
}

void CMainFrame::OnChangeCustomSize()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    StopPlayback();
    // Remembered before the dialog runs, because the chosen size is read back from these same
    // application fields afterwards.
    const int width = app->m_nCustomWidth;
    const int height = app->m_nCustomHeight;
    CDlgCustomSize dialog;
    // A size the project cannot take is not kept for the Custom Size command either.
    if (dialog.DoModal() == IDOK && !ResizeAnimation(app->m_nCustomWidth, app->m_nCustomHeight))
    {
        app->m_nCustomWidth = width;
        app->m_nCustomHeight = height;
    }
}

void CMainFrame::OnUpdateSizeSameAsStart(CCmdUI* pCmdUI)
{
    CPicture* start = StartPicture();
    EnableAndCheck(pCmdUI, start != nullptr, start && IsAnimationSize(start->m_nWidth, start->m_nHeight));
}

void CMainFrame::OnUpdateSizeSameAsEnd(CCmdUI* pCmdUI)
{
    CPicture* end = EndPicture();
    EnableAndCheck(pCmdUI, end != nullptr, end && IsAnimationSize(end->m_nWidth, end->m_nHeight));
}

void CMainFrame::OnUpdateSizeAverage(CCmdUI* pCmdUI)
{
    CPicture* start = StartPicture();
    CPicture* end = DistinctEndPicture();
    bool both = start && end;
    EnableAndCheck(pCmdUI, both,
                   both && IsAnimationSize((start->m_nWidth + end->m_nWidth) / 2, (start->m_nHeight + end->m_nHeight) / 2));
}

void CMainFrame::OnUpdateSizePreset(CCmdUI* pCmdUI)
{
    int index = (int)(pCmdUI->m_nID - kFirstPreset);
    // Tested before the table is read, so an id outside the presets is merely left unchecked.
    // Presets stay enabled even without a picture.
    bool valid = index >= 0 && index < kPresetCount;
    EnableAndCheck(pCmdUI, true, valid && IsAnimationSize(kPresets[index].width, kPresets[index].height));
}

void CMainFrame::OnUpdateCustomSize(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    EnableAndCheck(pCmdUI, true, app && IsAnimationSize(app->m_nCustomWidth, app->m_nCustomHeight));
}

// ---------------------------------------------------------------------------
// Animation

void CMainFrame::OnPlayAnimation()
{
    CMView* view = AnimationView();
    if (!view)
        return;
    if (view->m_Player.m_bPlaying)
        view->Stop();
    else
        view->Play();
}

void CMainFrame::OnUpdatePlayAnimation(CCmdUI* pCmdUI)
{
    EnableAndCheck(pCmdUI, StartPicture() && AnimationPaneShows(), IsPlaying());
}

void CMainFrame::StepFrame(void (CMView::*step)())
{
    CMView* view = AnimationView();
    if (!view)
        return;
    // Stopped first, so that the step starts from a frame that playback no longer moves.
    view->Stop();
    (view->*step)();
}

void CMainFrame::OnFirstFrame()
{
    StepFrame(&CMView::FirstFrame);
}

void CMainFrame::OnLastFrame()
{
    StepFrame(&CMView::LastFrame);
}

void CMainFrame::OnNextFrame()
{
    StepFrame(&CMView::NextFrame);
}

void CMainFrame::OnPreviousFrame()
{
    StepFrame(&CMView::PrevFrame);
}

void CMainFrame::OnUpdateBackwardFrame(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(StartPicture() && AnimationPaneShows() && PreviewFrame() != 0);
}

void CMainFrame::OnUpdateForwardFrame(CCmdUI* pCmdUI)
{
    // The last frame is the count minus 1: with 31 frames the command is greyed at frame 30. A
    // count of 0 compares 0 with -1 and disables it too.
    pCmdUI->Enable(StartPicture() && AnimationPaneShows() && PreviewFrame() < PreviewFrameCount() - 1);
}

void CMainFrame::OnAutoReturn()
{
    if (CEditorApp* app = GetEditorApp())
        app->m_Doc.m_bReturn = app->m_Doc.m_bReturn ? 0 : 1;
}

void CMainFrame::OnAutoReplay()
{
    if (CEditorApp* app = GetEditorApp())
        app->m_Doc.m_bLoop = app->m_Doc.m_bLoop ? 0 : 1;
}

void CMainFrame::OnUpdateAutoReturn(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    EnableAndCheck(pCmdUI, StartPicture() && AnimationPaneShows(), app && app->m_Doc.m_bReturn);
}

void CMainFrame::OnUpdateAutoReplay(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    EnableAndCheck(pCmdUI, StartPicture() && AnimationPaneShows(), app && app->m_Doc.m_bLoop);
}

void CMainFrame::OnPlayAll()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    MorphDocument& doc = app->m_Doc;
    doc.m_bPlayAll = doc.m_bPlayAll ? 0 : 1;
    CMView* view = AnimationView();
    // Only switching off moves the preview: playing all may have left it in another sequence, so
    // it returns to the middle frame of the current one.
    if (!doc.m_bPlayAll && view)
    {
        Sequence* seq = doc.GetCurrentSequence();
        view->m_Player.Rewind(doc.m_nCurrentSequence);
        if (seq)
            view->m_Player.m_nFrame = seq->m_nFrames / 2;
        view->Invalidate(FALSE);
    }
    // Done for both directions of the switch, once the player has its final sequence and frame.
    if (m_pControlWindow && m_pControlWindow->m_pPlayFrame)
        m_pControlWindow->m_pPlayFrame->SetTickCount();
}

void CMainFrame::OnUpdatePlayAll(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    if (!app || !CurrentSequence())
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    MorphDocument& doc = app->m_Doc;
    // Each sequence must have both a start and an end picture. This update rule also changes the
    // document: the first gap found switches Play All off, and filling the gap later does not
    // switch it on again.
    for (int i = 0; i < doc.m_nSequences; ++i)
    {
        if (!doc.GetStartImage(i) || !doc.GetEndImage(i))
        {
            doc.m_bPlayAll = 0;
            EnableAndCheck(pCmdUI, false, false);
            return;
        }
    }
    // Too few sequences or a hidden animation pane only grey the command; the flag and its check
    // mark stay.
    EnableAndCheck(pCmdUI, AnimationPaneShows() && doc.m_nSequences >= 2, doc.m_bPlayAll != 0);
}

void CMainFrame::OnEnableOverlay()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    app->m_Doc.m_bOverlay = app->m_Doc.m_bOverlay ? 0 : 1;
    InvalidateViews(false, false, true);
}

void CMainFrame::OnUpdateEnableOverlay(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    MorphDocument& doc = app->m_Doc;
    // A missing start picture greys the command but keeps the setting, in contrast to the next
    // case.
    if (!StartPicture())
    {
        EnableAndCheck(pCmdUI, false, doc.m_bOverlay != 0);
        return;
    }
    // An overlay that cannot show (no animation pane, nothing switched on) falls back to off.
    if (ViewMode() == 1 || !IsOverlayComposed())
    {
        // This changes the document and not just the menu: after an update in view mode 1, going
        // back to another view does not bring the overlay back by itself.
        doc.m_bOverlay = 0;
        EnableAndCheck(pCmdUI, false, false);
        return;
    }
    EnableAndCheck(pCmdUI, true, doc.m_bOverlay != 0);
}

// ---------------------------------------------------------------------------
// Tools

void CMainFrame::OnPreferences()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    StopPlayback();
    // Read before the dialog opens, because the setting is compared with the application's value
    // afterwards to see whether it was just switched on.
    const int zoomedBefore = app->m_bZoomSources;
    CPreferencesDlg dialog;
    if (dialog.DoModal() == IDOK)
    {
        // Both sides are reduced to 0 or 1, so two different nonzero values do not count as a
        // change and rebuild the renderer needlessly.
        const int useOpenGL = dialog.m_bUseOpenGL ? 1 : 0;
        if (useOpenGL != (app->m_bUseOpenGL ? 1 : 0))
        {
            app->m_bUseOpenGL = useOpenGL;
            if (CMView* view = AnimationView())
                view->m_Player.CreateRenderer();
        }
        CIView* start = StartView();
        CIView* end = EndView();
        // Only when zooming of the source images was just switched on does the end view take over
        // the start view's zoom and scroll position. The start picture's size goes along because
        // the two pictures can differ in size.
        if (!zoomedBefore && app->m_bZoomSources && start && end)
        {
            end->SetZoom(start->m_fZoom);
            end->ScrollToFraction(start->m_nScrollX, start->m_nScrollY, start->m_nPicWidth, start->m_nPicHeight);
        }
        app->m_Doc.m_bModified = 1;
        if (m_pControlWindow)
            m_pControlWindow->UpdatePaneCaptions();
    }
    // Runs after Cancel as well.
    InvalidateViews(true, true, false);
}

void CMainFrame::OnSwapImages()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    // Without a separate end picture there is nothing to exchange, so playback and the modified
    // flag are left alone.
    if (!app || !seq || !DistinctEndPicture())
        return;
    StopPlayback();
    seq->SwapStartEnd();
    app->m_Doc.m_bModified = 1;
    // The preview holds the two pictures as they were.
    ReloadPreviewPictures();
    if (m_pControlWindow)
        m_pControlWindow->UpdatePaneCaptions();
    InvalidateViews(true, true, true);
}

void CMainFrame::OnUpdateSwapImages(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(StartPicture() && DistinctEndPicture());
}

void CMainFrame::OnEditDots()
{
    // Edit mode 1 is dots and 0 is portions. The mode concerns the image panes, so the preview is
    // not repainted.
    if (CEditorApp* app = GetEditorApp())
        app->m_Doc.m_nEditMode = 1;
    InvalidateViews(true, true, false);
}

void CMainFrame::OnEditPortions()
{
    if (CEditorApp* app = GetEditorApp())
        app->m_Doc.m_nEditMode = 0;
    InvalidateViews(true, true, false);
}

void CMainFrame::OnUpdateEditDots(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    // The sequence is read only after StartPicture() has shown that it exists, so the order of
    // these tests must stay.
    EnableAndCheck(pCmdUI, StartPicture() && ImagePanesShow() && seq->m_nType != SequencePanning,
                   app && app->m_Doc.m_nEditMode == 1);
}

void CMainFrame::OnUpdateEditPortions(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    EnableAndCheck(pCmdUI, StartPicture() && ImagePanesShow(), app && app->m_Doc.m_nEditMode == 0);
}

void CMainFrame::OnEndPortionAsStart()
{
    CEditorApp* app = GetEditorApp();
    Sequence* seq = CurrentSequence();
    if (!app || !seq)
        return;
    seq->m_rcEndPortion = seq->m_rcStartPortion;
    // The triangles are rebuilt after the end portion has changed and before the views are
    // repainted. The start pane is left out because its portion stays the same.
    seq->Retriangulate();
    app->m_Doc.m_bModified = 1;
    InvalidateViews(false, true, true);
}

void CMainFrame::OnUpdateNeedsSequence(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CurrentSequence() != nullptr);
}

void CMainFrame::OnDeleteAllDots()
{
    Sequence* seq = CurrentSequence();
    if (!seq)
        return;
    seq->DeleteAllDots();
    InvalidateViews(true, true, true);
}

void CMainFrame::OnUpdateDeleteAllDots(CCmdUI* pCmdUI)
{
    Sequence* seq = CurrentSequence();
    // As in OnUpdateEditDots, StartPicture() has to come first because it guards the two reads of
    // the sequence.
    pCmdUI->Enable(StartPicture() && seq->m_nType != SequencePanning && seq->m_nDots > 0);
}

void CMainFrame::OnShowTriangles()
{
    // The setting belongs to the application and not to the document, so toggling it does not mark
    // the project as modified.
    if (CEditorApp* app = GetEditorApp())
        app->m_bShowTriangles = app->m_bShowTriangles ? 0 : 1;
    InvalidateViews(true, true, false);
}

void CMainFrame::OnUpdateShowTriangles(CCmdUI* pCmdUI)
{
    CEditorApp* app = GetEditorApp();
    EnableAndCheck(pCmdUI, StartPicture() && AnimationPaneShows(), app && app->m_bShowTriangles);
}

// ---------------------------------------------------------------------------
// Help

void CMainFrame::OnHelpTopic(UINT nID)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    // A command that is not in the table opens no topic.
    for (const auto& help : kHelpTopics)
        if (help.command == nID)
            app->ShowHelp(help.topic);
}
