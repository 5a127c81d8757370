/*
 * Turns a choice of effect, list entry, strength and transparency into a newly computed working
 * picture. The radio button and list handlers store the choice in the application object, the
 * slider handler stores the two amounts in the page, and all of them end in ApplyEffect, which
 * collects both. As each run starts from the backup, effects do not pile up while the user tries
 * them; they do so once ApplyChanges has committed one, and the sliders then go back to zero.
 */
#include "editor/toolbox/CToolBoxEffects.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/export/DialogTexts.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/toolbox/ToolBoxPageValues.h"
#include "editor/toolbox/ToolboxComputations.h"
#include "engine/CPicture.h"
#include "framework/CDataExchange.h"
#include "framework/CWaitCursor.h"

namespace
{
const int kDialogTexts = 13;
const UINT kFirstRadio = 1113;
// The range is inclusive: five kinds take the ids 1113 to 1117.
const UINT kLastRadio = kFirstRadio + CToolBoxEffects::KindCount - 1;
const UINT kArtMediaList = 1074;
const UINT kArtisticList = 1075;
const UINT kGeometricList = 1076;
const UINT kStrengthSlider = 1050;
const UINT kTransparencySlider = 1079;
const UINT kStrengthText = 1051;
const UINT kTransparencyText = 1056;
const UINT kFirstLabel = 1220;
const int kFirstLabelText = 5;
const int kLabelCount = 2;
// The dialog texts lie end to end: 0 to 4 name the kinds, 5 and 6 the labels, then 7 to 10, 11 to
// 19 and 20 to 27 fill the three lists. Changing a list's count moves the texts of the lists after
// it.
const int kFirstArtMediaText = 7;
const int kFirstArtisticText = kFirstArtMediaText + CToolBoxEffects::ArtMediaCount;
const int kFirstGeometricText = kFirstArtisticText + CToolBoxEffects::ArtisticCount;

const char* DialogText(int item)
{
    return DialogTexts::Text(kDialogTexts, item);
}

// The kinds whose strength means nothing.
bool IgnoresStrength(int kind)
{
    return kind == EFFECT_GREYSCALE || kind == EFFECT_NEGATIVE;
}
}

BEGIN_MESSAGE_MAP(CToolBoxEffects, CToolBoxPage)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstRadio, kLastRadio, OnKind)
    ON_CBN_SELCHANGE(kArtMediaList, OnArtMedia)
    ON_CBN_SELCHANGE(kArtisticList, OnArtistic)
    ON_CBN_SELCHANGE(kGeometricList, OnGeometric)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CToolBoxEffects::CToolBoxEffects() : CToolBoxPage(IDD, PageIndex), m_nStrength(0), m_nTransparency(0)
{
}

CToolBoxEffects::~CToolBoxEffects()
{
}

void CToolBoxEffects::DoDataExchange(CDataExchange* pDX)
{
    CToolBoxPage::DoDataExchange(pDX);
    DDX_Control(pDX, kArtMediaList, m_ArtMediaCombo);
    DDX_Control(pDX, kArtisticList, m_ArtisticCombo);
    DDX_Control(pDX, kGeometricList, m_GeometricCombo);
    DDX_Control(pDX, kStrengthSlider, m_StrengthSlider);
    DDX_Control(pDX, kTransparencySlider, m_TransparencySlider);
    DDX_Text(pDX, kStrengthText, m_sStrength);
    DDX_Text(pDX, kTransparencyText, m_sTransparency);
}

BOOL CToolBoxEffects::OnInitDialog()
{
    CToolBoxPage::OnInitDialog();
    for (int i = 0; i < KindCount; ++i)
        SetDlgItemText(kFirstRadio + i, DialogText(i));
    for (int i = 0; i < kLabelCount; ++i)
        SetDlgItemText(kFirstLabel + i, DialogText(kFirstLabelText + i));
    CEditorApp* app = GetEditorApp();
    int kind = 0, media = 0, artistic = 0, geometric = 0;
    if (app)
    {
        // The limit is the last valid index, 4 for five kinds. The result is also written back, so
        // that ApplyEffect and EntryOf later read the same values that the controls show.
        kind = app->m_nLastUsedEffect = ClampToolBoxMemory(app->m_nLastUsedEffect, KindCount - 1);
        media = app->m_nLastUsedArtMedia = ClampToolBoxMemory(app->m_nLastUsedArtMedia, ArtMediaCount - 1);
        artistic = app->m_nLastUsedArtisticEffect =
            ClampToolBoxMemory(app->m_nLastUsedArtisticEffect, ArtisticCount - 1);
        geometric = app->m_nLastUsedGeometricEffect =
            ClampToolBoxMemory(app->m_nLastUsedGeometricEffect, GeometricCount - 1);
    }
    SelectKind(kind);
    FillTextList(m_ArtMediaCombo, kDialogTexts, kFirstArtMediaText, ArtMediaCount, media);
    FillTextList(m_ArtisticCombo, kDialogTexts, kFirstArtisticText, ArtisticCount, artistic);
    FillTextList(m_GeometricCombo, kDialogTexts, kFirstGeometricText, GeometricCount, geometric);
    ResetControls();
    return TRUE;
}

void CToolBoxEffects::SelectKind(int kind)
{
    // CheckRadioButton sets the marks without sending BN_CLICKED, so selecting a kind here does
    // not start an effect.
    CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio + kind);
    m_StrengthSlider.EnableWindow(IgnoresStrength(kind) ? FALSE : TRUE);
}

void CToolBoxEffects::ResetControls()
{
    // The numbers are what ApplyEffect reads, the strings what UpdateData(FALSE) shows, so they
    // change together. The working picture is not recomputed here.
    m_nStrength = m_nTransparency = 0;
    FormatPercent(&m_sStrength, 0);
    FormatPercent(&m_sTransparency, 0);
    ResetValueSlider(m_StrengthSlider, 0, 100);
    ResetValueSlider(m_TransparencySlider, 0, 100);
    if (m_hWnd)
        UpdateData(FALSE);
}

BOOL CToolBoxEffects::OnSetActive()
{
    // Each visit starts at zero strength and transparency; the remembered kind and list entries
    // stay.
    ResetControls();
    return CToolBoxPage::OnSetActive();
}

int CToolBoxEffects::EntryOf(int kind)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return 0;
    switch (kind)
    {
    case EFFECT_ART_MEDIA:
        return app->m_nLastUsedArtMedia;
    case EFFECT_ARTISTIC:
        return app->m_nLastUsedArtisticEffect;
    case EFFECT_GEOMETRIC:
        return app->m_nLastUsedGeometricEffect;
    default:
        return 0;
    }
}

void CToolBoxEffects::OnKind(UINT nID)
{
    // The kind is the distance from the first button: id 1115 gives 2.
    const int kind = (int)(nID - kFirstRadio);
    m_StrengthSlider.EnableWindow(IgnoresStrength(kind) ? FALSE : TRUE);
    if (CEditorApp* app = GetEditorApp())
        app->m_nLastUsedEffect = kind;
    ApplyEffect();
}

void CToolBoxEffects::OnListChosen(int kind, CComboBox& list, int* memory)
{
    // Choosing in a list also switches to that list's kind, so its radio button need not be
    // pressed first.
    SelectKind(kind);
    if (CEditorApp* app = GetEditorApp())
        app->m_nLastUsedEffect = kind;
    const int selection = list.GetCurSel();
    // GetCurSel gives -1 when nothing is selected; the remembered entry then stays. The store has
    // to come before ApplyEffect, which gets the entry through EntryOf and not from the list.
    if (memory && selection >= 0)
        *memory = selection;
    ApplyEffect();
}

void CToolBoxEffects::OnArtMedia()
{
    CEditorApp* app = GetEditorApp();
    OnListChosen(EFFECT_ART_MEDIA, m_ArtMediaCombo, app ? &app->m_nLastUsedArtMedia : nullptr);
}

void CToolBoxEffects::OnArtistic()
{
    CEditorApp* app = GetEditorApp();
    OnListChosen(EFFECT_ARTISTIC, m_ArtisticCombo, app ? &app->m_nLastUsedArtisticEffect : nullptr);
}

void CToolBoxEffects::OnGeometric()
{
    CEditorApp* app = GetEditorApp();
    OnListChosen(EFFECT_GEOMETRIC, m_GeometricCombo, app ? &app->m_nLastUsedGeometricEffect : nullptr);
}

void CToolBoxEffects::OnHScroll(UINT, UINT, CScrollBar*)
{
    // Both sliders are read each time, so it does not matter which one sent the message. A
    // trackbar also sends it while its thumb is dragged, so the effect follows the drag.
    m_nStrength = m_StrengthSlider.GetPos();
    m_nTransparency = m_TransparencySlider.GetPos();
    FormatPercent(&m_sStrength, m_nStrength);
    FormatPercent(&m_sTransparency, m_nTransparency);
    UpdateData(FALSE);
    ApplyEffect();
}

void CToolBoxEffects::ApplyEffect()
{
    CEditorApp* app = GetEditorApp();
    if (!app || !m_pDlg || !m_pDlg->m_pWorking || !m_pDlg->m_pBackup)
        return;
    bool done;
    {
        // The inner scope ends the wait cursor before the out-of-memory message can appear.
        CWaitCursor wait;
        const int kind = app->m_nLastUsedEffect;
        done = ApplyEffectTable(m_Filter, *m_pDlg->m_pWorking, *m_pDlg->m_pBackup, kind, EntryOf(kind), m_nStrength,
                                m_nTransparency);
        m_pDlg->InvalidatePreview();
    }
    // The preview then shows the picture without the effect, which is what Apply would keep.
    if (!done)
        ShowOutOfMemoryMessage();
    m_pDlg->EnableApply();
}

bool CToolBoxEffects::ApplyChanges()
{
    // A failed commit returns before the reset, so the sliders keep their values.
    if (!CToolBoxPage::ApplyChanges())
        return false;
    // The backup now contains this effect. Left at their old values, the sliders would apply it a
    // second time on the next change.
    ResetControls();
    return true;
}
