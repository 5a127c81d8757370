/*
 * Edits the frame part of the overlay settings: shape, sizes, colours, texture and 3D look. Check
 * boxes and colours travel through DoDataExchange, which needs ReadControls before a handler uses
 * them; the four combo boxes are only attached there, and their selections are read and set
 * directly. Opening the page also corrects the settings, as the shape is brought into range and
 * the sizes onto the table's values. FillSizeList and SizeSelected serve the three size lists
 * alike through a pointer to the settings field concerned.
 */
#include "editor/toolbox/CSheetFrame.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/toolbox/OverlayEditMath.h"
#include "engine/MorphDocument.h"
#include "framework/CDataExchange.h"

#include <stdio.h>

namespace
{
// Control ids are unique only within one dialog, which is why each page keeps its own list: 1059
// is the enable box here but the mask's thumbnail on the background page.
const UINT kFrameBackgroundPicker = 1023;
const UINT kFramePicker = 1020;
const UINT kPassePartoutPicker = 1022;
const UINT kShape = 1038;
const UINT kPassePartoutSize = 1040;
const UINT kShadowSize = 1037;
const UINT kFrameSize = 1036;
const UINT kEnable = 1059;
const UINT kUseTexture = 1041;
const UINT k3DLook = 1042;
const UINT kOpenTexture = 1199;
const UINT kThumbnail = 1200;
}

BEGIN_MESSAGE_MAP(CSheetFrame, COverlayPage)
    ON_BN_CLICKED(kEnable, OnEnable)
    ON_BN_CLICKED(kUseTexture, OnUseTexture)
    ON_BN_CLICKED(k3DLook, On3DLook)
    ON_BN_CLICKED(kFrameBackgroundPicker, OnFrameBackgroundColour)
    ON_BN_CLICKED(kFramePicker, OnFrameColour)
    ON_BN_CLICKED(kPassePartoutPicker, OnPassePartoutColour)
    ON_CBN_SELCHANGE(kShape, OnShape)
    ON_CBN_SELCHANGE(kPassePartoutSize, OnPassePartoutSize)
    ON_CBN_SELCHANGE(kShadowSize, OnShadowSize)
    ON_CBN_SELCHANGE(kFrameSize, OnFrameSize)
    ON_BN_CLICKED(kOpenTexture, OnOpenTexture)
END_MESSAGE_MAP()

CSheetFrame::CSheetFrame()
    : COverlayPage(IDD, TextSection),
      m_FrameBackgroundPicker(PickerColours, PickerColumns, (COLORREF)-1, PickerCell, PickerCell, PickerDefaultText,
                              PickerCustomText),
      m_crFrameBackground(0),
      m_FramePicker(PickerColours, PickerColumns, (COLORREF)-1, PickerCell, PickerCell, PickerDefaultText,
                    PickerCustomText),
      m_crFrame(0),
      m_PassePartoutPicker(PickerColours, PickerColumns, (COLORREF)-1, PickerCell, PickerCell, PickerDefaultText,
                           PickerCustomText),
      m_crPassePartout(0), m_bEnable(0), m_bUseTexture(0), m_b3DLook(0)
{
}

CSheetFrame::~CSheetFrame()
{
}

void CSheetFrame::DoDataExchange(CDataExchange* pDX)
{
    COverlayPage::DoDataExchange(pDX);
    DDX_Control(pDX, kFrameBackgroundPicker, m_FrameBackgroundPicker);
    DDX_ColorPicker(pDX, kFrameBackgroundPicker, m_crFrameBackground);
    DDX_Control(pDX, kFramePicker, m_FramePicker);
    DDX_ColorPicker(pDX, kFramePicker, m_crFrame);
    DDX_Control(pDX, kPassePartoutPicker, m_PassePartoutPicker);
    DDX_ColorPicker(pDX, kPassePartoutPicker, m_crPassePartout);
    // The combo boxes are attached without exchanging a value, so a later Transfer leaves their
    // selections alone.
    DDX_Control(pDX, kShape, m_Shape);
    DDX_Control(pDX, kPassePartoutSize, m_PassePartoutSize);
    DDX_Control(pDX, kShadowSize, m_ShadowSize);
    DDX_Control(pDX, kFrameSize, m_FrameSize);
    DDX_Check(pDX, kEnable, m_bEnable);
    DDX_Check(pDX, kUseTexture, m_bUseTexture);
    DDX_Check(pDX, k3DLook, m_b3DLook);
}

BOOL CSheetFrame::OnInitDialog()
{
    COverlayPage::OnInitDialog();
    // Pairs of control id and text number within the page's section. A number may serve several
    // controls, as 5 does for 1223, 1225 and 1228.
    static const TextItem texts[] = {{kEnable, 0},  {1220, 1}, {k3DLook, 2}, {1221, 3},         {1222, 4},
                                     {1223, 5},     {1224, 6}, {kUseTexture, 7}, {kOpenTexture, 8}, {1225, 5},
                                     {1226, 9},     {1227, 10}, {1228, 5},   {1229, 9}};
    SetTexts(texts, (int)(sizeof(texts) / sizeof(texts[0])));
    OverlaySettings* s = Settings();
    if (s)
    {
        m_bEnable = s->m_bFrameEnabled ? 1 : 0;
        m_bUseTexture = s->m_bFrameTexture ? 1 : 0;
        m_b3DLook = s->m_b3DLook ? 1 : 0;
        m_crFrameBackground = PickerColour(s->m_crFrameBackground);
        m_crFrame = PickerColour(s->m_crFrame);
        m_crPassePartout = PickerColour(s->m_crPassePartout);
    }
    // Has to precede the filling of the lists below, which work on the combo boxes that
    // DoDataExchange attaches.
    Transfer();
    SetPickerTexts(m_FrameBackgroundPicker);
    SetPickerTexts(m_FramePicker);
    SetPickerTexts(m_PassePartoutPicker);

    CEditorApp* app = GetEditorApp();
    m_Shape.ResetContent();
    // A line is added for each shape even without a language table, so that the line's index stays
    // the shape's number, as OnShape relies on. The list must therefore not be sorted.
    for (int i = 0; i < ShapeCount; ++i)
        m_Shape.AddString(app && app->m_pLanguage ? app->m_pLanguage->GetDialogText(TextSection, FirstShapeText + i)
                                                  : "");
    if (s)
    {
        // Only the two shapes exist; any other number would draw no frame at all.
        if (s->m_nFrameShape < 0)
            s->m_nFrameShape = 0;
        // Together with the test above this clamps the stored number itself, not just the
        // selection: -3 becomes 0, and a number past the end becomes the last shape.
        if (s->m_nFrameShape > ShapeCount - 1)
            s->m_nFrameShape = ShapeCount - 1;
        m_Shape.SetCurSel(s->m_nFrameShape);
        FillSizeList(m_ShadowSize, &s->m_nShadowSize);
        FillSizeList(m_FrameSize, &s->m_nFrameSize);
        FillSizeList(m_PassePartoutSize, &s->m_nPassePartoutSize);
    }
    // Runs after the flags were loaded, since it may clear the texture flag again and then writes
    // the members to the controls.
    UpdateTextureState();
    // The shape and sizes were brought onto the lists and a missing texture switched off:
    // the miniature shows the block as it now is.
    Changed();
    return TRUE;
}

// Fills a list from the size table and snaps the stored size to it: a size that is not in the
// table is replaced in the settings by the entry FrameSizeIndex picks, so list and settings agree
// from the start.
void CSheetFrame::FillSizeList(CComboBox& list, int* size)
{
    list.ResetContent();
    for (int i = 0; i < FrameSizeCount; ++i)
    {
        char text[16];
        snprintf(text, sizeof(text), "%d", FrameSizeTable[i]);
        const int item = list.AddString(text);
        // The size itself is kept with the line, so SizeSelected need not parse the text.
        // AddString returns a negative value on failure, and then there is no line to attach it
        // to.
        if (item >= 0)
            list.SetItemData(item, (DWORD_PTR)FrameSizeTable[i]);
    }
    // The index is used for both the list line and the table, so the lines must stay in table
    // order and FrameSizeIndex must return an index within the table.
    const int index = FrameSizeIndex(*size);
    list.SetCurSel(index);
    *size = FrameSizeTable[index];
}

// Stores the chosen line's size through the pointer and refreshes the miniature. CB_ERR is -1, so
// a missing window and an empty selection both leave the setting as it is.
void CSheetFrame::SizeSelected(CComboBox& list, int* size)
{
    const int selection = list.m_hWnd ? list.GetCurSel() : CB_ERR;
    if (selection < 0)
        return;
    *size = (int)list.GetItemData(selection);
    Changed();
}

// Clears the texture flag in both the member and the settings when no texture is loaded, but never
// sets it; OnOpenTexture does that.
void CSheetFrame::UpdateTextureState()
{
    CEditorApp* app = GetEditorApp();
    OverlaySettings* s = Settings();
    if (!app || !s)
        return;
    const bool texture = app->GetFrameTexture() != nullptr;
    if (!texture)
        m_bUseTexture = s->m_bFrameTexture = 0;
    EnableControl(kUseTexture, texture);
    Transfer();
}

void CSheetFrame::OnEnable()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_bFrameEnabled = m_bEnable;
    Changed();
}

void CSheetFrame::OnUseTexture()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_bFrameTexture = m_bUseTexture;
    RepaintControl(kFramePicker);
    Changed();
}

void CSheetFrame::On3DLook()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_b3DLook = m_b3DLook;
    Changed();
}

void CSheetFrame::OnFrameBackgroundColour()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_crFrameBackground = m_crFrameBackground;
    Changed();
}

void CSheetFrame::OnFrameColour()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_crFrame = m_crFrame;
    Changed();
}

void CSheetFrame::OnPassePartoutColour()
{
    if (!ReadControls())
        return;
    if (OverlaySettings* s = Settings())
        s->m_crPassePartout = m_crPassePartout;
    Changed();
}

// The shape's number is the line's index, unlike the sizes, which come from the item data.
void CSheetFrame::OnShape()
{
    OverlaySettings* s = Settings();
    const int selection = m_Shape.m_hWnd ? m_Shape.GetCurSel() : CB_ERR;
    if (!s || selection < 0)
        return;
    s->m_nFrameShape = selection;
    Changed();
}

// The settings are tested here, before the address of their field is taken; SizeSelected writes
// through that address without a test of its own.
void CSheetFrame::OnPassePartoutSize()
{
    if (OverlaySettings* s = Settings())
        SizeSelected(m_PassePartoutSize, &s->m_nPassePartoutSize);
}

void CSheetFrame::OnShadowSize()
{
    if (OverlaySettings* s = Settings())
        SizeSelected(m_ShadowSize, &s->m_nShadowSize);
}

void CSheetFrame::OnFrameSize()
{
    if (OverlaySettings* s = Settings())
        SizeSelected(m_FrameSize, &s->m_nFrameSize);
}

void CSheetFrame::OnOpenTexture()
{
    MorphDocument* doc = Document();
    CEditorApp* app = GetEditorApp();
    if (!doc || !app)
        return;
    OpenPicture(&doc->Overlay().m_nFrameTexture, true);
    // What counts is whether a texture is loaded now, not what OpenPicture returned. With one
    // loaded its use is switched on, without one it is switched off, and the check box follows in
    // both cases.
    const bool texture = app->GetFrameTexture() != nullptr;
    m_bUseTexture = doc->Overlay().m_bFrameTexture = texture ? 1 : 0;
    EnableControl(kUseTexture, texture);
    // Shows the new check mark; the member had to be set first, as Transfer writes the members to
    // the controls.
    Transfer();
    RepaintControl(kThumbnail);
    Changed();
}

// Returns true for the texture's thumbnail even without a texture, handing back null; for other
// ids the output is not written.
bool CSheetFrame::Thumbnail(UINT id, CPicture** picture)
{
    if (id != kThumbnail)
        return false;
    CEditorApp* app = GetEditorApp();
    *picture = app ? app->GetFrameTexture() : nullptr;
    return true;
}
