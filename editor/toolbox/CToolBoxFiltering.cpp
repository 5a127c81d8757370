/*
 * Computes the working picture from the backup with one chosen filter at a strength. The filter
 * and the blur kind are kept in the application object and the strength in the page; each handler
 * stores its own value and then calls ApplyFilter, which reads them all. The strength returns to
 * zero when the page is shown and after a successful commit, while the remembered filter and blur
 * stay.
 */
#include "editor/toolbox/CToolBoxFiltering.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/export/DialogTexts.h"
#include "editor/toolbox/CDlgToolBox.h"
#include "editor/toolbox/ToolBoxPageValues.h"
#include "editor/toolbox/ToolboxComputations.h"
#include "engine/CPicture.h"
#include "framework/CDataExchange.h"
#include "framework/CScrollBar.h"
#include "framework/CWaitCursor.h"

namespace
{
const int kDialogTexts = 12;
const UINT kFirstRadio = 1088;
// Inclusive: five filters take the ids 1088 to 1092.
const UINT kLastRadio = kFirstRadio + CToolBoxFiltering::FilterCount - 1;
const UINT kBlurList = 1137;
const UINT kStrengthSlider = 1050;
const UINT kStrengthText = 1051;
const UINT kLabel = 1220;
const UINT kInstruction = 1221;
// Texts 0 to 4 name the filters, 5 is the label, 6 and 7 are the two lines of the instruction, and
// 8 to 11 name the blurs.
const int kLabelText = 5;
const int kInstructionText = 6;
const int kFirstBlurText = 8;
}

BEGIN_MESSAGE_MAP(CToolBoxFiltering, CToolBoxPage)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstRadio, kLastRadio, OnFilterKind)
    ON_CBN_SELCHANGE(kBlurList, OnBlurKind)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CToolBoxFiltering::CToolBoxFiltering() : CToolBoxPage(IDD, PageIndex), m_nStrength(0)
{
}

CToolBoxFiltering::~CToolBoxFiltering()
{
}

void CToolBoxFiltering::DoDataExchange(CDataExchange* pDX)
{
    CToolBoxPage::DoDataExchange(pDX);
    DDX_Control(pDX, kBlurList, m_BlurCombo);
    DDX_Control(pDX, kStrengthSlider, m_StrengthSlider);
    DDX_Text(pDX, kStrengthText, m_sStrength);
}

BOOL CToolBoxFiltering::OnInitDialog()
{
    CToolBoxPage::OnInitDialog();
    for (int i = 0; i < FilterCount; ++i)
        SetDlgItemText(kFirstRadio + i, DialogTexts::Text(kDialogTexts, i));
    SetDlgItemText(kLabel, DialogTexts::Text(kDialogTexts, kLabelText));
    // The language table hands every text out in one buffer.
    CString instruction = DialogTexts::Text(kDialogTexts, kInstructionText);
    instruction += "\n";
    // Fetched only after the first line has been copied into the CString; with both pointers taken
    // beforehand, the second text would appear twice.
    instruction += DialogTexts::Text(kDialogTexts, kInstructionText + 1);
    SetDlgItemText(kInstruction, instruction);
    CEditorApp* app = GetEditorApp();
    int blur = 0, filter = 0;
    if (app)
    {
        // Written back as well, so that ApplyFilter uses the same indexes that the list and the
        // radio buttons show.
        blur = app->m_nLastUsedBlur = ClampToolBoxMemory(app->m_nLastUsedBlur, BlurCount - 1);
        filter = app->m_nLastUsedFilter = ClampToolBoxMemory(app->m_nLastUsedFilter, FilterCount - 1);
    }
    FillTextList(m_BlurCombo, kDialogTexts, kFirstBlurText, BlurCount, blur);
    CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio + filter);
    ResetControls();
    return TRUE;
}

void CToolBoxFiltering::ResetControls()
{
    m_nStrength = 0;
    FormatPercent(&m_sStrength, 0);
    ResetValueSlider(m_StrengthSlider, 0, 100);
    if (m_hWnd)
        UpdateData(FALSE);
}

BOOL CToolBoxFiltering::OnSetActive()
{
    ResetControls();
    return CToolBoxPage::OnSetActive();
}

void CToolBoxFiltering::OnFilterKind(UINT nID)
{
    // Stored before ApplyFilter, which takes the filter from the application object: id 1090 gives
    // filter 2.
    if (CEditorApp* app = GetEditorApp())
        app->m_nLastUsedFilter = (int)(nID - kFirstRadio);
    ApplyFilter();
}

void CToolBoxFiltering::OnBlurKind()
{
    const int selection = m_BlurCombo.GetCurSel();
    CEditorApp* app = GetEditorApp();
    // With no selection (-1) the remembered blur stays and is applied again. The filter's radio
    // button is not touched; ApplyFilterTable receives both values.
    if (app && selection >= 0 && selection < BlurCount)
        app->m_nLastUsedBlur = selection;
    ApplyFilter();
}

void CToolBoxFiltering::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // Other scroll messages are ignored; the window's own scroll bar would arrive with a null
    // pointer.
    if (!pScrollBar || pScrollBar->m_hWnd != m_StrengthSlider.m_hWnd)
        return;
    m_nStrength = m_StrengthSlider.GetPos();
    FormatPercent(&m_sStrength, m_nStrength);
    UpdateData(FALSE);
    ApplyFilter();
    if (m_pDlg)
        m_pDlg->EnableApply();
}

void CToolBoxFiltering::ApplyFilter()
{
    CEditorApp* app = GetEditorApp();
    if (!app || !m_pDlg || !m_pDlg->m_pWorking || !m_pDlg->m_pBackup)
        return;
    bool done;
    {
        // The inner scope restores the cursor before a message box can open.
        CWaitCursor wait;
        done = ApplyFilterTable(*m_pDlg->m_pWorking, *m_pDlg->m_pBackup, app->m_nLastUsedFilter,
                                app->m_nLastUsedBlur, m_nStrength);
        m_pDlg->InvalidatePreview();
    }
    // The preview then shows the picture without the filter, which is what Apply would keep.
    if (!done)
        ShowOutOfMemoryMessage();
}

bool CToolBoxFiltering::ApplyChanges()
{
    // A failed commit leaves the strength as the user set it.
    if (!CToolBoxPage::ApplyChanges())
        return false;
    ResetControls();
    return true;
}
