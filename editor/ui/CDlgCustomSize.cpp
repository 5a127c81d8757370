/*
 * Lets the user enter a custom width and height, optionally tied to the document's proportions.
 * OnInitDialog loads the stored size and computes both side ratios. Each edit then reads the typed
 * side and, with the option on, derives the other through KeptAspect and writes both back to the
 * controls. OnOK clamps the pair and stores it in the application object.
 */
#include "editor/ui/CDlgCustomSize.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "framework/CDataExchange.h"

namespace
{
const UINT kKeepAspect = 902;
const UINT kWidth = 1079;
const UINT kHeight = 1080;
const int kPixelsCaption = 11;
} // namespace

BEGIN_MESSAGE_MAP(CDlgCustomSize, CDialog)
    ON_EN_CHANGE(kWidth, OnWidthChange)
    ON_BN_CLICKED(kKeepAspect, OnWidthChange)
    ON_EN_CHANGE(kHeight, OnHeightChange)
END_MESSAGE_MAP()

CDlgCustomSize::CDlgCustomSize()
    : CDialog(IDD, NULL), m_bKeepAspect(TRUE), m_nHeight(0), m_nWidth(0), m_fWidthPerHeight(1.0),
      m_fHeightPerWidth(1.0)
{
}

int CDlgCustomSize::ScaledSide(int value, double ratio)
{
    double scaled = (double)value * ratio;
    // Written as a negation so that NaN gives 0 as well as negative values.
    if (!(scaled >= 0.0))
        return 0;
    // The limit is tested before the cast, since converting a double beyond int's range is
    // undefined. The cast drops the fraction: 101 at ratio 0.5 gives 50.
    if (scaled > (double)MaxSide)
        return MaxSide;
    return (int)scaled;
}

double CDlgCustomSize::SideRatio(int numerator, int denominator)
{
    // Sides below 1 count as 1, so an empty document gives ratio 1.0 and no division by zero.
    return (double)(numerator < 1 ? 1 : numerator) / (double)(denominator < 1 ? 1 : denominator);
}

int CDlgCustomSize::ClampSide(int value)
{
    return value < MinSide ? MinSide : value > MaxSide ? MaxSide : value;
}

void CDlgCustomSize::KeptAspect(int typed, double otherPerTyped, double typedPerOther, int* typedSide,
                                int* otherSide)
{
    const int side = typed < 0 ? 0 : typed > MaxSide ? MaxSide : typed;
    // When the other side would pass the limit, it is pinned there and the typed side is worked
    // back from it. With otherPerTyped 2.0 and typedPerOther 0.5, typing MaxSide gives MaxSide for
    // the other side and half of it for the typed one.
    if ((double)side * otherPerTyped > (double)MaxSide)
    {
        *otherSide = MaxSide;
        *typedSide = ScaledSide(MaxSide, typedPerOther);
        return;
    }
    *typedSide = side;
    *otherSide = ScaledSide(side, otherPerTyped);
}

void CDlgCustomSize::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kKeepAspect, m_bKeepAspect);
    DDX_Text(pDX, kHeight, m_nHeight);
    DDX_Text(pDX, kWidth, m_nWidth);
}

BOOL CDlgCustomSize::OnInitDialog()
{
    CDialog::OnInitDialog();
    CEditorApp* app = GetEditorApp();
    if (!app)
        return TRUE;
    if (LanguageText* table = app->m_pLanguage)
    {
        SetWindowText(table->GetDialogText(TextSection, 0));
        SetDlgItemText(1220, table->GetDialogText(TextSection, 1));
        SetDlgItemText(1221, table->GetDialogText(TextSection, 2));
        SetDlgItemText(1222, table->GetCaption(kPixelsCaption));
        SetDlgItemText(1223, table->GetCaption(kPixelsCaption));
        SetDlgItemText(kKeepAspect, table->GetDialogText(TextSection, 3));
        SetDlgItemText(IDOK, table->GetCaption(0));
        SetDlgItemText(IDCANCEL, table->GetCaption(1));
    }
    m_nWidth = app->m_nCustomWidth;
    m_nHeight = app->m_nCustomHeight;
    // The ratios come from the document, not from the stored custom size, so the pair first shown
    // may be out of proportion until an edit.
    m_fWidthPerHeight = SideRatio(app->m_Doc.m_nWidth, app->m_Doc.m_nHeight);
    m_fHeightPerWidth = SideRatio(app->m_Doc.m_nHeight, app->m_Doc.m_nWidth);
    m_bKeepAspect = TRUE;
    UpdateData(FALSE);
    return TRUE;
}

bool CDlgCustomSize::ReadSide(UINT control, int* value)
{
    // The option is refreshed even when the number cannot be read.
    m_bKeepAspect = ::IsDlgButtonChecked(m_hWnd, (int)kKeepAspect) == BST_CHECKED;
    BOOL ok = FALSE;
    UINT read = ::GetDlgItemInt(m_hWnd, (int)control, &ok, FALSE);
    // An empty or unreadable field leaves the value alone, so the other side does not jump while
    // the user retypes.
    if (!ok)
        return false;
    *value = read > (UINT)0x7FFFFFFF ? 0x7FFFFFFF : (int)read;
    return true;
}

void CDlgCustomSize::OnWidthChange()
{
    // Also runs when the option is clicked, so ticking it recomputes the height from the width.
    // With the option off, the typed width is still kept.
    if (!ReadSide(kWidth, &m_nWidth) || !m_bKeepAspect)
        return;
    KeptAspect(m_nWidth, m_fHeightPerWidth, m_fWidthPerHeight, &m_nWidth, &m_nHeight);
    // A side brought down to the limit shows at once. The exchange's own change
    // notifications are not passed on, so this settles.
    UpdateData(FALSE);
}

void CDlgCustomSize::OnHeightChange()
{
    if (!ReadSide(kHeight, &m_nHeight) || !m_bKeepAspect)
        return;
    // The ratios and outputs are swapped against OnWidthChange, as the height is now the typed
    // side.
    KeptAspect(m_nHeight, m_fWidthPerHeight, m_fHeightPerWidth, &m_nHeight, &m_nWidth);
    UpdateData(FALSE);
}

void CDlgCustomSize::OnOK()
{
    // A field that fails the exchange keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    if (CEditorApp* app = GetEditorApp())
    {
        // MinSide is enforced only here, so that a short, half-typed number is not altered during
        // editing.
        app->m_nCustomWidth = ClampSide(m_nWidth);
        app->m_nCustomHeight = ClampSide(m_nHeight);
    }
    EndDialog(IDOK);
}
