/*
 * Edits the background part of the overlay settings from a dialog page. OnInitDialog copies the
 * settings into the members and the members into the controls; after that the handlers write the
 * user's choice straight into the settings, and Changed lets the miniature follow. Check box,
 * colour and transparency go through DoDataExchange, so their handlers call ReadControls before
 * using a member, while the radio buttons and the mask list's selection are handled directly.
 * ShowTypes brings the picture flags into line with the pictures that are loaded.
 */
#include "editor/toolbox/CSheetBGR.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "engine/MorphDocument.h"
#include "framework/CDataExchange.h"

namespace
{
const UINT kBackgroundPicker = 1023;
const UINT kEnable = 1054;
const UINT kSlider = 1086;
const UINT kTransparency = 1162;
const UINT kMaskList = 1043;
// CheckRadioButton takes a first and a last id, so the two radio buttons of a pair must keep
// neighbouring numbers: 1056 and 1057 here, 1145 and 1146 for the mask.
const UINT kColourRadio = 1056;
const UINT kPictureRadio = 1057;
const UINT kStandardMaskRadio = 1145;
const UINT kPictureMaskRadio = 1146;
const UINT kOpenPicture = 1055;
const UINT kOpenMask = 1065;
const UINT kPictureThumbnail = 1058;
const UINT kMaskThumbnail = 1059;
}

BEGIN_MESSAGE_MAP(CSheetBGR, COverlayPage)
    ON_BN_CLICKED(kEnable, OnEnable)
    ON_BN_CLICKED(kColourRadio, OnColourType)
    ON_BN_CLICKED(kPictureRadio, OnPictureType)
    ON_BN_CLICKED(kBackgroundPicker, OnBackgroundColour)
    ON_BN_CLICKED(kOpenPicture, OnOpenPicture)
    ON_EN_CHANGE(kTransparency, OnTransparencyTyped)
    ON_BN_CLICKED(kStandardMaskRadio, OnStandardMask)
    ON_BN_CLICKED(kPictureMaskRadio, OnPictureMask)
    ON_LBN_SELCHANGE(kMaskList, OnMaskSelected)
    ON_BN_CLICKED(kOpenMask, OnOpenMask)
END_MESSAGE_MAP()

CSheetBGR::CSheetBGR()
    : COverlayPage(IDD, TextSection),
      m_BackgroundPicker(PickerColours, PickerColumns, (COLORREF)-1, PickerCell, PickerCell, PickerDefaultText,
                         PickerCustomText),
      m_crBackground(0), m_bEnable(0), m_nTransparency(0)
{
}

CSheetBGR::~CSheetBGR()
{
}

void CSheetBGR::DoDataExchange(CDataExchange* pDX)
{
    COverlayPage::DoDataExchange(pDX);
    DDX_Control(pDX, kBackgroundPicker, m_BackgroundPicker);
    DDX_ColorPicker(pDX, kBackgroundPicker, m_crBackground);
    DDX_Check(pDX, kEnable, m_bEnable);
    DDX_Slider(pDX, kSlider, m_nTransparency);
    DDX_Text(pDX, kTransparency, m_sTransparency);
    DDX_Control(pDX, kMaskList, m_MaskList);
}

BOOL CSheetBGR::OnInitDialog()
{
    COverlayPage::OnInitDialog();
    static const TextItem texts[] = {{kEnable, 0},     {1220, 1},     {kColourRadio, 2},
                                     {kPictureRadio, 3}, {kOpenPicture, 4}, {kOpenMask, 4},
                                     {1221, 5},        {1222, 6},     {kStandardMaskRadio, 7},
                                     {kPictureMaskRadio, 8}};
    SetTexts(texts, (int)(sizeof(texts) / sizeof(texts[0])));
    OverlaySettings* s = Settings();
    if (s)
    {
        m_crBackground = PickerColour(s->m_crBackground);
        // Any non-zero flag becomes 1, since a check box value of 2 would mean the indeterminate
        // state.
        m_bEnable = s->m_bBackground ? 1 : 0;
        InitTransparency(kSlider, s->m_nBackgroundTransparency, &m_nTransparency, &m_sTransparency);
    }
    Transfer();
    SetPickerTexts(m_BackgroundPicker);
    m_MaskList.ResetContent();
    CEditorApp* app = GetEditorApp();
    // The texts follow the page's own in the same section: masks 0 to 6 take texts 9 to 15.
    // Without a language table empty lines are added, so a line's index is still the mask's
    // number; the list box must not sort.
    for (int i = 0; i < StandardMaskCount; ++i)
        m_MaskList.AddString(app && app->m_pLanguage ? app->m_pLanguage->GetDialogText(TextSection, FirstMaskText + i)
                                                     : "");
    if (s)
        m_MaskList.SetCurSel(s->m_nStandardMask);
    ShowTypes();
    Transfer();
    // A type or mask without its picture went back to the colour or the standard mask:
    // the miniature shows the block as it now is.
    Changed();
    return TRUE;
}

// Works on the settings as well as the controls: a flag whose picture is not loaded is cleared
// first, so the checks below never land on a disabled radio button.
void CSheetBGR::ShowTypes()
{
    CEditorApp* app = GetEditorApp();
    OverlaySettings* s = Settings();
    if (!app || !s || !m_hWnd)
        return;
    const bool picture = app->GetBackgroundImage() != nullptr;
    if (!picture)
        s->m_bBackgroundImage = 0;
    EnableControl(kPictureRadio, picture);
    const bool mask = app->GetMaskImage() != nullptr;
    if (!mask)
        s->m_bMaskImage = 0;
    EnableControl(kPictureMaskRadio, mask);
    // Read only after the mask flag was corrected above; the standard masks can be chosen just
    // while no picture mask is in use.
    EnableControl(kMaskList, !s->m_bMaskImage);
    CheckRadioButton(kColourRadio, kPictureRadio, s->m_bBackgroundImage ? kPictureRadio : kColourRadio);
    CheckRadioButton(kStandardMaskRadio, kPictureMaskRadio, s->m_bMaskImage ? kPictureMaskRadio : kStandardMaskRadio);
}

void CSheetBGR::OnEnable()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_bBackground = m_bEnable;
    Changed();
}

// DoDataExchange does not carry the radio buttons, so the handler that runs is itself the choice
// and no ReadControls is needed.
void CSheetBGR::OnColourType()
{
    if (OverlaySettings* s = Settings())
        s->m_bBackgroundImage = 0;
    Changed();
}

void CSheetBGR::OnPictureType()
{
    if (OverlaySettings* s = Settings())
        s->m_bBackgroundImage = 1;
    Changed();
}

void CSheetBGR::OnBackgroundColour()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_crBackground = m_crBackground;
    Changed();
}

// The result of OpenPicture is not needed: ShowTypes looks at the picture now loaded, whether or
// not a new one was chosen. It enables the picture's radio button but does not select it, unlike
// OnOpenMask.
void CSheetBGR::OnOpenPicture()
{
    MorphDocument* doc = Document();
    if (!doc)
        return;
    OpenPicture(&doc->Overlay().m_nBackgroundImage, false);
    ShowTypes();
    RepaintControl(kPictureThumbnail);
    Changed();
}

// An edit control also sends EN_CHANGE when the program sets its text, so this can run without any
// typing.
void CSheetBGR::OnTransparencyTyped()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        TransparencyFromText(kSlider, m_sTransparency, &s->m_nBackgroundTransparency, &m_nTransparency);
}

void CSheetBGR::OnSliderMoved(UINT id)
{
    OverlaySettings* s = Settings();
    if (s && id == kSlider)
        TransparencyFromSlider(id, &s->m_nBackgroundTransparency, &m_nTransparency, &m_sTransparency);
}

void CSheetBGR::OnStandardMask()
{
    if (OverlaySettings* s = Settings())
        s->m_bMaskImage = 0;
    EnableControl(kMaskList, true);
    Changed();
}

void CSheetBGR::OnPictureMask()
{
    if (OverlaySettings* s = Settings())
        s->m_bMaskImage = 1;
    EnableControl(kMaskList, false);
    Changed();
}

// LB_ERR is -1, so one test covers both a list without a window and a list without a selection.
// Otherwise the line's index is stored as the mask's number.
void CSheetBGR::OnMaskSelected()
{
    const int selection = m_MaskList.m_hWnd ? m_MaskList.GetCurSel() : LB_ERR;
    OverlaySettings* s = Settings();
    if (!s || selection < 0)
        return;
    s->m_nStandardMask = selection;
    Changed();
}

void CSheetBGR::OnOpenMask()
{
    MorphDocument* doc = Document();
    if (!doc)
        return;
    // A mask picture just opened is the one wanted; without one the standard mask stays.
    if (OpenPicture(&doc->Overlay().m_nMaskImage, false))
        doc->Overlay().m_bMaskImage = 1;
    // Comes after the flag is set, so that the radio buttons and the list's enable state show the
    // new choice.
    ShowTypes();
    RepaintControl(kMaskThumbnail);
    Changed();
}

// True means that the control is one of this page's thumbnails, even when the picture handed back
// is null; for other ids the output is left untouched.
bool CSheetBGR::Thumbnail(UINT id, CPicture** picture)
{
    CEditorApp* app = GetEditorApp();
    if (id == kPictureThumbnail)
        *picture = app ? app->GetBackgroundImage() : nullptr;
    else if (id == kMaskThumbnail)
        *picture = app ? app->GetMaskImage() : nullptr;
    else
        return false;
    return true;
}
