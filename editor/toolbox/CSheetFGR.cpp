/*
 * Edits the text layer and the foreground picture layer of the overlay settings. OnInitDialog
 * repairs the stored text, loads the settings into the members and shows them; the handlers then
 * read the controls back and store the changed value in the settings. UpdateEnableStates keeps
 * each layer's flag, member and check box in step with whether there is a text or a picture, and
 * so runs after either may have changed. Text height and picture size are stored relative to the
 * document's size, so both handlers that set them need the document.
 */
#include "editor/toolbox/CSheetFGR.h"

#include "editor/app/CEditorApp.h"
#include "editor/toolbox/OverlayEditMath.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "framework/CDataExchange.h"
#include "framework/CFontDialog.h"

#include <string.h>

namespace
{
const UINT kTransparentPicker = 1073;
const UINT kTextPicker = 1016;
const UINT kTextEnable = 1070;
const UINT kPictureEnable = 1071;
const UINT kPictureSlider = 1087;
const UINT kPictureTransparency = 1163;
const UINT kTextSlider = 1164;
const UINT kTextTransparency = 1165;
const UINT kFontName = 377;
const UINT kText = 375;
const UINT kFontButton = 1181;
const UINT kOpenPicture = 1052;
const UINT kThumbnail = 1072;
const DWORD kFontFlags = 0x40441;  // screen fonts, from the LOGFONT, ANSI only, TrueType only
const COLORREF kWhite = 0xFFFFFF;

// A LOGFONT's face name may fill all its LF_FACESIZE characters without a NUL. The buffer has one
// character more, so the copy is terminated even then: with 32 characters the NUL goes to index
// 32.
void CopyFaceName(CString* out, const LOGFONTA& font)
{
    char face[LF_FACESIZE + 1];
    memcpy(face, font.lfFaceName, LF_FACESIZE);
    face[LF_FACESIZE] = 0;
    *out = face;
}
}

BEGIN_MESSAGE_MAP(CSheetFGR, COverlayPage)
    ON_BN_CLICKED(kTextEnable, OnTextEnable)
    ON_BN_CLICKED(kPictureEnable, OnPictureEnable)
    ON_BN_CLICKED(kTransparentPicker, OnTransparentColour)
    ON_BN_CLICKED(kTextPicker, OnTextColour)
    ON_EN_CHANGE(kText, OnTextChanged)
    ON_BN_CLICKED(kFontButton, OnFont)
    ON_BN_CLICKED(kOpenPicture, OnOpenPicture)
    ON_EN_CHANGE(kPictureTransparency, OnPictureTransparencyTyped)
    ON_EN_CHANGE(kTextTransparency, OnTextTransparencyTyped)
END_MESSAGE_MAP()

CSheetFGR::CSheetFGR()
    : COverlayPage(IDD, TextSection),
      m_TransparentPicker(PickerColours, PickerColumns, (COLORREF)-1, PickerCell, PickerCell, PickerDefaultText,
                          PickerCustomText),
      m_crTransparent(0),
      m_TextPicker(PickerColours, PickerColumns, (COLORREF)-1, PickerCell, PickerCell, PickerDefaultText,
                   PickerCustomText),
      m_crText(0), m_bText(0), m_bPicture(0), m_nPictureTransparency(0), m_nTextTransparency(0)
{
}

CSheetFGR::~CSheetFGR()
{
}

// Each picker is attached to its control before its colour is exchanged. A new member shown on
// this page needs its line here, or ReadControls and Transfer pass it by.
void CSheetFGR::DoDataExchange(CDataExchange* pDX)
{
    COverlayPage::DoDataExchange(pDX);
    DDX_Control(pDX, kTransparentPicker, m_TransparentPicker);
    DDX_ColorPicker(pDX, kTransparentPicker, m_crTransparent);
    DDX_Control(pDX, kTextPicker, m_TextPicker);
    DDX_ColorPicker(pDX, kTextPicker, m_crText);
    DDX_Check(pDX, kTextEnable, m_bText);
    DDX_Check(pDX, kPictureEnable, m_bPicture);
    DDX_Slider(pDX, kPictureSlider, m_nPictureTransparency);
    DDX_Text(pDX, kPictureTransparency, m_sPictureTransparency);
    DDX_Slider(pDX, kTextSlider, m_nTextTransparency);
    DDX_Text(pDX, kTextTransparency, m_sTextTransparency);
    DDX_Text(pDX, kFontName, m_sFontName);
    DDX_Text(pDX, kText, m_sText);
}

// Resets font, position, colour and height in the settings only; the page's members are not
// touched, so the caller must load them afterwards. The text's enable flag is left to
// UpdateEnableStates.
void CSheetFGR::RestartEmptyText()
{
    CEditorApp* app = GetEditorApp();
    OverlaySettings* s = Settings();
    if (!app || !s)
        return;
    s->m_lfText = app->m_UiFont;
    s->m_ptText.x = s->m_ptText.y = 0.0f;
    s->m_crText = kWhite;
    s->m_fTextHeight = OverlayTextHeight(app->m_UiFont.lfHeight, app->m_Doc.m_nHeight);
}

BOOL CSheetFGR::OnInitDialog()
{
    COverlayPage::OnInitDialog();
    static const TextItem texts[] = {{1220, 0}, {kTextEnable, 1}, {1221, 2},         {1222, 3},
                                     {1223, 4}, {1224, 5},        {1225, 6},         {kPictureEnable, 1},
                                     {kOpenPicture, 7}, {1226, 8}, {1227, 5}};
    SetTexts(texts, (int)(sizeof(texts) / sizeof(texts[0])));
    // The text is copied into the settings' 252 characters with its NUL.
    ::SendDlgItemMessageA(m_hWnd, kText, EM_LIMITTEXT, TextLimit, 0);
    OverlaySettings* s = Settings();
    if (s)
    {
        // Bounds the stored text before it is read as a string below, whatever the settings held
        // in their last character.
        s->m_szText[TextLimit] = 0;
        // Must come before the members are loaded, or the page would show the old colour and font
        // name while the settings already hold the new ones.
        if (s->m_szText[0] == 0)
            RestartEmptyText();
        m_crText = PickerColour(s->m_crText);
        m_sText = s->m_szText;
        CopyFaceName(&m_sFontName, s->m_lfText);
        m_crTransparent = PickerColour(s->m_crTransparent);
        m_bText = s->m_bText ? 1 : 0;
        m_bPicture = s->m_bForegroundImage ? 1 : 0;
        InitTransparency(kPictureSlider, s->m_nForegroundTransparency, &m_nPictureTransparency,
                         &m_sPictureTransparency);
        InitTransparency(kTextSlider, s->m_nTextTransparency, &m_nTextTransparency, &m_sTextTransparency);
    }
    Transfer();
    SetPickerTexts(m_TransparentPicker);
    SetPickerTexts(m_TextPicker);
    // Needs the members loaded, as it may clear the two enable flags and then writes all members
    // to the controls again.
    UpdateEnableStates();
    // The text may have started over and a layer without its picture gone off: the
    // miniature shows the block as it now is.
    Changed();
    return TRUE;
}

// Only ever switches a layer off. When a text or picture appears, its check box becomes available
// but stays unchecked until the user ticks it; clearing the text and typing a new one therefore
// leaves the text layer off.
void CSheetFGR::UpdateEnableStates()
{
    CEditorApp* app = GetEditorApp();
    OverlaySettings* s = Settings();
    if (!app || !s)
        return;
    const bool picture = app->GetForegroundImage() != nullptr;
    if (!picture)
        m_bPicture = s->m_bForegroundImage = 0;
    EnableControl(kPictureEnable, picture);
    const bool text = s->m_szText[0] != 0;
    if (!text)
        m_bText = s->m_bText = 0;
    EnableControl(kTextEnable, text);
    // Writes every exchanged member back, not just the check boxes, so a handler reacting to an
    // edit must call ReadControls before coming here or the edit would be overwritten with the old
    // value.
    Transfer();
}

void CSheetFGR::OnTextEnable()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_bText = m_bText;
    Changed();
}

void CSheetFGR::OnPictureEnable()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_bForegroundImage = m_bPicture;
    Changed();
}

void CSheetFGR::OnTransparentColour()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_crTransparent = m_crTransparent;
    Changed();
}

void CSheetFGR::OnTextColour()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_crText = m_crText;
    Changed();
}

void CSheetFGR::OnTextChanged()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
    {
        // The count includes the NUL: 252 allows 251 characters of text, and a longer one is cut
        // there.
        lstrcpynA(s->m_szText, m_sText, TextLimit + 1);
        s->m_szText[TextLimit] = 0;
    }
    UpdateEnableStates();
    Changed();
}

// Works on a copy of the stored font, so cancelling the dialog leaves the settings as they were.
void CSheetFGR::OnFont()
{
    // Brings the members up to date, because Transfer at the end writes them all back to the
    // controls. A refusal does not keep the font dialog from opening.
    ReadControls();
    MorphDocument* doc = Document();
    if (!doc)
        return;
    OverlaySettings& s = doc->Overlay();
    LOGFONTA font = s.m_lfText;
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    // The stored font's own height is not used: the dialog gets one worked out from the relative
    // text height for this document's height, and OverlayTextHeight turns the chosen height back
    // afterwards.
    font.lfHeight = OverlayFontHeight(s.m_fTextHeight, doc->m_nHeight);
    CFontDialog dialog(&font, kFontFlags, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&font);
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    s.m_lfText = font;
    CopyFaceName(&m_sFontName, font);
    s.m_fTextHeight = OverlayTextHeight(font.lfHeight, doc->m_nHeight);
    Transfer();
    Changed();
}

// The tests run from left to right, so the file is asked for only with a document and an
// application, and a failed or cancelled opening changes nothing further here.
void CSheetFGR::OnOpenPicture()
{
    MorphDocument* doc = Document();
    CEditorApp* app = GetEditorApp();
    if (!doc || !app || !OpenPicture(&doc->Overlay().m_nForegroundImage, false))
        return;
    OverlaySettings& s = doc->Overlay();
    if (CPicture* picture = app->GetForegroundImage())
    {
        // A new picture starts at the top left in its own size, stored as fractions of the
        // document: 320 by 120 in a 640 by 480 document gives 0.5 and 0.25. The casts prevent
        // integer division, which would give 0 for both, and a document side of 0 gives 0 instead
        // of a division by zero.
        s.m_rcForeground.left = s.m_rcForeground.top = 0.0f;
        s.m_rcForeground.width = doc->m_nWidth > 0 ? (float)picture->m_nWidth / (float)doc->m_nWidth : 0.0f;
        s.m_rcForeground.height = doc->m_nHeight > 0 ? (float)picture->m_nHeight / (float)doc->m_nHeight : 0.0f;
    }
    Transfer();
    // Makes the picture's check box available now that a picture can be shown; it does not tick
    // it.
    UpdateEnableStates();
    RepaintControl(kThumbnail);
    Changed();
}

void CSheetFGR::OnPictureTransparencyTyped()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        TransparencyFromText(kPictureSlider, m_sPictureTransparency, &s->m_nForegroundTransparency,
                             &m_nPictureTransparency);
}

void CSheetFGR::OnTextTransparencyTyped()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        TransparencyFromText(kTextSlider, m_sTextTransparency, &s->m_nTextTransparency, &m_nTextTransparency);
}

// The page has two sliders, and the id decides which settings field, slider member and text are
// updated together. Other ids are ignored.
void CSheetFGR::OnSliderMoved(UINT id)
{
    OverlaySettings* s = Settings();
    if (!s)
        return;
    if (id == kPictureSlider)
        TransparencyFromSlider(id, &s->m_nForegroundTransparency, &m_nPictureTransparency, &m_sPictureTransparency);
    else if (id == kTextSlider)
        TransparencyFromSlider(id, &s->m_nTextTransparency, &m_nTextTransparency, &m_sTextTransparency);
}

// Returns true for the page's one thumbnail even when no picture is loaded, in which case the
// output is null.
bool CSheetFGR::Thumbnail(UINT id, CPicture** picture)
{
    if (id != kThumbnail)
        return false;
    CEditorApp* app = GetEditorApp();
    *picture = app ? app->GetForegroundImage() : nullptr;
    return true;
}
