/*
 * Runs the toolbox page that flips, turns, crops and resizes the dialog's working picture. Flips
 * and turns are previews: each change restores the working picture and rebuilds it from the
 * current settings, so they do not pile up. Typed sizes stay in the fields until ApplyChanges
 * crops, scales and commits. While the page writes its own fields, m_bTransferring keeps the
 * change handlers from taking that for typing. The last turn that succeeded is remembered, so a
 * refused one can be taken back.
 */
#include "editor/toolbox/CToolBoxResize.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/export/DialogTexts.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/toolbox/ToolBoxPageValues.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "framework/CDataExchange.h"
#include "framework/CScrollBar.h"
#include "framework/CUiSeam.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"

namespace
{
const int kDialogTexts = 9;
const UINT kSizeInfo = 1185;
const UINT kKeepAspect = 902;
const UINT kFlipVertical = 1138;
const UINT kFlipHorizontal = 1126;
const UINT kNewHeight = 1080;
const UINT kNewWidth = 1079;
const UINT kCropBlend = 1140;
const UINT kRotationText = 901;
const UINT kRotationSlider = 1086;
const UINT kResizeToExtent = 1142;
const UINT kApply = 1186;
const int kCropBlendStartText = 13;
const int kCropBlendEndText = 14;
const COLORREF kRotationFill = 0xFFFFFF;
// Controls and the dialog texts they take, in the order of the texts 2..12.
const UINT kLabels[] = {1220, kFlipHorizontal, kFlipVertical, 1221, 1222, 1223, kKeepAspect, 1224, kResizeToExtent,
                        1225, 1226};
const int kFirstLabelText = 2;
const char kTooLargeText[] = "The turned picture would be larger than 4000 pixels on a side, so it is not turned.";

const char* DialogText(int item)
{
    return DialogTexts::Text(kDialogTexts, item);
}
}

BEGIN_MESSAGE_MAP(CToolBoxResize, CToolBoxPage)
    ON_BN_CLICKED(kKeepAspect, OnKeepAspect)
    ON_BN_CLICKED(kFlipHorizontal, OnFlip)
    ON_BN_CLICKED(kFlipVertical, OnFlip)
    ON_BN_CLICKED(kCropBlend, OnCropBlend)
    ON_BN_CLICKED(kResizeToExtent, OnResizeToExtent)
    ON_EN_CHANGE(kNewWidth, OnWidthChanged)
    ON_EN_CHANGE(kNewHeight, OnHeightChanged)
    ON_EN_CHANGE(kRotationText, OnRotationChanged)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CToolBoxResize::CToolBoxResize()
    : CToolBoxPage(IDD, PageIndex), m_dWidthPerHeight(1.0), m_dHeightPerWidth(1.0), m_nRotation(0),
      m_bKeepAspect(0), m_bFlipVertical(0), m_bFlipHorizontal(0), m_nNewHeight(0), m_nNewWidth(0), m_bCropBlend(0),
      m_bResizeToExtent(0), m_nShownRotation(0), m_bShownExtent(0), m_bTransferring(false)
{
    m_sSizeInfo = "Original size";
    m_sRotation = "0.0";
}

CToolBoxResize::~CToolBoxResize()
{
}

void CToolBoxResize::DoDataExchange(CDataExchange* pDX)
{
    CToolBoxPage::DoDataExchange(pDX);
    DDX_Text(pDX, kSizeInfo, m_sSizeInfo);
    DDX_Check(pDX, kKeepAspect, m_bKeepAspect);
    DDX_Check(pDX, kFlipVertical, m_bFlipVertical);
    DDX_Check(pDX, kFlipHorizontal, m_bFlipHorizontal);
    DDX_Text(pDX, kNewHeight, m_nNewHeight);
    DDX_Text(pDX, kNewWidth, m_nNewWidth);
    DDX_Check(pDX, kCropBlend, m_bCropBlend);
    DDX_Text(pDX, kRotationText, m_sRotation);
    // The first exchange also binds the slider to its window, so it can be used only once the base
    // OnInitDialog has run.
    DDX_Control(pDX, kRotationSlider, m_RotationSlider);
    DDX_Check(pDX, kResizeToExtent, m_bResizeToExtent);
}

BOOL CToolBoxResize::OnInitDialog()
{
    // Filling the edit fields sends EN_CHANGE at once. Without the flag the starting "0.0" would
    // count as typed and call Rotate before the page is set up.
    m_bTransferring = true;
    CToolBoxPage::OnInitDialog();
    m_bTransferring = false;
    SetTexts();
    TakeSizeFromWorking();
    m_bKeepAspect = 1;
    SetupCropBlend();
    CEditorApp* app = GetEditorApp();
    m_bResizeToExtent = app && app->m_bRotateRisize ? 1 : 0;
    m_nRotation = m_nShownRotation = 0;
    m_bShownExtent = m_bResizeToExtent;
    m_RotationSlider.SetRange(0, ToolBoxMaxRotation);
    m_RotationSlider.ClearTics();
    m_RotationSlider.SetTic(0);
    m_RotationSlider.SetTic(ToolBoxMaxRotation / 2);
    m_RotationSlider.SetTic(ToolBoxMaxRotation);
    if (m_pDlg)
    {
        m_pDlg->m_Preview.ResetTools();
        m_pDlg->InvalidatePreview();
        if (m_pDlg->m_pWorking)
            SetSizeFields(m_pDlg->m_pWorking->m_nWidth, m_pDlg->m_pWorking->m_nHeight);
    }
    // SetSizeFields has already transferred if there is a working picture; this call serves the
    // page without one.
    Transfer();
    return TRUE;
}

void CToolBoxResize::SetTexts()
{
    for (int i = 0; i < (int)(sizeof(kLabels) / sizeof(kLabels[0])); ++i)
        SetDlgItemText(kLabels[i], DialogText(kFirstLabelText + i));
    const bool start = !m_pDlg || m_pDlg->m_bStartImage;
    SetDlgItemText(kCropBlend, DialogText(start ? kCropBlendStartText : kCropBlendEndText));
}

// Keeps the crop blend option only for a morphing sequence with a second picture. In any other
// case it is also cleared in the application, so a choice made earlier does not stay on behind a
// disabled checkbox.
void CToolBoxResize::SetupCropBlend()
{
    CEditorApp* app = GetEditorApp();
    m_bCropBlend = app && app->m_bCropBlend ? 1 : 0;
    const Sequence* sequence = app ? app->m_Doc.GetCurrentSequence() : nullptr;
    const bool morphing = sequence && sequence->m_nType == SequenceMorphing;
    if (morphing && m_pDlg && m_pDlg->m_pOtherImage)
        return;
    m_bCropBlend = 0;
    if (app)
        app->m_bCropBlend = 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kCropBlend), FALSE);
}

// Sets the fields and both aspect ratios together: 800 x 600 gives 1.333 and 0.75. A missing or
// empty picture leaves the old values, which also avoids dividing by zero.
void CToolBoxResize::TakeSizeFromWorking()
{
    const CPicture* w = m_pDlg ? m_pDlg->m_pWorking : nullptr;
    if (!w || w->m_nWidth < 1 || w->m_nHeight < 1)
        return;
    m_nNewWidth = w->m_nWidth;
    m_nNewHeight = w->m_nHeight;
    m_dWidthPerHeight = (double)w->m_nWidth / w->m_nHeight;
    m_dHeightPerWidth = (double)w->m_nHeight / w->m_nWidth;
}

// Changes the members and the slider only; the text and the checkboxes follow at the next
// Transfer. The extent choice counts as shown because it has no effect on a turn by 0. Setting the
// slider's position sends no scroll message, so nothing is turned here.
void CToolBoxResize::ResetRotation()
{
    m_sRotation = "0.0";
    m_nRotation = m_nShownRotation = 0;
    m_bShownExtent = m_bResizeToExtent;
    m_bFlipHorizontal = m_bFlipVertical = 0;
    if (m_RotationSlider.m_hWnd)
        m_RotationSlider.SetPos(0);
}

void CToolBoxResize::Transfer()
{
    if (!m_hWnd)
        return;
    // The flag is cleared afterwards, not put back to its former value, so do not call Transfer
    // inside another stretch that relies on it.
    m_bTransferring = true;
    UpdateData(FALSE);
    m_bTransferring = false;
}

// Reads just the checkboxes. A full UpdateData(TRUE) would also pull in the edit fields, which may
// be half typed.
void CToolBoxResize::ReadChecks()
{
    m_bKeepAspect = IsDlgButtonChecked(kKeepAspect) == BST_CHECKED;
    m_bFlipVertical = IsDlgButtonChecked(kFlipVertical) == BST_CHECKED;
    m_bFlipHorizontal = IsDlgButtonChecked(kFlipHorizontal) == BST_CHECKED;
    m_bCropBlend = IsDlgButtonChecked(kCropBlend) == BST_CHECKED;
    m_bResizeToExtent = IsDlgButtonChecked(kResizeToExtent) == BST_CHECKED;
}

int CToolBoxResize::ReadField(int id) const
{
    char text[64] = "";
    GetDlgItemText(id, text, sizeof(text));
    return ParseSizeField(text);
}

void CToolBoxResize::EnableApplyButton(bool enable)
{
    // The Apply button belongs to the dialog, not to this page, so it is looked up there.
    if (m_pDlg && m_pDlg->m_hWnd)
        ::EnableWindow(::GetDlgItem(m_pDlg->m_hWnd, kApply), enable ? TRUE : FALSE);
}

// The two arguments appear only in the info line. The edit fields show m_nNewWidth and
// m_nNewHeight, so a caller that wants them to follow the picture calls TakeSizeFromWorking first.
void CToolBoxResize::SetSizeFields(int width, int height)
{
    const CPicture* doc = m_pDlg ? m_pDlg->m_pDocPicture : nullptr;
    // The language table hands every text out in one buffer.
    const CString original = DialogText(0);
    // The call for text 1 overwrites the buffer that held text 0, hence the copy above. Without a
    // document picture the original size reads as 0 x 0.
    FormatSizeInfo(&m_sSizeInfo, original, doc ? doc->m_nWidth : 0, doc ? doc->m_nHeight : 0, DialogText(1), width,
                   height);
    Transfer();
    const CPicture* w = m_pDlg ? m_pDlg->m_pWorking : nullptr;
    if (w && (width != w->m_nWidth || height != w->m_nHeight) && SizeFieldsUsable())
        EnableApplyButton(true);
}

bool CToolBoxResize::SizeFieldsUsable() const
{
    return IsUsableSide(m_nNewWidth) && IsUsableSide(m_nNewHeight);
}

// Starts from the restored picture, flips it and then turns it, so calling it twice with the same
// values gives the same picture. After any result but PreviewShown the turn may be absent, and the
// caller has to build a preview that is known to work.
CToolBoxResize::PreviewResult CToolBoxResize::BuildPreview(int rotation, bool toExtent)
{
    if (!m_pDlg || !m_pDlg->RestoreWorking())
        return PreviewShown;
    CPicture* w = m_pDlg->m_pWorking;
    if (m_bFlipVertical)
        w->Flip(true);
    if (m_bFlipHorizontal)
        w->Flip(false);
    CWorkBitmap* bmp = g_imageHost.pWorkBitmap;
    // A turn by 0 gives the picture back unchanged.
    if (rotation == 0 || !bmp)
        return PreviewShown;
    const unsigned int flags = ROTATE_RESAMPLE | (toExtent ? ROTATE_RESIZE : 0);
    // The library gets ten times the page's value: 45 is passed as 450. The result stays in the
    // shared library bitmap until the last line, so its size can still be refused before it
    // reaches the working picture.
    if (!w->ToLibraryBitmap() || bmp->Rotate(rotation * 10, flags, kRotationFill) != IMG_SUCCESS)
        return PreviewNoMemory;
    const int width = bmp->GetWidth(), height = bmp->GetHeight();
    if (width > ToolBoxMaxSide || height > ToolBoxMaxSide)
        return PreviewTooLarge;
    // The limit is asked about only when the turn changed the size; a side of exactly
    // ToolBoxMaxSide has passed the check above.
    if ((width != w->m_nWidth || height != w->m_nHeight) && !m_pDlg->ResultAllowed(width, height))
        return PreviewOverLimit;
    return w->FromLibraryBitmap() ? PreviewShown : PreviewNoMemory;
}

void CToolBoxResize::Rotate()
{
    if (!m_pDlg)
        return;
    const PreviewResult result = BuildPreview(m_nRotation, m_bResizeToExtent != 0);
    if (result != PreviewShown)
    {
        CEditorApp* app = GetEditorApp();
        // Only the side limit has its own text; a refusal by ResultAllowed shares the
        // out-of-memory message.
        if (result == PreviewTooLarge)
            UiMessageBox(m_pDlg->m_hWnd, kTooLargeText, app ? app->m_pszAppName : "", MB_ICONEXCLAMATION);
        else
            ShowOutOfMemoryMessage();
        // Goes back to the last turn that succeeded: with 10 shown and 45 refused, the value is 10
        // again.
        m_nRotation = m_nShownRotation;
        // The refused change may have been the extent checkbox itself, whose handler has already
        // stored the new choice in the application, so that copy is taken back too.
        if (m_bResizeToExtent != m_bShownExtent)
        {
            m_bResizeToExtent = m_bShownExtent;
            if (app)
                app->m_bRotateRisize = m_bResizeToExtent;
            // Setting a check from code sends no click, so OnResizeToExtent does not run again.
            CheckDlgButton(kResizeToExtent, m_bResizeToExtent ? BST_CHECKED : BST_UNCHECKED);
        }
        // The same picture as before the refused turn, so the fields and the crop stay.
        BuildPreview(m_nRotation, m_bResizeToExtent != 0);
        m_pDlg->InvalidatePreview();
        return;
    }
    // Recorded only after success, because a later refusal returns to these values.
    m_nShownRotation = m_nRotation;
    m_bShownExtent = m_bResizeToExtent;
    // The fields follow the turned picture, so Apply keeps its new size.
    TakeSizeFromWorking();
    m_pDlg->m_Preview.ResetTools();
    SetSizeFields(m_pDlg->m_pWorking->m_nWidth, m_pDlg->m_pWorking->m_nHeight);
    m_pDlg->InvalidatePreview();
    m_pDlg->EnableApply();
}

void CToolBoxResize::OnFlip()
{
    ReadChecks();
    if (!m_pDlg)
        return;
    // Uses the last turn that succeeded. The flip comes before the turn and does not alter the
    // size, so the size fields are not reloaded and a typed size stays.
    BuildPreview(m_nShownRotation, m_bShownExtent != 0);
    SetSizeFields(m_pDlg->m_pWorking->m_nWidth, m_pDlg->m_pWorking->m_nHeight);
    m_pDlg->m_Preview.ResetTools();
    m_pDlg->InvalidatePreview();
    m_pDlg->EnableApply();
}

void CToolBoxResize::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (!pScrollBar || pScrollBar->m_hWnd != m_RotationSlider.m_hWnd)
        return;
    // The position is read from the slider because the message carries it only for thumb
    // movements.
    m_nRotation = m_RotationSlider.GetPos();
    FormatRotation(&m_sRotation, m_nRotation);
    // Writes the new angle text under the flag, so OnRotationChanged does not start a second turn.
    Transfer();
    Rotate();
}

void CToolBoxResize::OnRotationChanged()
{
    if (m_bTransferring)
        return;
    // The typed text has to be in m_sRotation before Rotate, whose closing Transfer writes that
    // member back into the field; an old value would replace the typing.
    GetDlgItemText(kRotationText, m_sRotation);
    m_nRotation = RotationFromText(m_sRotation);
    Rotate();
}

void CToolBoxResize::OnResizeToExtent()
{
    ReadChecks();
    // Stored before the turn, since Rotate puts the former value back if the turn is refused.
    if (CEditorApp* app = GetEditorApp())
        app->m_bRotateRisize = m_bResizeToExtent;
    Rotate();
}

void CToolBoxResize::OnCropBlend()
{
    ReadChecks();
    if (CEditorApp* app = GetEditorApp())
        app->m_bCropBlend = m_bCropBlend;
    // The working picture itself does not change, so a repaint is enough.
    if (m_pDlg)
        m_pDlg->InvalidatePreview();
}

void CToolBoxResize::AfterSizeTyped()
{
    if (m_pDlg)
        m_pDlg->m_Preview.ResetTools();
    // Either side out of range disables the button, and it comes back as soon as both are usable.
    EnableApplyButton(SizeFieldsUsable());
}

void CToolBoxResize::OnSizeTyped(bool widthTyped)
{
    // The Transfer below rewrites both size fields and so raises both change messages. Without
    // this test each side would keep recalculating the other.
    if (m_bTransferring)
        return;
    ReadChecks();
    m_nNewWidth = ReadField(kNewWidth);
    m_nNewHeight = ReadField(kNewHeight);
    if (m_bKeepAspect)
    {
        // The typed side leads. For an 800 x 600 picture a typed width of 400 gives a height of
        // about 300, using the ratio 0.75.
        if (widthTyped)
            m_nNewHeight = KeptAspectSide(m_nNewWidth, m_dHeightPerWidth);
        else
            m_nNewWidth = KeptAspectSide(m_nNewHeight, m_dWidthPerHeight);
        Transfer();
    }
    AfterSizeTyped();
}

void CToolBoxResize::OnWidthChanged()
{
    OnSizeTyped(true);
}

void CToolBoxResize::OnHeightChanged()
{
    OnSizeTyped(false);
}

void CToolBoxResize::OnKeepAspect()
{
    ReadChecks();
    m_nNewWidth = ReadField(kNewWidth);
    m_nNewHeight = ReadField(kNewHeight);
    if (!m_bKeepAspect)
        return;
    // Ticking the box lets the width lead and replaces the typed height. The ratio is the working
    // picture's, not that of the two typed numbers; unticking leaves both as they are.
    m_nNewHeight = KeptAspectSide(m_nNewWidth, m_dHeightPerWidth);
    Transfer();
}

bool CToolBoxResize::ApplyChanges()
{
    if (!m_pDlg || !m_pDlg->m_pWorking)
        return false;
    // A size outside the usable range changes nothing at all.
    if (!IsUsableSide(m_nNewWidth) || !IsUsableSide(m_nNewHeight))
        return false;
    // The crop is scaled to the fields, so they are the size Close would add.
    if (!m_pDlg->ResultAllowed(m_nNewWidth, m_nNewHeight))
    {
        ShowOutOfMemoryMessage();
        return false;
    }
    // The commit runs only if the crop and the scaling succeeded, so a half-done picture is never
    // committed.
    if (!ResizeWorking() || !m_pDlg->CommitWorking())
    {
        // The committed picture stays, and the preview shows it again.
        m_pDlg->RestoreWorking();
        m_pDlg->m_Preview.ResetTools();
        ResetRotation();
        TakeSizeFromWorking();
        if (m_pDlg->m_pWorking)
            SetSizeFields(m_pDlg->m_pWorking->m_nWidth, m_pDlg->m_pWorking->m_nHeight);
        m_pDlg->InvalidatePreview();
        return false;
    }
    m_pDlg->m_Preview.ResetTools();
    // The flips and the turn are now part of the committed picture. Left set, they would be
    // applied a second time by the next preview.
    ResetRotation();
    TakeSizeFromWorking();
    SetSizeFields(m_pDlg->m_pWorking->m_nWidth, m_pDlg->m_pWorking->m_nHeight);
    return true;
}

bool CToolBoxResize::ResizeWorking()
{
    CPicture* w = m_pDlg->m_pWorking;
    // The crop comes first, so the fields give the final size of the cropped part: a 400 x 300
    // crop with 800 x 600 in the fields is scaled up to 800 x 600. The comparison below therefore
    // needs the size after the crop.
    bool done = m_pDlg->m_Preview.ApplyCrop();
    if (done && (m_nNewWidth != w->m_nWidth || m_nNewHeight != w->m_nHeight))
    {
        CDlgToolBox::ReleaseLibraryMemory();
        done = w->Resize(m_nNewWidth, m_nNewHeight, 1);
    }
    if (!done)
        ShowOutOfMemoryMessage();
    return done;
}

void CToolBoxResize::ResetControls()
{
    ResetRotation();
    TakeSizeFromWorking();
    Transfer();
    if (!m_pDlg)
        return;
    m_pDlg->m_Preview.ResetTools();
    if (m_pDlg->m_pWorking)
        SetSizeFields(m_pDlg->m_pWorking->m_nWidth, m_pDlg->m_pWorking->m_nHeight);
}

BOOL CToolBoxResize::OnSetActive()
{
    if (m_pDlg)
    {
        // Comes before the size is read, so the fields are filled from the working picture as it
        // stands after the dialog has handled the page change.
        m_pDlg->OnPageChanged(PageIndex);
        TakeSizeFromWorking();
        m_pDlg->m_Preview.ResetTools();
        if (m_pDlg->m_pWorking)
            SetSizeFields(m_pDlg->m_pWorking->m_nWidth, m_pDlg->m_pWorking->m_nHeight);
        m_pDlg->InvalidatePreview();
    }
    ResetRotation();
    // SetSizeFields transferred before the rotation was reset, so a second transfer is needed to
    // show "0.0" and the cleared flips.
    Transfer();
    // The base method can write the fields again, and those change messages must be ignored as
    // well.
    m_bTransferring = true;
    const BOOL shown = CPropertyPage::OnSetActive();
    m_bTransferring = false;
    return shown;
}

BOOL CToolBoxResize::OnKillActive()
{
    // Skips the base version, which validates the fields and could hold the user on the page over
    // a half-typed number.
    return TRUE;
}

// Drops flips and turns that were not applied by restoring the working picture, and clears the
// crop mark so that no crop carries over to the next page.
void CToolBoxResize::OnLeavePage()
{
    if (!m_pDlg)
        return;
    m_pDlg->m_Preview.ShowNormalCursor();
    m_pDlg->RestoreWorking();
    m_pDlg->m_Preview.m_bCropSet = 0;
}
