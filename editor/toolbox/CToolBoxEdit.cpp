/*
 * Stamps a text onto the working picture and switches the preview's text and deform tools. Typing
 * fills m_sText and turns on the preview's text box; the preview reads the text back through
 * CopyStampText while it paints, so the picture stays unchanged until ApplyChanges draws the text
 * into it and commits. Font and colour live in the application object, where both the preview and
 * the final stamp read them. StopTools is the common way out of either tool and also clears the
 * text.
 */
#include "editor/toolbox/CToolBoxEdit.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "engine/CPicture.h"
#include "engine/DrawHelpers.h"
#include "framework/CDataExchange.h"
#include "framework/CFontDialog.h"

#include <string.h>

namespace
{
const int kDialogTexts = 10;
const int kLabelCount = 7;
const UINT kFirstLabel = 1220;
const UINT kStartDeforming = 1157;
const UINT kFontButton = 1181;
const UINT kColorPicker = 1016;
const UINT kFontName = 377;
const UINT kText = 375;
const int kCaptionDefault = 12;
const int kCaptionCustom = 13;
const UINT kPickerDefaultText = 26536;
const UINT kPickerCustomText = 26537;
const DWORD kFontFlags = 0x40441;  // screen fonts, from the LOGFONT, ANSI only, TrueType only
}

BEGIN_MESSAGE_MAP(CToolBoxEdit, CToolBoxPage)
    ON_EN_CHANGE(kText, OnTextChanged)
    ON_MESSAGE(WM_OX_VALUEPICKED, OnColorPicked)
    ON_BN_CLICKED(kFontButton, OnFont)
    ON_BN_CLICKED(kStartDeforming, OnStartDeforming)
END_MESSAGE_MAP()

CToolBoxEdit::CToolBoxEdit()
    : CToolBoxPage(IDD, PageIndex), m_ColorPicker(40, 4, (COLORREF)-1, 18, 18, kPickerDefaultText, kPickerCustomText),
      m_crText(0)
{
}

CToolBoxEdit::~CToolBoxEdit()
{
}

COLORREF CToolBoxEdit::TextColour()
{
    // The mask drops the top byte: a stored 0xFFFFFFFF comes out as 0x00FFFFFF, white.
    CEditorApp* app = GetEditorApp();
    return app ? app->m_crTextCol & 0x00FFFFFF : 0;
}

bool CToolBoxEdit::CopyStampText(char* buffer, size_t size) const
{
    if (!buffer || size == 0)
        return false;
    // The count includes the NUL, so a 252-byte buffer takes at most 251 characters; a longer text
    // is cut.
    lstrcpynA(buffer, m_sText, (int)(size < (size_t)StampTextSize ? size : (size_t)StampTextSize));
    return buffer[0] != 0;
}

void CToolBoxEdit::DoDataExchange(CDataExchange* pDX)
{
    CToolBoxPage::DoDataExchange(pDX);
    DDX_Control(pDX, kColorPicker, m_ColorPicker);
    DDX_ColorPicker(pDX, kColorPicker, m_crText);
    DDX_Text(pDX, kFontName, m_sFontName);
    DDX_Text(pDX, kText, m_sText);
}

BOOL CToolBoxEdit::OnInitDialog()
{
    CToolBoxPage::OnInitDialog();
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    if (table)
    {
        // Texts 0 to 6 go to controls 1220 to 1226; text 7 then labels the deform button.
        for (int i = 0; i < kLabelCount; ++i)
            SetDlgItemText(kFirstLabel + i, table->GetDialogText(kDialogTexts, i));
        SetDlgItemText(kStartDeforming, table->GetDialogText(kDialogTexts, kLabelCount));
    }
    // The text is copied into a buffer of StampTextSize with its NUL wherever it is drawn.
    ::SendDlgItemMessageA(m_hWnd, kText, EM_LIMITTEXT, StampTextLimit, 0);
    m_crText = TextColour();
    m_sFontName = app ? app->m_TextFont.lfFaceName : "";
    UpdateData(FALSE);
    if (table)
    {
        m_ColorPicker.SetDefaultButtonText(table->GetCaption(kCaptionDefault));
        m_ColorPicker.SetCustomButtonText(table->GetCaption(kCaptionCustom));
    }
    m_ColorPicker.SetColor(m_crText);
    return TRUE;
}

void CToolBoxEdit::OnTextChanged()
{
    UpdateData(TRUE);
    if (!m_pDlg)
        return;
    // A box already up stays where the user dragged it. StartTextBox also ends deform mode, so
    // typing switches tools.
    if (!m_pDlg->m_Preview.m_bTextMode)
        m_pDlg->m_Preview.StartTextBox();
    m_pDlg->EnableApply();
    m_pDlg->InvalidatePreview();
}

LRESULT CToolBoxEdit::OnColorPicked(WPARAM, LPARAM)
{
    UpdateData(TRUE);
    CEditorApp* app = GetEditorApp();
    if (app)
        app->m_crTextCol = m_crText;
    if (m_pDlg)
        m_pDlg->InvalidatePreview();
    return 0;
}

void CToolBoxEdit::OnFont()
{
    // Read first, so that the UpdateData(FALSE) at the end writes back the text as it stands in
    // the field.
    UpdateData(TRUE);
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    // The dialog works on a copy, so cancelling leaves the application's font as it was.
    LOGFONTA font = app->m_TextFont;
    CFontDialog dialog(&font, kFontFlags, nullptr, this);
    if (dialog.DoModal() == IDOK)
        dialog.GetCurrentFont(&app->m_TextFont);
    m_sFontName = app->m_TextFont.lfFaceName;
    UpdateData(FALSE);
}

void CToolBoxEdit::StopTools()
{
    m_sText.Empty();
    if (m_pDlg)
    {
        // Both modes are cleared before EndDrags, so that ending a deform drag does not put the
        // deform cursor back.
        CToolBoxPreview& preview = m_pDlg->m_Preview;
        preview.m_bTextMode = 0;
        preview.m_bDeformMode = 0;
        preview.EndDrags();
    }
    if (m_hWnd)
        UpdateData(FALSE);
}

void CToolBoxEdit::OnStartDeforming()
{
    // Must come before StartDeform, whose mode it would otherwise switch off again.
    StopTools();
    if (!m_pDlg)
        return;
    m_pDlg->m_Preview.StartDeform();
    m_pDlg->InvalidatePreview();
}

bool CToolBoxEdit::ApplyChanges()
{
    if (!m_pDlg || !m_pDlg->m_pWorking)
        return false;
    CEditorApp* app = GetEditorApp();
    char text[StampTextSize];
    CPicture* w = m_pDlg->m_pWorking;
    if (app && CopyStampText(text, sizeof(text)) && w->m_hDC)
    {
        RECT measured;
        // Drawn at the box corner in picture pixels with the unscaled font; the preview scales
        // both by its zoom.
        DrawTextWithFont(true, w->m_hDC, TextColour(), m_pDlg->m_Preview.m_rcBox[0], m_pDlg->m_Preview.m_rcBox[1],
                         text, &app->m_TextFont, &measured);
        ::GdiFlush();
        m_pDlg->InvalidatePreview();
    }
    // Runs with or without a text, so a deformation alone is committed too.
    const bool committed = m_pDlg->CommitWorking();
    StopTools();
    return committed;
}

void CToolBoxEdit::OnLeavePage()
{
    if (!m_pDlg)
        return;
    CToolBoxPreview& preview = m_pDlg->m_Preview;
    // Read before StopTools clears it. Only a deformation has changed the working picture; a text
    // not yet applied exists just in the back buffer and needs no undo.
    const bool deforming = preview.m_bDeformMode != 0;
    StopTools();
    if (deforming)
        m_pDlg->RestoreWorking();
    preview.ShowNormalCursor();
}
