/*
 * Edits a copy of the application's preferences and writes it back when the user confirms.
 * OnInitDialog fills the texts, reads the preferences into the members and then moves the members
 * to the controls; OnOK makes the opposite trip. The speed and quality choices belong to software
 * rendering, so they are enabled only while OpenGL is switched off. Cancelling leaves the
 * application untouched, since nothing is stored before OnOK.
 */
#include "editor/ui/CPreferencesDlg.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "framework/CDataExchange.h"

namespace
{
const UINT kLoadLast = 1046;
const UINT kUseOpenGL = 1194;
const UINT kSoftwareNote = 1198;
const UINT kSpeed = 1169;
const UINT kQuality = 1170;
const UINT kZoomSources = 1047;
const UINT kGreenCross = 1127;
const UINT kAddMapped = 1128;
const UINT kAutoJump = 1126;
const UINT kDotSize = 1030;
const UINT kDifferentColors = 1031;
const UINT kOneColor = 1032;
const UINT kDotColor = 1018;
const UINT kHelp = 1156;
const int kDotSizeItems = 3;
// The size names are consecutive dialog texts, here items 18, 19 and 20, and a name's place in the
// list is the stored dot size.
const int kFirstDotSizeText = 18;
const int kHelpCaption = 3;
const int kPickerDefaultCaption = 12;
const int kPickerCustomCaption = 13;

// Labels and the dialog texts they show, in the language file's item order.
const struct { UINT control; int item; } kLabels[] = {
    {1220, 1}, {kLoadLast, 2}, {1221, 3}, {kUseOpenGL, 4}, {kSpeed, 7}, {kQuality, 8},
    {1222, 9}, {kZoomSources, 10}, {1223, 11}, {kGreenCross, 12}, {kAddMapped, 13},
    {kAutoJump, 14}, {1224, 15}, {kDifferentColors, 16}, {kOneColor, 17}};
} // namespace

BEGIN_MESSAGE_MAP(CPreferencesDlg, CDialog)
    ON_BN_CLICKED(kDifferentColors, OnDifferentColors)
    ON_BN_CLICKED(kOneColor, OnOneColor)
    ON_BN_CLICKED(kSpeed, OnSpeed)
    ON_BN_CLICKED(kQuality, OnQuality)
    ON_BN_CLICKED(kUseOpenGL, OnUseOpenGL)
    ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

CPreferencesDlg::CPreferencesDlg()
    : CDialog(IDD, NULL), m_btnDotColor(40, 4, (COLORREF)-1, 18, 18, 26536, 26537), m_crDotColor(0),
      m_nColorMode(0), m_nQuality(0), m_bLoadLast(FALSE), m_bAutoJump(FALSE), m_bGreenCross(FALSE),
      m_bZoomSources(FALSE), m_bAddMapped(FALSE), m_bUseOpenGL(TRUE)
{
    m_nIDHelpButton = kHelp;
}

void CPreferencesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The picker must be attached to its control before its colour is exchanged below.
    DDX_Control(pDX, kDotColor, m_btnDotColor);
    DDX_Control(pDX, kDotSize, m_cbDotSize);
    DDX_ColorPicker(pDX, kDotColor, m_crDotColor);
    // The radio value is the index within a group that starts at the named button: 0 is different
    // colours and 1 is one colour. The pair starting at kSpeed works likewise, with 1 for quality.
    DDX_Radio(pDX, kDifferentColors, m_nColorMode);
    DDX_Radio(pDX, kSpeed, m_nQuality);
    DDX_Check(pDX, kLoadLast, m_bLoadLast);
    DDX_Check(pDX, kAutoJump, m_bAutoJump);
    DDX_Check(pDX, kGreenCross, m_bGreenCross);
    DDX_Check(pDX, kZoomSources, m_bZoomSources);
    DDX_Check(pDX, kAddMapped, m_bAddMapped);
    DDX_Check(pDX, kUseOpenGL, m_bUseOpenGL);
}

BOOL CPreferencesDlg::OnInitDialog()
{
    // The base exchange attaches the picker and the list before they are filled.
    CDialog::OnInitDialog();
    SetTexts();
    ReadPreferences();
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    // Without a language table the entries are blank but still added, so the selection index keeps
    // its meaning.
    for (int i = 0; i < kDotSizeItems; ++i)
        m_cbDotSize.AddString(table ? table->GetDialogText(TextSection, kFirstDotSizeText + i) : "");
    // This needs the filled list. A stored size outside it selects nothing, and OnOK then leaves
    // that size as it was.
    m_cbDotSize.SetCurSel(app ? app->m_nDotSize : 0);
    EnableSoftwareChoices(!m_bUseOpenGL);
    // The exchange in the base OnInitDialog showed the constructor's defaults; this second one
    // shows the preferences read since.
    UpdateData(FALSE);
    return TRUE;
}

void CPreferencesDlg::SetTexts()
{
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    if (!table)
        return;
    SetWindowText(table->GetDialogText(TextSection, 0));
    for (const auto& label : kLabels)
        SetDlgItemText(label.control, table->GetDialogText(TextSection, label.item));
    // The table hands out one result buffer: the two halves of the note are copied apart.
    char note[2 * LanguageText::TextLength + 2];
    // The buffer holds two texts of up to TextLength - 1 characters with the newline and the
    // terminator.
    lstrcpynA(note, table->GetDialogText(TextSection, 5), LanguageText::TextLength);
    lstrcatA(note, "\n");
    lstrcatA(note, table->GetDialogText(TextSection, 6));
    SetDlgItemText(kSoftwareNote, note);
    SetDlgItemText(kHelp, table->GetCaption(kHelpCaption));
    SetDlgItemText(IDOK, table->GetCaption(0));
    SetDlgItemText(IDCANCEL, table->GetCaption(1));
    m_btnDotColor.SetDefaultButtonText(table->GetCaption(kPickerDefaultCaption));
    m_btnDotColor.SetCustomButtonText(table->GetCaption(kPickerCustomCaption));
}

void CPreferencesDlg::ReadPreferences()
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    // Flags are turned into exactly 0 or 1 on the way in, as the check boxes and radio groups
    // expect. Without an application the constructor's defaults remain.
    m_crDotColor = app->m_crPointColor;
    m_bLoadLast = app->m_bLoadLast ? TRUE : FALSE;
    m_bAutoJump = app->m_bAutoJump ? TRUE : FALSE;
    m_bAddMapped = app->m_bAddMapped ? TRUE : FALSE;
    m_bGreenCross = app->m_bGreenCross ? TRUE : FALSE;
    m_bUseOpenGL = app->m_bUseOpenGL ? TRUE : FALSE;
    m_bZoomSources = app->m_bZoomSources ? TRUE : FALSE;
    m_nQuality = app->m_bQualityOptimized ? 1 : 0;
    m_nColorMode = app->m_bInputColorType ? 1 : 0;
}

void CPreferencesDlg::EnableSoftwareChoices(BOOL enable)
{
    const UINT controls[] = {kSoftwareNote, kSpeed, kQuality};
    // A control the dialog template does not have is skipped.
    for (UINT id : controls)
        if (HWND control = ::GetDlgItem(m_hWnd, (int)id))
            ::EnableWindow(control, enable);
}

void CPreferencesDlg::OnDifferentColors()
{
    m_nColorMode = 0;
}

void CPreferencesDlg::OnOneColor()
{
    m_nColorMode = 1;
}

void CPreferencesDlg::OnSpeed()
{
    m_nQuality = 0;
}

void CPreferencesDlg::OnQuality()
{
    m_nQuality = 1;
}

void CPreferencesDlg::OnUseOpenGL()
{
    // The members lag behind the controls until an exchange, so the new check state is fetched
    // before it is used.
    UpdateData(TRUE);
    EnableSoftwareChoices(!m_bUseOpenGL);
}

void CPreferencesDlg::OnHelp()
{
    if (CEditorApp* app = GetEditorApp())
        app->ShowHelp(HelpPreferences);
}

void CPreferencesDlg::OnOK()
{
    // A failed exchange keeps the dialog open with no preference changed.
    if (!UpdateData(TRUE))
        return;
    CEditorApp* app = GetEditorApp();
    if (app)
    {
        app->m_crPointColor = m_crDotColor;
        app->m_bQualityOptimized = m_nQuality == 1 ? 1 : 0;
        app->m_bInputColorType = m_nColorMode == 1 ? 1 : 0;
        // GetCurSel gives -1 when nothing is selected; the range test then keeps the former size.
        int size = m_cbDotSize.GetCurSel();
        if (size >= 0 && size < kDotSizeItems)
            app->m_nDotSize = size;
        app->m_bLoadLast = m_bLoadLast ? 1 : 0;
        app->m_bAutoJump = m_bAutoJump ? 1 : 0;
        app->m_bAddMapped = m_bAddMapped ? 1 : 0;
        app->m_bGreenCross = m_bGreenCross ? 1 : 0;
        app->m_bZoomSources = m_bZoomSources ? 1 : 0;
    }
    // The base OnOK is not called, because the exchange and the closing both happen here.
    EndDialog(IDOK);
}
