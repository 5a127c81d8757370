// The print dialog: preset sizes, the layout of the frame on the page, the printer label,
// the preview, and printing through a recording printer device (no printer needed).
#include "DialogTestSupport.h"

#include "editor/export/CDlgPrint.h"
#include "editor/export/PrinterDevice.h"
#include "engine/CDib24.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace dialogtest;

namespace
{
// Records the calls; answers the capabilities it was given and fails the call it is told to.
class RecordingDevice : public PrinterDevice
{
public:
    // Every call lands here in order, failed ones included, so a test can compare the whole
    // sequence with one expected vector.
    std::vector<std::string> calls;
    std::string failing;        // "StartDoc", "StartPage", "EndPage" or "EndDoc"
    // What GetCaps answers. The defaults describe the same page that SetUp writes into the print
    // settings, 8 x 11 inches at 600 DPI.
    int dpi = 600, width = 4800, height = 6600;

    // Logs the call first, then gives 0 for failure or 1 for success. The match is by prefix, so
    // "StartDoc" also fails "StartDoc Quorvalent". An empty prefix would match every call, hence
    // the extra check that makes an empty `failing` mean that nothing fails.
    int Answer(const std::string& call)
    {
        calls.push_back(call);
        return call.compare(0, failing.size(), failing) == 0 && !failing.empty() ? 0 : 1;
    }
    int StartDoc(HDC, const char* name) override { return Answer(std::string("StartDoc ") + name); }
    int StartPage(HDC) override { return Answer("StartPage"); }
    int EndPage(HDC) override { return Answer("EndPage"); }
    int EndDoc(HDC) override { return Answer("EndDoc"); }
    int StretchFrame(HDC, const RECT& o, const CDib24& image, const RECT& s) override
    {
        char text[160];
        // The text is size+left+top, first for the output on the page, then for the part of the
        // image used, then the full image size. RECT holds edges, so the sizes are differences.
        snprintf(text, sizeof(text), "Stretch %ldx%ld+%ld+%ld from %ldx%ld+%ld+%ld of %dx%d", o.right - o.left,
                 o.bottom - o.top, o.left, o.top, s.right - s.left, s.bottom - s.top, s.left, s.top, image.m_nWidth,
                 image.m_nHeight);
        return Answer(text);
    }
    int GetCaps(HDC, int index) override
    {
        // Any index other than these three answers 0.
        return index == LOGPIXELSX ? dpi : index == HORZRES ? width : index == VERTRES ? height : 0;
    }
};

// Fills the image with one colour, given in the blue, green, red order of the pixels in memory.
// Going through GetPixelAddress keeps it independent of row order and padding.
void FillSolid(CDib24& image, const unsigned char bgr[3])
{
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x)
            memcpy(image.GetPixelAddress(x, y), bgr, 3);
}

// Puts a recording device in place of the printer and gives the app a ready page, so the dialog
// can lay out and print without asking for a printer.
class PrintDialogTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The device is a member of this fixture, so TearDown must put the previous one back
        // before the fixture is destroyed, or the installed pointer would dangle.
        previous = PrinterDevice::Install(&device);
        PrintSettings& ps = app->m_PrintSettings;
        lstrcpynA(ps.szPrinterName, "X", sizeof(ps.szPrinterName));
        // A memory DC gives the dialog a real handle to pass on; RecordingDevice ignores it.
        ps.hPrinterDC = CreateCompatibleDC(NULL);
        ps.nDotsPerInch = 600;
        ps.nPageWidth = 4800;
        ps.nPageHeight = 6600;
        FillSolid(image, kColours[0]);
    }
    void TearDown() override
    {
        app->FreePrinterDC();
        PrinterDevice::Install(previous);
        EditorFixture::TearDown();
    }

    // Runs the dialog with the frame image; `during` sets the controls, then Print is clicked.
    INT_PTR RunPrint(UINT button, std::function<void(CDialog*)> during)
    {
        // Callers pass IDOK to print, or 0 when they only look at the controls. Both script fields
        // are set on each run, but `printDialog` is left alone and keeps the value a test gave it.
        TheScript().button = button;
        TheScript().during = during;
        CDlgPrint dialog(frame);
        dialog.m_pImage = &image;
        return dialog.DoModal();
    }

    RecordingDevice device;
    PrinterDevice* previous = nullptr;
    // The 4:3 shape matters: the expected output sizes in the tests below are worked out from it.
    CDib24 image{160, 120};
};

// Each size is inches times DPI. Preset 4 is 2.4 x 3.36 inches, so 720 x 1008 at 300 DPI and 1440
// x 2016 at 600.
TEST(PrintPresetTest, PresetsInPrinterPixelsAtTwoResolutions)
{
    struct Case { int preset, dpi, width, height; } cases[] = {
        {0, 300, 1050, 1500}, {0, 600, 2100, 3000}, {1, 300, 1200, 1800}, {2, 300, 1500, 2100},
        {3, 300, 2400, 3000}, {4, 300, 720, 1008},  {4, 600, 1440, 2016}, {5, 300, 1050, 600},
        {6, 300, 1440, 1440}, {7, 600, 3600, 2400}};
    for (const Case& c : cases)
    {
        int w = 0, h = 0;
        CDlgPrint::PresetSize(c.preset, c.dpi, &w, &h);
        EXPECT_EQ(c.width, w) << c.preset << " at " << c.dpi;
        EXPECT_EQ(c.height, h) << c.preset << " at " << c.dpi;
    }
}

// Fitting uses the smaller of the two scales: 4800/160 = 30 beats 6600/120 = 55, giving 4800 x
// 3600, and centring adds (6600 - 3600) / 2 = 1500 above. A preset box larger than the page is
// limited to the page first: preset 3 at 600 DPI is 4800 x 6000, but on a 2400 x 3000 page the
// frame becomes 2400 x 1800.
TEST_F(PrintDialogTest, LayoutOfTheFrameOnThePage)
{
    struct Case
    {
        const char* name;
        // Mode 0 is unscaled, 1 uses the preset and 2 fits the page. Crop counts only in mode 1.
        int imageW, imageH, pageW, pageH, dpi, mode, preset, crop, center;
        // The source is in image pixels, the output in printer pixels. Cropping cuts the source to
        // the shape of the preset and centres the cut: 2100 x 3000 from a 160 x 120 frame keeps
        // 120 * 2100 / 3000 = 84 columns, starting at (160 - 84) / 2 = 38.
        PrintRect source, output;
        // When false, both rectangles must also come back as zeros.
        bool ok;
    } cases[] = {
        {"fit", 160, 120, 4800, 6600, 600, 2, 0, 0, 0, {0, 0, 160, 120}, {0, 0, 4800, 3600}, true},
        {"fit centred", 160, 120, 4800, 6600, 600, 2, 0, 0, 1, {0, 0, 160, 120}, {0, 1500, 4800, 3600}, true},
        {"fit by height", 160, 120, 6600, 4800, 600, 2, 0, 0, 0, {0, 0, 160, 120}, {0, 0, 6400, 4800}, true},
        {"unscaled centred", 160, 120, 4800, 6600, 600, 0, 0, 0, 1, {0, 0, 160, 120}, {2320, 3240, 160, 120}, true},
        // Shrink to fit keeps the frame's proportions inside the preset's box.
        {"preset", 160, 120, 4800, 6600, 600, 1, 0, 0, 0, {0, 0, 160, 120}, {0, 0, 2100, 1575}, true},
        {"preset by height", 120, 160, 4800, 6600, 600, 1, 7, 0, 1, {0, 0, 120, 160}, {1500, 2100, 1800, 2400}, true},
        {"preset above the page", 160, 120, 2400, 3000, 600, 1, 3, 0, 0, {0, 0, 160, 120}, {0, 0, 2400, 1800}, true},
        {"crop the width", 160, 120, 4800, 6600, 600, 1, 0, 1, 0, {38, 0, 84, 120}, {0, 0, 2100, 3000}, true},
        {"crop the height", 120, 160, 4800, 6600, 100, 1, 7, 1, 1, {0, 40, 120, 80}, {2100, 3100, 600, 400}, true},
        {"crop outside preset mode", 160, 120, 4800, 6600, 600, 2, 0, 1, 0, {0, 0, 160, 120}, {0, 0, 4800, 3600}, true},
        {"no page", 160, 120, 0, 6600, 600, 2, 0, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
        {"no resolution", 160, 120, 4800, 6600, 0, 1, 0, 1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
    };
    PrintSettings& ps = app->m_PrintSettings;
    for (const Case& c : cases)
    {
        CDib24 frameImage(c.imageW, c.imageH);
        // This dialog is never shown: ComputeLayout works from its members and from the page size
        // and resolution in the app's settings.
        CDlgPrint dialog;
        dialog.m_pImage = &frameImage;
        ps.nPageWidth = c.pageW;
        ps.nPageHeight = c.pageH;
        ps.nDotsPerInch = c.dpi;
        dialog.m_nScaleType = c.mode;
        dialog.m_nPreset = c.preset;
        dialog.m_bCrop = c.crop;
        dialog.m_bCenter = c.center;
        EXPECT_EQ(c.ok, dialog.ComputeLayout()) << c.name;
        const PrintRect& s = dialog.m_rcSource;
        const PrintRect& o = dialog.m_rcOutput;
        // The outer parentheses are needed: without them the preprocessor would split the macro
        // arguments at the commas inside the braces.
        EXPECT_EQ((std::vector<int>{c.source.x, c.source.y, c.source.w, c.source.h}), (std::vector<int>{s.x, s.y, s.w, s.h}))
            << c.name;
        EXPECT_EQ((std::vector<int>{c.output.x, c.output.y, c.output.w, c.output.h}), (std::vector<int>{o.x, o.y, o.w, o.h}))
            << c.name;
    }
    CDlgPrint empty;
    EXPECT_FALSE(empty.ComputeLayout()) << "no frame image";
}

TEST_F(PrintDialogTest, PrinterLabel)
{
    CDlgPrint dialog;
    dialog.FormatPrinterLabel();
    EXPECT_STREQ("Printer: X      (8.0 x 11.0 at 600 DPI)", dialog.m_sPrinterLabel);
    // Inches are pixels divided by DPI, 4800 / 600 = 8.0 above; with no resolution the label must
    // show zeros instead of dividing.
    app->m_PrintSettings.nDotsPerInch = 0;
    dialog.FormatPrinterLabel();
    EXPECT_STREQ("Printer: X      (0.0 x 0.0 at 0 DPI)", dialog.m_sPrinterLabel);
}

TEST_F(PrintDialogTest, PreviewShowsTheWhitePageAndTheFrameAtTheScaledOutput)
{
    app->m_crToolbarBottom = RGB(0x33, 0x66, 0x99);
    CDib24 target(200, 150);
    CDlgPrint dialog;
    dialog.m_pImage = &image;
    dialog.m_nScaleType = CDlgPrint::FitToPaper;
    dialog.PaintPreview(target, 200, 150);
    // Pixels are stored blue first, while RGB takes red first.
    auto pixel = [&](int x, int y) {
        const BYTE* p = target.GetPixelAddress(x, y);
        return RGB(p[2], p[1], p[0]);
    };
    // Page 101 x 140 at (49, 5); the 4800 x 3600 output scaled into it from (54, 10): 91 x 70.
    EXPECT_EQ(RGB(0x33, 0x66, 0x99), pixel(2, 2));
    EXPECT_EQ(RGB(0x33, 0x66, 0x99), pixel(45, 75));
    EXPECT_EQ(RGB(255, 255, 255), pixel(52, 75));
    EXPECT_EQ(RGB(255, 255, 255), pixel(100, 100));
    EXPECT_EQ(RGB(255, 255, 255), pixel(100, 80));
    EXPECT_EQ(RGB(200, 0, 0), pixel(54, 10));
    // The last pixel of the frame: 54 + 91 - 1 = 144 and 10 + 70 - 1 = 79. Column 145 and row 80
    // are therefore white page again.
    EXPECT_EQ(RGB(200, 0, 0), pixel(144, 79));
    EXPECT_EQ(RGB(200, 0, 0), pixel(100, 40));
    EXPECT_EQ(RGB(255, 255, 255), pixel(145, 40));

    // A page of no size paints the background alone, without dividing by zero.
    app->m_PrintSettings.nPageHeight = 0;
    // The same target is painted again, and (100, 40) was a frame pixel before, so the background
    // colour there shows that the old picture was covered.
    dialog.PaintPreview(target, 200, 150);
    EXPECT_EQ(RGB(0x33, 0x66, 0x99), pixel(100, 40));
}

TEST_F(PrintDialogTest, TextsPresetsAndThePresetControlsOutsidePresetMode)
{
    app->m_PrintSettings.nScaleType = CDlgPrint::FitToPaper;
    app->m_PrintSettings.nPreset = 4;
    std::vector<std::string> presets;
    // Both start as the opposite of what is expected, so a callback that never ran fails the test.
    bool comboEnabled = true, comboAfter = false;
    RunPrint(0, [&](CDialog* d) {
        char caption[64] = "";
        ::GetWindowTextA(d->m_hWnd, caption, sizeof(caption));
        EXPECT_STREQ("d3.0", caption);
        const struct { int id; const char* text; } texts[] = {
            {1221, "d3.1"}, {1226, "d3.2"}, {399, "d3.3"}, {401, "d3.5"}, {403, "d3.8"}, {290, "d3.9"},
            {1224, "d3.11"}, {IDOK, "d3.13"}, {1078, "d3.12"}, {3008, "c3"}, {IDCANCEL, "c1"},
            {256, "1"}, {279, "Printer: X      (8.0 x 11.0 at 600 DPI)"}};
        for (const auto& t : texts)
            EXPECT_EQ(t.text, DlgText(d, t.id)) << t.id;
        HWND combo = ::GetDlgItem(d->m_hWnd, 1098);
        for (int i = 0; i < (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i)
        {
            // CB_GETLBTEXT takes no buffer size, so this must hold the longest entry.
            char item[128] = "";
            ::SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)item);
            presets.push_back(item);
        }
        EXPECT_EQ(4, (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(d->m_hWnd, 401));
        comboEnabled = ::IsWindowEnabled(combo) != FALSE;
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, 403)));
        ::SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(400, BN_CLICKED), (LPARAM)::GetDlgItem(d->m_hWnd, 400));
        // SendMessage returns only after the dialog has handled the click on 400, so the new state
        // can be read at once.
        comboAfter = ::IsWindowEnabled(combo) != FALSE;
        ::SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(3008, BN_CLICKED), (LPARAM)::GetDlgItem(d->m_hWnd, 3008));
    });
    // ASSERT, because the next line dereferences the last call.
    ASSERT_EQ(1, seam.CountOf(UiCallHelp));
    EXPECT_EQ(4u, seam.LastCall()->dwData);
    const std::vector<std::string> expected = {"3.5 x 5 c10", "4 x 6 c10", "5 x 7 c10", "8 x 10 c10",
                                               "d3.14 2.4 x 3.36 c10", "d3.15 3.5 x 2 c10",
                                               "d3.16 4.8 x 4.8 c10", "d3.17 6 x 4 c10"};
    EXPECT_EQ(expected, presets);
    EXPECT_FALSE(comboEnabled);
    EXPECT_TRUE(comboAfter);
    EXPECT_EQ(CDlgPrint::FitToPaper, app->m_PrintSettings.nScaleType) << "Cancel keeps the settings";
}

TEST_F(PrintDialogTest, AScaleModeOrPresetOutOfRangeOpensUnscaledOnTheFirstPreset)
{
    // 3 and -1 lie just outside the modes 0 to 2, and the presets 8 and -1 just outside 0 to 7.
    for (int stored : {3, -1})
    {
        app->m_PrintSettings.nScaleType = stored;
        app->m_PrintSettings.nPreset = stored == 3 ? 8 : -1;
        int checked = -1, preset = -9, low = 0, high = 0;
        bool comboEnabled = true;
        RunPrint(0, [&](CDialog* d) {
            for (int id = 399; id <= 401; ++id)
                if (::IsDlgButtonChecked(d->m_hWnd, id) == BST_CHECKED)
                    checked = id;
            HWND combo = ::GetDlgItem(d->m_hWnd, 1098);
            preset = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
            comboEnabled = ::IsWindowEnabled(combo) != FALSE;
            ::SendDlgItemMessageA(d->m_hWnd, 257, UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&high);
        });
        EXPECT_EQ(399, checked) << stored;
        EXPECT_EQ(0, preset) << stored;
        EXPECT_FALSE(comboEnabled) << stored;
        EXPECT_EQ(1, low);
        EXPECT_EQ(99, high);
    }
}

TEST_F(PrintDialogTest, ThreeCopiesPrintThreeDocumentsOfOnePage)
{
    EXPECT_EQ(IDOK, RunPrint(IDOK, [](CDialog* d) {
        ::SetDlgItemTextA(d->m_hWnd, 256, "3");
        ::CheckDlgButton(d->m_hWnd, 290, BST_CHECKED);
    }));
    std::vector<std::string> expected;
    // No scale mode is chosen, so the frame prints unscaled: (4800 - 160) / 2 = 2320 and (6600 -
    // 120) / 2 = 3240.
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), {"StartDoc Quorvalent", "StartPage",
                                         "Stretch 160x120+2320+3240 from 160x120+0+0 of 160x120", "EndPage", "EndDoc"});
    EXPECT_EQ(expected, device.calls);
    EXPECT_EQ(0, MessageCount());
    EXPECT_EQ(3, app->m_PrintSettings.nCopies);
    EXPECT_EQ(1, app->m_PrintSettings.bCenter);
}

TEST_F(PrintDialogTest, FailuresOfTheDocumentAndThePage)
{
    auto twoCopies = [](CDialog* d) { ::SetDlgItemTextA(d->m_hWnd, 256, "2"); };
    device.failing = "StartDoc";
    EXPECT_EQ(IDOK, RunPrint(IDOK, twoCopies));
    // The second copy is not tried after this failure, yet the dialog still closes with IDOK.
    EXPECT_EQ(std::vector<std::string>{"StartDoc Quorvalent"}, device.calls);
    EXPECT_EQ("No Print Device/Unable to Print", LastMessage());
    EXPECT_EQ(MB_ICONSTOP, seam.LastCall()->nType);
    EXPECT_EQ(1, MessageCount());

    // A page that cannot start: the document ends without one, and the next copy runs.
    device.calls.clear();
    device.failing = "StartPage";
    RunPrint(IDOK, twoCopies);
    EXPECT_EQ((std::vector<std::string>{"StartDoc Quorvalent", "StartPage", "EndDoc", "StartDoc Quorvalent",
                                        "StartPage", "EndDoc"}),
              device.calls);
    // The count runs on through the whole test, so still 1 means that the failed pages showed no
    // message.
    EXPECT_EQ(1, MessageCount());

    // An unfinished document is reported and stops the copies.
    for (const char* failing : {"EndPage", "EndDoc"})
    {
        device.calls.clear();
        device.failing = failing;
        RunPrint(IDOK, twoCopies);
        // Five calls are one full copy: EndDoc follows even a failed EndPage, and the second copy
        // never starts.
        EXPECT_EQ(5u, device.calls.size()) << failing;
        EXPECT_EQ("No Print Device/Unable to Print", LastMessage()) << failing;
    }
    EXPECT_EQ(3, MessageCount());
}

TEST_F(PrintDialogTest, SetupCancelledKeepsThePrinterAndSetupWithAnotherResolutionRenewsIt)
{
    const HDC before = app->m_PrintSettings.hPrinterDC;
    std::string label;
    // Returning FALSE plays the user cancelling the printer setup.
    TheScript().printDialog = [](PRINTDLGA* pd) {
        EXPECT_EQ((DWORD)(0x14000C | PD_PRINTSETUP), pd->Flags);
        return FALSE;
    };
    RunPrint(0, [&](CDialog* d) {
        ::SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(1078, BN_CLICKED), (LPARAM)::GetDlgItem(d->m_hWnd, 1078));
        label = DlgText(d, 279);
    });
    EXPECT_EQ(1, TheScript().printDialogs);
    EXPECT_EQ(before, app->m_PrintSettings.hPrinterDC);
    EXPECT_EQ(600, app->m_PrintSettings.nDotsPerInch);
    EXPECT_EQ("Printer: X      (8.0 x 11.0 at 600 DPI)", label);

    // The new printer's page, read after setup: 2550 / 300 = 8.5 and 3300 / 300 = 11.0 inches, as
    // the label shows.
    device.dpi = 300;
    device.width = 2550;
    device.height = 3300;
    TheScript().printDialog = [](PRINTDLGA* pd) {
        pd->hDevNames = MakeDevNames("winspool", "Other", "LPT1:");
        pd->hDC = CreateCompatibleDC(NULL);
        return TRUE;
    };
    app->m_PrintSettings.nScaleType = CDlgPrint::Preset;
    RunPrint(IDOK, [&](CDialog* d) {
        ::SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(1078, BN_CLICKED), (LPARAM)::GetDlgItem(d->m_hWnd, 1078));
        label = DlgText(d, 279);
    });
    EXPECT_NE(before, app->m_PrintSettings.hPrinterDC);
    EXPECT_EQ("Printer: Other      (8.5 x 11.0 at 300 DPI)", label);
    ASSERT_FALSE(device.calls.empty());
    // Entry 2 follows StartDoc and StartPage. The first preset at the new 300 DPI is 1050 x 1500,
    // and 1050 * 120 / 160 = 787.5 is cut to 787; the old 600 DPI would have given 2100 x 1575.
    EXPECT_EQ("Stretch 1050x787+0+0 from 160x120+0+0 of 160x120", device.calls[2]);
}
} // namespace
