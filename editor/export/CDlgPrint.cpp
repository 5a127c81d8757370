/*
 * Shows the print choices with a live preview and sends the image to the printer. OnInitDialog
 * takes the choices from the application's PrintSettings into the members, the handlers change a
 * member and invalidate the preview, and OnOK writes them back before Print reads them.
 * ComputeLayout turns the choices into a source and an output rectangle; PaintPreview and Print
 * both call it, so screen and paper follow the same arithmetic. m_pImage has to be set from
 * outside, as without it there is no layout and nothing prints. A printer picked in OnSetup goes
 * straight into PrintSettings and so stays even when this dialog is cancelled.
 */
#include "editor/export/CDlgPrint.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/DecimalText.h"
#include "editor/app/LanguageText.h"
#include "editor/export/DialogTexts.h"
#include "editor/export/PrinterDevice.h"
#include "engine/CDib24.h"
#include "framework/CBrush.h"
#include "framework/CDataExchange.h"
#include "framework/CPrintDialog.h"
#include "framework/CUiSeam.h"

#include <commctrl.h>
#include <stdio.h>

namespace
{
const int kDialog = 3;
const UINT kPresetCombo = 1098;
const UINT kCopies = 256;
const UINT kCopiesUpDown = 257;
const UINT kPrinterLabel = 279;
const UINT kCenter = 290;
// The three scale buttons have consecutive ids in the order of ScaleMode: 399 is Unscaled, 400
// Preset, 401 FitToPaper. OnInitDialog and OnScaleMode convert by adding or subtracting 399, so
// ids and enum must change together.
const UINT kFirstScale = 399;
const UINT kLastScale = 401;
const UINT kShrink = 402;
const UINT kCrop = 403;
const UINT kPreview = 3;
const UINT kSetup = 1078;
const UINT kHelp = 3008;
const int kCancelCaption = 1;
const int kHelpCaption = 3;
const int kInchesCaption = 10;
// No selection, no page numbers, copies in the device mode, print to file hidden.
const DWORD kSetupFlags = 0x14000C;
const char kDocumentName[] = "Quorvalent";

// Inches as double constants: 3.36 x 300 must give 1008, which a float would not.
const struct { const char* label; int labelText; double width; double height; } kPresets[CDlgPrint::PresetCount] = {
    {"3.5 x 5 ", -1, 3.5, 5.0},  {"4 x 6 ", -1, 4.0, 6.0},      {"5 x 7 ", -1, 5.0, 7.0},
    {"8 x 10 ", -1, 8.0, 10.0},  {" 2.4 x 3.36 ", 14, 2.4, 3.36}, {" 3.5 x 2 ", 15, 3.5, 2.0},
    {" 4.8 x 4.8 ", 16, 4.8, 4.8}, {" 6 x 4 ", 17, 6.0, 4.0}};

const char* DialogText(int item)
{
    return DialogTexts::Text(kDialog, item);
}

// A value out of range becomes the fallback, not the nearest bound: 9 in the range 0 to 7 with
// fallback 0 gives 0.
int Clamped(int value, int lo, int hi, int fallback)
{
    return value < lo || value > hi ? fallback : value;
}

// a x b / c without overflow; c > 0.
int Proportion(int a, int b, int c)
{
    // The product is made in 64 bits because 60000 x 60000 already exceeds an int. The quotient is
    // truncated.
    return (int)((long long)a * b / c);
}

// The largest size of the image's proportions that fits the box.
void FitInside(int iw, int ih, int boxWidth, int boxHeight, int* width, int* height)
{
    *width = boxWidth;
    *height = Proportion(boxWidth, ih, iw);
    // The full box width is tried first, and only a height that overflows switches to the full
    // height. A 640 x 480 image in a 1050 x 1500 box gives 1050 x 787; a 480 x 640 image in a 1500
    // x 1050 box would be 2000 high, so it becomes 787 x 1050.
    if (*height > boxHeight)
    {
        *height = boxHeight;
        *width = Proportion(boxHeight, iw, ih);
    }
}

RECT RectOf(const PrintRect& r)
{
    // Right and bottom are exclusive, as in other Windows rectangles.
    RECT rect = {r.x, r.y, r.x + r.w, r.y + r.h};
    return rect;
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgPrint, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstScale, kLastScale, OnScaleMode)
    ON_CONTROL_RANGE(BN_CLICKED, kShrink, kCrop, OnCropMode)
    ON_CBN_SELCHANGE(kPresetCombo, OnPresetChange)
    ON_BN_CLICKED(kCenter, OnCenter)
    ON_BN_CLICKED(kSetup, OnSetup)
    ON_BN_CLICKED(kHelp, OnHelp)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CDlgPrint::CDlgPrint(CWnd* pParent)
    : CDialog(IDD, pParent), m_pImage(nullptr), m_nScaleType(0), m_bCrop(0), m_nPreset(0), m_nCopies(1),
      m_bCenter(0)
{
    m_rcSource = {0, 0, 0, 0};
    m_rcOutput = {0, 0, 0, 0};
    m_nIDHelpButton = kHelp;
}

CDlgPrint::~CDlgPrint()
{
}

PrintSettings* CDlgPrint::Settings()
{
    CEditorApp* app = GetEditorApp();
    return app ? &app->m_PrintSettings : nullptr;
}

void CDlgPrint::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kCopies, m_nCopies);
    // The check belongs directly after the exchange of the same field. A count outside 1 to 99
    // makes UpdateData fail, and OnOK then neither stores nor prints.
    DDV_MinMaxInt(pDX, m_nCopies, 1, MaxCopies);
    DDX_Text(pDX, kPrinterLabel, m_sPrinterLabel);
    DDX_Check(pDX, kCenter, m_bCenter);
    DDX_Control(pDX, kPresetCombo, m_cbPreset);
}

BOOL CDlgPrint::OnInitDialog()
{
    if (PrintSettings* ps = Settings())
    {
        // The number of copies starts again at 1 each time the dialog opens; the other choices are
        // remembered.
        m_nCopies = 1;
        ps->nCopies = 1;
        // Stored values are checked because the scale mode selects a radio button by offset and
        // the preset indexes kPresets.
        m_nScaleType = Clamped(ps->nScaleType, Unscaled, FitToPaper, Unscaled);
        m_bCrop = ps->bCrop ? 1 : 0;
        m_nPreset = Clamped(ps->nPreset, 0, PresetCount - 1, 0);
        m_bCenter = ps->bCenter ? 1 : 0;
        FormatPrinterLabel();
    }
    CDialog::OnInitDialog();   // the members into the controls

    SetWindowText(DialogText(0));
    const struct { UINT id; int item; } texts[] = {{1221, 1}, {1226, 2}, {399, 3}, {400, 4}, {401, 5}, {1223, 6},
                                                   {402, 7},  {403, 8},  {kCenter, 9}, {1225, 10}, {1224, 11},
                                                   {IDOK, 13}, {kSetup, 12}};
    for (const auto& t : texts)
        SetDlgItemText(t.id, DialogText(t.item));
    SetDlgItemText(kHelp, DialogTexts::Caption(kHelpCaption));
    SetDlgItemText(IDCANCEL, DialogTexts::Caption(kCancelCaption));

    ::SendDlgItemMessageA(m_hWnd, kCopiesUpDown, UDM_SETRANGE32, 1, MaxCopies);
    // This needs m_cbPreset attached to its control, which the data exchange in the base class
    // call above does.
    FillPresets();
    CheckRadioButton(kFirstScale, kLastScale, kFirstScale + m_nScaleType);
    CheckRadioButton(kShrink, kCrop, m_bCrop ? kCrop : kShrink);
    EnablePresetControls();
    RepaintPreview();
    return TRUE;
}

void CDlgPrint::FillPresets()
{
    m_cbPreset.ResetContent();
    // Room for two table texts, the lead and the inches caption, plus the size text between them.
    char label[2 * LanguageText::TextLength + 32];
    for (int i = 0; i < PresetCount; ++i)
    {
        PresetLabel(i, label, sizeof(label));
        m_cbPreset.AddString(label);
    }
    m_cbPreset.SetCurSel(m_nPreset);
}

void CDlgPrint::PresetLabel(int preset, char* label, int size)
{
    if (size < 1)
        return;
    // An index out of range falls back to the first preset. Entries with labelText -1 have no lead
    // text; preset 4 is text 14, then its size, then the inches caption.
    preset = Clamped(preset, 0, PresetCount - 1, 0);
    // The table hands out one result buffer: the first text is copied before the second.
    char lead[LanguageText::TextLength];
    lstrcpynA(lead, kPresets[preset].labelText >= 0 ? DialogText(kPresets[preset].labelText) : "", sizeof(lead));
    snprintf(label, (size_t)size, "%s%s%s", lead, kPresets[preset].label, DialogTexts::Caption(kInchesCaption));
}

void CDlgPrint::EnablePresetControls()
{
    // ComputeLayout reads the preset and the crop choice only in Preset mode, so their controls
    // are disabled in the other two.
    const BOOL preset = m_nScaleType == Preset;
    const UINT ids[] = {kPresetCombo, kShrink, kCrop};
    for (UINT id : ids)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), preset);
}

void CDlgPrint::RepaintPreview()
{
    // No background erase: OnDrawItem copies a finished picture over the inner area, and erasing
    // first would only flicker.
    if (HWND preview = ::GetDlgItem(m_hWnd, kPreview))
        ::InvalidateRect(preview, NULL, FALSE);
}

void CDlgPrint::FormatPrinterLabel()
{
    const PrintSettings* ps = Settings();
    if (!ps)
        return;
    const int dpi = ps->nDotsPerInch;
    CString width, height;
    // The page is kept in printer pixels, so 2550 pixels at 300 DPI are 8.5 inches. Without a
    // resolution the size is given as 0 instead of dividing by zero.
    FormatDecimal(&width, dpi > 0 ? (double)ps->nPageWidth / dpi : 0.0, 1);
    FormatDecimal(&height, dpi > 0 ? (double)ps->nPageHeight / dpi : 0.0, 1);
    m_sPrinterLabel.Format("Printer: %s      (%s x %s at %d DPI)", ps->szPrinterName, (LPCSTR)width,
                           (LPCSTR)height, dpi);
}

void CDlgPrint::PresetSize(int preset, int dotsPerInch, int* width, int* height)
{
    preset = Clamped(preset, 0, PresetCount - 1, 0);
    *width = (int)(kPresets[preset].width * dotsPerInch);
    *height = (int)(kPresets[preset].height * dotsPerInch);
}

bool CDlgPrint::ComputeLayout()
{
    m_rcSource = {0, 0, 0, 0};
    m_rcOutput = {0, 0, 0, 0};
    const PrintSettings* ps = Settings();
    if (!ps || !m_pImage || !m_pImage->m_pBits)
        return false;
    const int iw = m_pImage->m_nWidth, ih = m_pImage->m_nHeight;
    const int pw = ps->nPageWidth, ph = ps->nPageHeight;
    if (iw <= 0 || ih <= 0 || pw <= 0 || ph <= 0 || ps->nDotsPerInch <= 0)
        return false;

    // Starting point for all modes: the whole image, one image pixel to one printer pixel.
    // Unscaled keeps this unless the page is smaller.
    m_rcSource = {0, 0, iw, ih};
    int ow = iw, oh = ih;
    if (m_nScaleType == FitToPaper)
        FitInside(iw, ih, pw, ph, &ow, &oh);
    else if (m_nScaleType == Preset)
    {
        int bw, bh;
        PresetSize(m_nPreset, ps->nDotsPerInch, &bw, &bh);
        // Shrink to fit keeps the frame's proportions inside the preset; crop fills it.
        if (m_bCrop)
        {
            ow = bw;
            oh = bh;
        }
        else
            FitInside(iw, ih, bw, bh, &ow, &oh);
    }

    // A size that overruns the page is reduced, with the other side taken from the image's
    // proportions. An unscaled 3000 x 2000 image on a 2400 x 3000 page becomes 2400 x 1600. The
    // height test works on the result of the width test.
    if (ow > pw)
    {
        ow = pw;
        oh = Proportion(ow, ih, iw);
    }
    if (oh > ph)
    {
        oh = ph;
        ow = Proportion(oh, iw, ih);
    }
    // A cropped preset need not have the image's proportions, so a width recomputed from the
    // height can exceed the page again. This last limit keeps the output on the page.
    ow = ow > pw ? pw : ow;
    oh = oh > ph ? ph : oh;

    if (m_nScaleType == Preset && m_bCrop && ow > 0 && oh > 0)
    {
        // a and b are image pixels per output pixel across and down. The smaller one is used for
        // both axes, so the picture is not distorted, and the other axis is trimmed equally on
        // both sides. For a 640 x 480 image on 1050 x 1500, a is about 0.61 and b is 0.32: the
        // source becomes 336 wide, starting at x 152.
        const double a = (double)iw / ow, b = (double)ih / oh;
        if (a < b)
        {
            m_rcSource.h = (int)(oh * a);
            m_rcSource.y = (ih - m_rcSource.h) / 2;
        }
        else if (a > b)
        {
            m_rcSource.w = (int)(ow * b);
            m_rcSource.x = (iw - m_rcSource.w) / 2;
        }
    }
    m_rcOutput.w = ow;
    m_rcOutput.h = oh;
    // Without centring the output stays at 0, 0, the top left corner of the page.
    if (m_bCenter)
    {
        m_rcOutput.x = (pw - ow) / 2;
        m_rcOutput.y = (ph - oh) / 2;
    }
    return true;
}

void CDlgPrint::PaintPreview(CDib24& target, int width, int height)
{
    CEditorApp* app = GetEditorApp();
    const PrintSettings* ps = Settings();
    if (!app || !ps || !target.m_pBits || width <= 0 || height <= 0)
        return;
    // The target may be smaller than the area asked for; drawing is limited to its bitmap.
    width = width > target.m_nWidth ? target.m_nWidth : width;
    height = height > target.m_nHeight ? target.m_nHeight : height;
    const RECT whole = {0, 0, width, height};
    CBrush background(app->m_crToolbarBottom);
    ::FillRect(target.m_hDC, &whole, background);
    if (!ComputeLayout())
    {
        ::GdiFlush();
        return;
    }
    const int pw = ps->nPageWidth, ph = ps->nPageHeight;
    // The page is fitted by height first and by width only if that is too wide. In a 200 x 220
    // area a 2400 x 3000 page becomes 210 high and 168 wide.
    int pageH = height - PreviewMargin;
    int pageW = Proportion(pw, pageH, ph);
    if (pageW > width - PreviewMargin)
    {
        pageW = width - PreviewMargin;
        pageH = Proportion(ph, pageW, pw);
    }
    // On a page this small nothing would be left between the margins, and the scales below would
    // be zero or negative. Only the background is shown.
    if (pageW <= PreviewMargin || pageH <= PreviewMargin)
    {
        ::GdiFlush();
        return;
    }
    const int px = (width - pageW) / 2, py = (height - pageH) / 2;
    const RECT page = {px, py, px + pageW, py + pageH};
    ::FillRect(target.m_hDC, &page, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::GdiFlush();
    target.DrawEdgeShadow(false, px, py, pageW, pageH);

    // Printer pixels to preview pixels, leaving half the margin free on each side: a 168 wide
    // preview of a 2400 pixel page has 158 pixels for the picture, about 0.066 per printer pixel.
    const double sx = (double)(pageW - PreviewMargin) / pw, sy = (double)(pageH - PreviewMargin) / ph;
    const int half = PreviewMargin / 2;
    ::SetStretchBltMode(target.m_hDC, COLORONCOLOR);
    ::StretchBlt(target.m_hDC, px + half + (int)(m_rcOutput.x * sx), py + half + (int)(m_rcOutput.y * sy),
                 (int)(m_rcOutput.w * sx), (int)(m_rcOutput.h * sy), m_pImage->m_hDC, m_rcSource.x, m_rcSource.y,
                 m_rcSource.w, m_rcSource.h, SRCCOPY);
    ::GdiFlush();
}

void CDlgPrint::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CEditorApp* app = GetEditorApp();
    if (nIDCtl != (int)kPreview || !app)
    {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    RECT rect = lpDrawItemStruct->rcItem;
    ::DrawEdge(lpDrawItemStruct->hDC, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // The preview is composed in the application's shared back buffer, whose top left corner is
    // overwritten by it. The size is taken after DrawEdge, since BF_ADJUST has shrunk rect to the
    // inside of the border.
    CDib24* back = app->m_pScreenBackBuffer;
    if (!back || !back->m_pBits)
        return;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    PaintPreview(*back, width, height);
    ::BitBlt(lpDrawItemStruct->hDC, rect.left, rect.top, width, height, back->m_hDC, 0, 0, SRCCOPY);
}

void CDlgPrint::OnScaleMode(UINT nID)
{
    m_nScaleType = (int)(nID - kFirstScale);
    EnablePresetControls();
    RepaintPreview();
}

void CDlgPrint::OnCropMode(UINT nID)
{
    m_bCrop = nID == kCrop ? 1 : 0;
    RepaintPreview();
}

void CDlgPrint::OnPresetChange()
{
    const int selected = m_cbPreset.GetCurSel();
    // With no selection GetCurSel gives a negative value, and the previous preset stays.
    if (selected >= 0 && selected < PresetCount)
        m_nPreset = selected;
    RepaintPreview();
}

void CDlgPrint::OnCenter()
{
    // The box is read directly because the members otherwise follow the controls only when OnOK
    // runs UpdateData.
    m_bCenter = IsDlgButtonChecked(kCenter) ? 1 : 0;
    RepaintPreview();
}

void CDlgPrint::OnSetup()
{
    PrintSettings* ps = Settings();
    if (!ps)
        return;
    CPrintDialog dialog(TRUE, kSetupFlags, this);
    dialog.m_pd.hDevMode = ps->hDevMode;
    dialog.m_pd.hDevNames = ps->hDevNames;
    // Cancel keeps the printer as it was: its context, resolution and page.
    if (dialog.DoModal() != IDOK)
        return;
    // The print dialog may return other handles than it was given, so the stored ones are
    // replaced.
    ps->hDevMode = dialog.m_pd.hDevMode;
    ps->hDevNames = dialog.m_pd.hDevNames;
    HDC dc = dialog.m_pd.hDC ? dialog.m_pd.hDC : dialog.CreatePrinterDC();
    if (!dc)
        return;
    // PrintSettings keeps the device context beyond this dialog. The old one is deleted only when
    // a different new one exists, so a failure above leaves the old context usable.
    if (ps->hPrinterDC && ps->hPrinterDC != dc)
        ::DeleteDC(ps->hPrinterDC);
    ps->hPrinterDC = dc;
    PrinterDevice& device = PrinterDevice::Get();
    // VERTRES and HORZRES are the printable area in pixels. The horizontal resolution serves both
    // directions in the layout.
    ps->nPageHeight = device.GetCaps(dc, VERTRES);
    ps->nPageWidth = device.GetCaps(dc, HORZRES);
    ps->nDotsPerInch = device.GetCaps(dc, LOGPIXELSX);
    lstrcpynA(ps->szPrinterName, dialog.GetDeviceName(), sizeof(ps->szPrinterName));
    FormatPrinterLabel();
    // Only this control is set: UpdateData(FALSE) would also put m_nCopies over a number the user
    // has just typed.
    SetDlgItemText(kPrinterLabel, m_sPrinterLabel);
    RepaintPreview();
}

void CDlgPrint::OnHelp()
{
    if (CEditorApp* app = GetEditorApp())
        app->ShowHelp(HelpPrint);
}

void CDlgPrint::OnOK()
{
    PrintSettings* ps = Settings();
    // Invalid input leaves the dialog open with the settings unchanged.
    if (!ps || !UpdateData(TRUE))
        return;
    // Stored before printing, because Print takes the number of copies from the settings. The
    // dialog then closes whether or not the printing succeeded.
    ps->nCopies = m_nCopies;
    ps->bCenter = m_bCenter;
    ps->nScaleType = m_nScaleType;
    ps->bCrop = m_bCrop;
    ps->nPreset = m_nPreset;
    Print();
    EndDialog(IDOK);
}

void CDlgPrint::ShowPrintFailure()
{
    UiMessageBox(m_hWnd, "No Print Device", "Unable to Print", MB_ICONSTOP);
}

bool CDlgPrint::Print()
{
    const PrintSettings* ps = Settings();
    if (!ps || !ComputeLayout())
        return false;
    PrinterDevice& device = PrinterDevice::Get();
    HDC dc = ps->hPrinterDC;
    const RECT output = RectOf(m_rcOutput);
    const RECT source = RectOf(m_rcSource);
    // Each copy is a document of its own, so copies already finished stay printed when a later one
    // fails.
    for (int copy = 0; copy < ps->nCopies; ++copy)
    {
        if (device.StartDoc(dc, kDocumentName) <= 0)
        {
            ShowPrintFailure();
            return false;
        }
        // Holds the result of the page. EndDoc stands first in the condition below, so a started
        // document is ended even after EndPage has failed.
        bool ok = true;
        if (device.StartPage(dc) > 0)
        {
            device.StretchFrame(dc, output, *m_pImage, source);
            ok = device.EndPage(dc) > 0;
        }
        // An unfinished page or document is no print: the copies stop with the message.
        ok = device.EndDoc(dc) > 0 && ok;
        if (!ok)
        {
            ShowPrintFailure();
            return false;
        }
    }
    return true;
}
