/*
 * Drives eleven sliders from one table, s_Rows, so that exchange, reset and scrolling are each a
 * loop over the same rows. A slider move reads positions into the value members, formats their
 * texts, and has ApplyTuning pass them through Values() to the global function of that name, which
 * works on the dialog's working and backup pictures. The page holds no picture itself and reaches
 * both through m_pDlg. Activating the page or committing successfully puts every slider back to 0.
 */
#include "editor/toolbox/CToolBoxTuning.h"

#include "editor/app/AppHelpers.h"
#include "editor/export/DialogTexts.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/toolbox/ToolBoxPageValues.h"
#include "engine/CPicture.h"
#include "framework/CDataExchange.h"
#include "framework/CWaitCursor.h"

namespace
{
const int kDialogTexts = 11;
// Label ids run on from here in row order: row 0 is 1220 and row 10 is 1230.
const UINT kFirstLabel = 1220;
const int kHighest = 100;
}

// Row order is shared with the label ids and the dialog texts, both indexed by the same i, so
// moving a row without its text would mislabel a slider. The last column is the lowest position: 0
// for the one-sided highlight, shadow and glow, -100 for the rest.
const CToolBoxTuning::Row CToolBoxTuning::s_Rows[ControlCount] = {
    {&CToolBoxTuning::m_nContrast, &CToolBoxTuning::m_ContrastSlider, &CToolBoxTuning::m_sContrast, 1064, 1065, -100},
    {&CToolBoxTuning::m_nBrightness, &CToolBoxTuning::m_BrightnessSlider, &CToolBoxTuning::m_sBrightness, 1012, 1014,
     -100},
    {&CToolBoxTuning::m_nSaturation, &CToolBoxTuning::m_SaturationSlider, &CToolBoxTuning::m_sSaturation, 1030, 1033,
     -100},
    {&CToolBoxTuning::m_nHighlight, &CToolBoxTuning::m_HighlightSlider, &CToolBoxTuning::m_sHighlight, 1031, 1034, 0},
    {&CToolBoxTuning::m_nShadow, &CToolBoxTuning::m_ShadowSlider, &CToolBoxTuning::m_sShadow, 1035, 1036, 0},
    {&CToolBoxTuning::m_nLight, &CToolBoxTuning::m_LightSlider, &CToolBoxTuning::m_sLight, 1067, 1068, -100},
    {&CToolBoxTuning::m_nGlow, &CToolBoxTuning::m_GlowSlider, &CToolBoxTuning::m_sGlow, 1037, 1038, 0},
    {&CToolBoxTuning::m_nSunlight, &CToolBoxTuning::m_SunlightSlider, &CToolBoxTuning::m_sSunlight, 1039, 1040, -100},
    {&CToolBoxTuning::m_nRed, &CToolBoxTuning::m_RedSlider, &CToolBoxTuning::m_sRed, 1041, 1042, -100},
    {&CToolBoxTuning::m_nGreen, &CToolBoxTuning::m_GreenSlider, &CToolBoxTuning::m_sGreen, 1043, 1046, -100},
    {&CToolBoxTuning::m_nBlue, &CToolBoxTuning::m_BlueSlider, &CToolBoxTuning::m_sBlue, 1047, 1048, -100},
};

BEGIN_MESSAGE_MAP(CToolBoxTuning, CToolBoxPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CToolBoxTuning::CToolBoxTuning()
    : CToolBoxPage(IDD, PageIndex), m_nContrast(0), m_nBrightness(0), m_nSaturation(0), m_nHighlight(0),
      m_nShadow(0), m_nLight(0), m_nGlow(0), m_nSunlight(0), m_nRed(0), m_nGreen(0), m_nBlue(0)
{
}

CToolBoxTuning::~CToolBoxTuning()
{
}

void CToolBoxTuning::DoDataExchange(CDataExchange* pDX)
{
    CToolBoxPage::DoDataExchange(pDX);
    for (int i = 0; i < ControlCount; ++i)
    {
        DDX_Control(pDX, s_Rows[i].sliderId, this->*s_Rows[i].slider);
        DDX_Text(pDX, s_Rows[i].textId, this->*s_Rows[i].text);
    }
}

// The base call comes first because ResetControls can only set sliders that already have a window;
// ResetValueSlider returns at once for the others.
BOOL CToolBoxTuning::OnInitDialog()
{
    CToolBoxPage::OnInitDialog();
    for (int i = 0; i < ControlCount; ++i)
        SetDlgItemText(kFirstLabel + i, DialogTexts::Text(kDialogTexts, i));
    ResetControls();
    return TRUE;
}

// Can run before the window exists: the members are zeroed regardless, and only the transfer to
// the controls depends on m_hWnd.
void CToolBoxTuning::ResetControls()
{
    for (int i = 0; i < ControlCount; ++i)
    {
        const Row& row = s_Rows[i];
        this->*row.value = 0;
        FormatPercent(&(this->*row.text), 0);
        ResetValueSlider(this->*row.slider, row.lowest, kHighest);
    }
    if (m_hWnd)
        UpdateData(FALSE);
}

BOOL CToolBoxTuning::OnSetActive()
{
    ResetControls();
    return CToolBoxPage::OnSetActive();
}

TuningValues CToolBoxTuning::Values() const
{
    TuningValues v;
    v.contrast = m_nContrast;
    v.brightness = m_nBrightness;
    v.saturation = m_nSaturation;
    v.highlight = m_nHighlight;
    v.shadow = m_nShadow;
    v.light = m_nLight;
    v.glow = m_nGlow;
    v.sunlight = m_nSunlight;
    v.red = m_nRed;
    v.green = m_nGreen;
    v.blue = m_nBlue;
    return v;
}

// One handler serves all sliders. It ignores its arguments and reads every position again, so
// values and texts agree with the controls before the picture is computed.
void CToolBoxTuning::OnHScroll(UINT, UINT, CScrollBar*)
{
    for (int i = 0; i < ControlCount; ++i)
    {
        const Row& row = s_Rows[i];
        this->*row.value = (this->*row.slider).GetPos();
        FormatPercent(&(this->*row.text), this->*row.value);
    }
    UpdateData(FALSE);
    ApplyTuning();
    if (m_pDlg)
        m_pDlg->EnableApply();
}

void CToolBoxTuning::ApplyTuning()
{
    if (!m_pDlg || !m_pDlg->m_pWorking || !m_pDlg->m_pBackup)
        return;
    // The inner block ends the wait cursor's lifetime before the out-of-memory message can appear.
    // Because the backup is the input, contrast moved to 10 and then to 20 gives 20, not 30.
    bool done;
    {
        CWaitCursor wait;
        done = ::ApplyTuning(*m_pDlg->m_pWorking, *m_pDlg->m_pBackup, Values());
        m_pDlg->InvalidatePreview();
    }
    // The preview then shows the picture untuned, which is what Apply would keep.
    if (!done)
        ShowOutOfMemoryMessage();
}

// When the base class refuses, the sliders keep their positions, so the user's values are not
// lost.
bool CToolBoxTuning::ApplyChanges()
{
    if (!CToolBoxPage::ApplyChanges())
        return false;
    ResetControls();
    return true;
}
