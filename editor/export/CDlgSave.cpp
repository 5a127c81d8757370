/*
 * Exports the animation, or just its current sequence, in the format chosen by radio button. The
 * choice is kept in the application's m_nSaveType, and both export buttons go through RunExport to
 * ExportAnimation, which asks for the path and picks the routine for the format. The GIF, AVI and
 * Flash writers are given this dialog; its OnExportFrame advances the progress bar and has
 * m_Driver render the frame. Errors of the writers collect in m_szErrorText, which ReportWriter
 * shows. The player is shared with the main window's animation view, so its frame and sequence are
 * put back afterwards.
 */
#include "editor/export/CDlgSave.h"

#include "editor/app/CDib8.h"
#include "editor/app/CEditorApp.h"
#include "editor/app/DecimalText.h"
#include "editor/app/FileDialogs.h"
#include "editor/app/LanguageText.h"
#include "editor/export/AviExporter.h"
#include "editor/export/CGifEncoder.h"
#include "editor/export/DialogTexts.h"
#include "editor/export/ExportNames.h"
#include "editor/export/ExportRange.h"
#include "editor/export/PlayerFileCopy.h"
#include "editor/export/SwfWriter.h"
#include "editor/export/WebPageSnippet.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "engine/CDib24.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"
#include "framework/CDataExchange.h"
#include "framework/CUiSeam.h"

#include <stdio.h>
#include <string.h>

namespace
{
const int kDialog = 2;
const UINT kProgress = 1166;
const UINT kSequencesLine = 1167;
const UINT kFramesLine = 1168;
const UINT kRateLine = 1169;
const UINT kLengthLine = 1170;
const UINT kStartHoldLine = 1171;
const UINT kEndHoldLine = 1172;
const UINT kLoopLabel = 1173;
const UINT kReverseLabel = 1174;
const UINT kExportAll = 1178;
const UINT kExportCurrent = 3;
// The seven format buttons have consecutive ids in the order of the export formats: the format is
// the id minus 1025. Ids, formats and the texts set in SetTexts must keep the same order.
const UINT kFirstRadio = 1025;
const UINT kLastRadio = 1031;
const int kCloseCaption = 2;
const int kSequencesCaption = 4;
const int kFramesCaption = 5;
const int kRateCaption = 6;
const int kSecondsCaption = 7;
const int kYesCaption = 8;
const int kNoCaption = 9;
const int kErrorTitle = 26;
const int kStandaloneMessage = 44;
const int kScreenSaverMessage = 45;
const int kDefaultFormat = ::ExportFlashMovie;
const char kNoFrameImage[] = "No frame image to export";

const char* DialogText(int item)
{
    return DialogTexts::Text(kDialog, item);
}

// Points into the application object; it is not owned here and is null when there is no
// application.
MorphDocument* Document()
{
    CEditorApp* app = GetEditorApp();
    return app ? &app->m_Doc : nullptr;
}
} // namespace

IMPLEMENT_DYNAMIC(CDlgSave, CDialog)

BEGIN_MESSAGE_MAP(CDlgSave, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstRadio, kLastRadio, OnSelectFormat)
    ON_BN_CLICKED(kExportAll, OnExportAll)
    ON_BN_CLICKED(kExportCurrent, OnExportCurrent)
END_MESSAGE_MAP()

CDlgSave::CDlgSave(CWnd* pParent)
    : CDialog(IDD, pParent), m_nTotalFrames(0), m_nFramesDone(0), m_pDib8(nullptr), m_Driver(Player())
{
    m_szErrorText[0] = 0;
    // The flag follows the lifetime of this object: set here and cleared in the destructor.
    if (CEditorApp* app = GetEditorApp())
        app->m_bExportDialogOpen = 1;
}

CDlgSave::~CDlgSave()
{
    // WriteGif leaves this null when it finishes, so usually there is nothing to delete here.
    delete m_pDib8;
    if (CEditorApp* app = GetEditorApp())
        app->m_bExportDialogOpen = 0;
}

// Null while there is no main window or animation view. ExportAnimation then skips the preparation
// and restoring of the player.
CAnimPlayer* CDlgSave::Player()
{
    CEditorApp* app = GetEditorApp();
    CMView* view = app && app->m_pMainFrame ? app->m_pMainFrame->AnimationView() : nullptr;
    return view ? &view->m_Player : nullptr;
}

int CDlgSave::FormatOfSaveType(int saveType)
{
    // A stored type outside the known formats, such as -1, becomes the Flash movie.
    return saveType < 0 || saveType >= ExportFormatCount ? kDefaultFormat : saveType;
}

void CDlgSave::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kProgress, m_Progress);
}

BOOL CDlgSave::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEditorApp* app = GetEditorApp();
    MorphDocument* doc = Document();
    if (!app || !doc)
        return TRUE;
    SetTexts();
    // Counted here once; the frames line, the length and the progress range of a full export all
    // use this sum.
    m_nTotalFrames = 0;
    for (int i = 0; i < doc->m_nSequences; ++i)
        if (const Sequence* seq = doc->GetSequence(i))
            m_nTotalFrames += seq->m_nFrames;
    // With fewer than two sequences, exporting all would be the same as exporting the current one.
    if (CWnd* all = GetDlgItem(kExportAll))
        all->EnableWindow(doc->m_nSequences >= 2);
    // Corrected before use, because the radio button is found by adding the type to the first id.
    app->m_nSaveType = FormatOfSaveType(app->m_nSaveType);
    CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio + app->m_nSaveType);
    ShowInformation();
    UpdateLabels(app->m_nSaveType);
    m_Progress.SetPos(0);
    return TRUE;
}

void CDlgSave::SetTexts()
{
    SetWindowText(DialogText(0));
    SetDlgItemText(1220, DialogText(1));
    // Items 2 to 8 go to the seven format buttons, and the loop further down gives items 10 to 18
    // to the labels 1222 to 1230.
    for (int i = 0; i <= (int)(kLastRadio - kFirstRadio); ++i)
        SetDlgItemText(kFirstRadio + i, DialogText(2 + i));
    SetDlgItemText(1221, DialogText(9));
    for (int i = 0; i <= 8; ++i)
        SetDlgItemText(1222 + i, DialogText(10 + i));
    SetDlgItemText(kExportAll, DialogText(19));
    SetDlgItemText(kExportCurrent, DialogText(20));
    SetDlgItemText(IDCANCEL, DialogTexts::Caption(kCloseCaption));
}

void CDlgSave::ShowInformation()
{
    MorphDocument* doc = Document();
    // There may be no current sequence; both holds are then shown as 0.
    const Sequence* current = doc->GetCurrentSequence();
    const struct { UINT id; int value; int caption; } lines[] = {
        {kSequencesLine, doc->m_nSequences, kSequencesCaption},
        {kFramesLine, m_nTotalFrames, kFramesCaption},
        {kRateLine, doc->m_nFramesPerSec, kRateCaption},
        {kStartHoldLine, current ? current->m_nHoldStart : 0, kFramesCaption},
        {kEndHoldLine, current ? current->m_nHoldEnd : 0, kFramesCaption},
    };
    char text[LanguageText::TextLength + 16];
    for (const auto& line : lines)
    {
        snprintf(text, sizeof(text), "%d %s", line.value, DialogTexts::Caption(line.caption));
        SetDlgItemText(line.id, text);
    }
    // A rate below 1 counts as 1, as the writers count it.
    const int fps = doc->m_nFramesPerSec < 1 ? 1 : doc->m_nFramesPerSec;
    CString length;
    // For example, 45 frames at 30 per second are 1.5 seconds.
    FormatDecimal(&length, (double)m_nTotalFrames / fps, 1);
    snprintf(text, sizeof(text), "%s %s", (LPCSTR)length, DialogTexts::Caption(kSecondsCaption));
    SetDlgItemText(kLengthLine, text);
}

void CDlgSave::UpdateLabels(int format)
{
    MorphDocument* doc = Document();
    // The labels tell what the chosen format will do, not just what the document says: an image
    // sequence neither loops nor reverses, and an AVI movie can reverse but does not loop.
    const bool loop = doc->m_bLoop && format != ::ExportImageSequence && format != ::ExportAviMovie;
    const bool reverse = doc->m_bReturn && format != ::ExportImageSequence;
    SetDlgItemText(kLoopLabel, DialogTexts::Caption(loop ? kYesCaption : kNoCaption));
    SetDlgItemText(kReverseLabel, DialogTexts::Caption(reverse ? kYesCaption : kNoCaption));
}

void CDlgSave::OnSelectFormat(UINT nID)
{
    CEditorApp* app = GetEditorApp();
    if (!app || nID < kFirstRadio || nID > kLastRadio)
        return;
    // Kept in the application at once, so the choice outlasts this dialog even if nothing is
    // exported.
    app->m_nSaveType = (int)(nID - kFirstRadio);
    UpdateLabels(app->m_nSaveType);
}

void CDlgSave::OnExportAll()
{
    RunExport(true);
}

void CDlgSave::OnExportCurrent()
{
    RunExport(false);
}

void CDlgSave::RunExport(bool all)
{
    CEditorApp* app = GetEditorApp();
    MorphDocument* doc = Document();
    if (app && doc)
    {
        const Sequence* current = doc->GetCurrentSequence();
        const int frames = all ? m_nTotalFrames : (current ? current->m_nFrames : 0);
        // The range must be set before the export starts, since OnExportFrame only moves the
        // position by the count of frames done.
        m_Progress.SetRange32(0, ExportFrameDriver::ProgressMaximum(frames, app->m_nSaveType, doc->m_bReturn != 0));
        m_nFramesDone = 0;
        m_Progress.SetPos(0);
        ExportAnimation(all);
    }
    // The dialog closes after every attempt, also after a cancelled file dialog or a failed
    // export.
    EndDialog(IDOK);
}

void CDlgSave::ExportAnimation(bool all)
{
    CEditorApp* app = GetEditorApp();
    MorphDocument* doc = Document();
    if (!app || !doc || app->ExportSaveDialog(nullptr, app->m_nSaveType, this) != IDOK)
        return;
    // The file dialog may have uncovered parts of both windows, and the export blocks the message
    // loop. They are painted now, or they would stay blank until it ends.
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
        app->m_pMainWnd->UpdateWindow();
    UpdateWindow();
    m_szErrorText[0] = 0;
    const int format = app->m_nSaveType;
    // These two formats append the project to a player program and write no frames, so the switch
    // below has no case for them.
    if (format == ::ExportStandaloneExe)
        ExportStandaloneExe(all);
    else if (format == ::ExportScreenSaver)
        ExportScreenSaver(all);

    HCURSOR cursor = ::SetCursor(::LoadCursorA(NULL, IDC_WAIT));
    CAnimPlayer* player = m_Driver.m_pPlayer;
    // Exporting moves the player through the frames; the position is kept to be restored at the
    // end.
    const int frame = player ? player->m_nFrame : 0;
    if (player)
    {
        player->BeginOffscreenRendering();
        ExportFrameDriver::SizeRendererToAnimation(*player, doc->m_nWidth, doc->m_nHeight);
        // The writers take the frame image before their first frame: it must exist, and the
        // GIF's palette comes from the current frame.
        if (format >= ::ExportGifAnimation && format <= ::ExportWebPage)
            player->RenderCurrentFrame();
    }
    // Image sequences and web pages report their own failures. The AVI and Flash writers only
    // leave a text, so ReportWriter follows them here; WriteGif calls it itself.
    switch (format)
    {
    case ::ExportImageSequence:
        ExportImageSequence(app->m_szExportPath, all);
        break;
    case ::ExportGifAnimation:
        WriteGif(app->m_szExportPath, all);
        break;
    case ::ExportAviMovie:
        AviExporter(this).ExportAvi(app->m_szExportPath, m_Driver.FrameImage(), all);
        ReportWriter();
        break;
    case ::ExportFlashMovie:
        SwfWriter(this).ExportSwf(app->m_szExportPath, m_Driver.FrameImage(), all);
        ReportWriter();
        break;
    case ::ExportWebPage:
        WriteWebPage(all);
        break;
    default:
        break;
    }
    ::SetCursor(cursor);
    if (player)
    {
        // Off-screen rendering ends before the position is restored and the frame rendered once
        // more, so that this last rendering is for the view again.
        player->InvalidateOverlay();
        player->EndOffscreenRendering();
        player->m_nFrame = frame;
        player->m_nSequence = doc->m_nCurrentSequence;
        player->RenderCurrentFrame();
    }
}

void CDlgSave::WriteGif(const char* path, bool all)
{
    MorphDocument* doc = Document();
    // The palette of the global colour table comes from the current frame, rendered already.
    CDib24* frame = m_Driver.FrameImage();
    // Without a player or a rendered frame there are no colours to build the palette from.
    if (!frame)
    {
        SetErrorText(kNoFrameImage);
        ReportWriter();
        return;
    }
    delete m_pDib8;
    m_pDib8 = new CDib8(doc->m_nWidth, doc->m_nHeight);
    m_pDib8->ReduceFrom(*frame);
    // The driver only borrows the 8-bit image while the encoder runs. The pointer is taken back
    // before the image is deleted, or the driver would keep a dangling one.
    m_Driver.m_pDib8 = m_pDib8;
    CGifEncoder(this).WriteGif(path, m_pDib8, all);
    m_Driver.m_pDib8 = nullptr;
    delete m_pDib8;
    m_pDib8 = nullptr;
    ReportWriter();
}

// Returns 0 to go on and 1 to stop the writer. The text set before stopping is what makes
// ReportWriter show a message.
int CDlgSave::OnExportFrame(int sequence, int frame)
{
    ++m_nFramesDone;
    if (m_Progress.m_hWnd)
    {
        m_Progress.SetPos(m_nFramesDone);
        // The export runs inside the button handler: no message loop paints the bar.
        m_Progress.UpdateWindow();
    }
    if (!m_Driver.RenderFrame(sequence, frame))
    {
        SetErrorText(kNoFrameImage);
        return 1;
    }
    return 0;
}

void CDlgSave::SetErrorText(const char* text)
{
    // A longer text is cut to the buffer, and null clears the text, which counts as no error.
    snprintf(m_szErrorText, sizeof(m_szErrorText), "%s", text ? text : "");
}

void CDlgSave::RepaintAfterCodecChoice()
{
    // RDW_UPDATENOW paints before the call returns, as no message loop runs during the export.
    if (m_hWnd)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CDlgSave::ReportWriter()
{
    // The text, not the result, tells: a writer stopped by the callback returns true with
    // the callback's text, and a cancelled codec dialog returns false with none.
    if (m_szErrorText[0])
        ShowWriterError();
}

void CDlgSave::ShowWriterError()
{
    LanguageText* table = DialogTexts::Table();
    // The message is shown even without a language table, then with an empty title.
    UiMessageBox(m_hWnd, m_szErrorText, table ? table->GetMessageTitle(kErrorTitle) : "", MB_ICONEXCLAMATION);
}

void CDlgSave::ShowFileError()
{
    UiMessageBox(m_hWnd, "File Error", "Velquandrix", MB_ICONSTOP);
}

bool CDlgSave::ExportImageSequence(const char* path, bool all)
{
    CEditorApp* app = GetEditorApp();
    ExportRange range;
    // Nothing to export returns false without a message.
    if (!app || !range.FromDocument(&app->m_Doc, all))
        return false;
    const int type = app->m_nExportImageType;
    const int bits = type == 0 ? 8 : 24;
    // The number runs on across sequences, so files do not overwrite each other: with sequences of
    // 10 and 5 frames the second one gets 11 to 15.
    int number = 1;
    char name[MAX_PATH];
    for (int s = 0; s < range.m_nSequences; ++s)
    {
        for (int f = 0; f < range.m_Sequences[s].nFrames; ++f, ++number)
        {
            // Any failure stops the whole run, and images already written stay on disk.
            if (!ExportNames::NumberedName(path, number, name, sizeof(name)))
            {
                ShowFileError();
                return false;
            }
            // Must come before SaveImageFile, which is given a name and a format but no image.
            if (!m_Driver.RenderFrame(range.m_Sequences[s].nIndex, f))
            {
                SetErrorText(kNoFrameImage);
                ShowWriterError();
                return false;
            }
            if (!app->SaveImageFile(name, type, bits))
            {
                ShowFileError();
                return false;
            }
        }
    }
    return true;
}

bool CDlgSave::WriteWebPage(bool all)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return false;
    char page[MAX_PATH];
    char movie[MAX_PATH];
    // The page path is copied first because m_szExportPath is changed to the movie's path below.
    // For a page "a.htm" the movie is "a.swf" beside it.
    lstrcpynA(page, app->m_szExportPath, sizeof(page));
    if (!ExportNames::ReplaceExtension(page, ".swf", movie, sizeof(movie)))
    {
        ShowFileError();
        return false;
    }
    lstrcpynA(app->m_szExportPath, movie, sizeof(app->m_szExportPath));
    // Both tests are needed: a writer stopped by OnExportFrame returns true but leaves a text. The
    // page is written only after the movie is complete.
    if (!SwfWriter(this).ExportSwf(movie, m_Driver.FrameImage(), all) || m_szErrorText[0])
    {
        ReportWriter();
        return false;
    }
    FILE* file = fopen(page, "w");
    if (!file)
    {
        ShowFileError();
        return false;
    }
    // The page gets only the movie's file name, without the folder, so the two files must stay
    // together.
    bool ok = WebPageSnippet::Write(file, app->m_Doc.m_nWidth, app->m_Doc.m_nHeight, ExportNames::FileNameOf(movie));
    // fclose stands first so that the file is closed even when writing failed. Its own result
    // counts too, as buffered text may reach the disk only then.
    ok = fclose(file) == 0 && ok;
    if (!ok)
        ShowFileError();
    return ok;
}

bool CDlgSave::ExportStandaloneExe(bool all)
{
    return ExportWithPlayer("\\Pellinquart.exe", kStandaloneMessage, all);
}

bool CDlgSave::ExportScreenSaver(bool all)
{
    return ExportWithPlayer("\\Scorvandle.scr", kScreenSaverMessage, all);
}

// Builds a program from two parts in one file: a copy of the player, then the project written
// directly behind it. Success needs both parts; otherwise the target is removed and the message
// given by the caller is shown.
bool CDlgSave::ExportWithPlayer(const char* playerFile, int message, bool all)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return false;
    char playerPath[MAX_PATH];
    const int n = snprintf(playerPath, sizeof(playerPath), "%s%s", app->m_szProgramFolder, playerFile);
    // The player first: a missing one must leave no empty target behind.
    RawFile player;
    // snprintf returns the full length it needed, so a result of MAX_PATH or more means the path
    // was cut and must not be opened.
    if (n < 0 || n >= (int)sizeof(playerPath) || !player.OpenRead(playerPath))
    {
        app->ShowMessage(message, kErrorTitle, MB_ICONEXCLAMATION);
        return false;
    }
    RawFile target;
    if (!target.OpenWrite(app->m_szExportPath))
    {
        app->ShowMessage(message, kErrorTitle, MB_ICONEXCLAMATION);
        return false;
    }
    // This way of exporting counts no frames, so the frame range set by RunExport is replaced by
    // percent.
    if (m_Progress.m_hWnd)
        m_Progress.SetRange32(0, 100);
    long copied = 0;
    bool ok = PlayerFileCopy::Copy(player, target, &copied);
    player.Close();
    // Another length puts the project where the program does not look for it.
    if (copied != PlayerLength)
        ok = false;
    if (ok)
    {
        // Must be set before WriteProject, since the choice travels inside the project. It remains
        // set in the open document afterwards.
        app->m_Doc.m_bPlayAll = all ? 1 : 0;
        ok = app->m_ProjectFile.WriteProject(target);
    }
    // Closed before the deletion below, as Windows normally refuses to delete a file that is still
    // open.
    target.Close();
    if (!ok)
    {
        ::DeleteFileA(app->m_szExportPath);
        app->ShowMessage(message, kErrorTitle, MB_ICONEXCLAMATION);
        return false;
    }
    if (m_Progress.m_hWnd)
        m_Progress.SetPos(100);
    return true;
}
