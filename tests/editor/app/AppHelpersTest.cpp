// The application helpers: decimal text, path splitting, the downscale offer and its
// arithmetic, image import and save through the imaging layer, the file dialogs' records
// and filter strings, the standard message boxes, help and the default printer.
#include "tests/editor/app/AppTestSupport.h"
#include "tests/support/PixelAllocationFailure.h"
#include "tests/support/WorkMemoryWatch.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/DecimalText.h"
#include "editor/app/FileDialogs.h"
#include "editor/app/ImageFiles.h"
#include "engine/CDib24.h"
#include "engine/Sequence.h"
#include "engine/SequenceImports.h"
#include "framework/CString.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include "imaging/LBitmap.h"
#include "imaging/LDialogFile.h"
#include "imaging/LFile.h"

#include <commdlg.h>
#include <htmlhelp.h>
#include <string>

using apptest::AppFixture;

namespace
{
// Turns a dialog filter list, which is a run of null-terminated strings closed by an empty one,
// into one comparable string. The strings "A" and "*.a" become "A|*.a|". A null list gives an
// empty text, so a record without a filter can be recorded too.
std::string FilterText(const char* list)
{
    std::string text;
    if (list == nullptr)
        return text;
    while (*list != 0)
    {
        text += list;
        text += '|';
        // Steps over the string and its terminator. After the last string this lands on the
        // closing null, which ends the loop.
        list += strlen(list) + 1;
    }
    return text;
}

// What a file dialog was asked for, and what the scripted user answers.
struct DialogScript
{
    std::string answer;      // the path the user picks; empty: cancel
    DWORD filterIndex = 0;   // the filter the user picks (0: leave it)
    UiCommonDialogKind kind = UiFileOpen;
    std::string filter, title, initialDir, defaultExt, initialName;
    DWORD flags = 0;
    DWORD initialFilter = 0;
    // Set only when the dialog record carried a template, an instance handle and a hook together.
    bool hadTemplate = false;
};

// Takes the place of the system's common dialogs. It copies the record's fields into the
// DialogScript before deciding on an answer, so a test can check the request even when the
// scripted user cancels. FALSE stands for cancel.
BOOL AnswerFileDialog(UiCommonDialogKind kind, void* record, void* context)
{
    DialogScript& s = *static_cast<DialogScript*>(context);
    // Stored before the early return, so a request for a printer dialog leaves its trace as well;
    // NoDefaultPrinterLeavesNothingHeld relies on that.
    s.kind = kind;
    if (kind != UiFileOpen && kind != UiFileSave)
        return FALSE;  // no printer here
    // The cast is valid only after the kind check, because other dialog kinds pass a different
    // record.
    OPENFILENAMEA& ofn = *static_cast<OPENFILENAMEA*>(record);
    s.filter = FilterText(ofn.lpstrFilter);
    s.title = ofn.lpstrTitle ? ofn.lpstrTitle : "";
    s.initialDir = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
    s.defaultExt = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    // lpstrFile is both input and output. The proposed name has to be read here, before the answer
    // overwrites it below.
    s.initialName = ofn.lpstrFile ? ofn.lpstrFile : "";
    s.flags = ofn.Flags;
    s.initialFilter = ofn.nFilterIndex;
    // With the template flag set, hInstance holds the dialog template's memory handle rather than
    // a module, so a null there would mean that no panel was supplied.
    s.hadTemplate = (ofn.Flags & OFN_ENABLETEMPLATEHANDLE) && ofn.hInstance != nullptr && ofn.lpfnHook != nullptr;
    if (s.answer.empty())
        return FALSE;
    // Bounded by the caller's nMaxFile, so a long answer is cut and still ends in a null.
    snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", s.answer.c_str());
    // With 0 the record keeps the filter it came with, as when the user never touches the filter
    // list.
    if (s.filterIndex != 0)
        ofn.nFilterIndex = s.filterIndex;
    return TRUE;
}

// Routes each common dialog the application opens to AnswerFileDialog, with script as its context.
// A test sets script.answer before the call and reads the recorded request from the same object
// afterwards. A test that needs other behaviour replaces seam.m_pfnCommonDialog itself.
class AppHelpersTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_NE(g_imageHost.pWorkBitmap, nullptr);  // the application's own
        seam.m_pfnCommonDialog = &AnswerFileDialog;
        seam.m_pContext = &script;
    }

    void TearDown() override
    {
        // The hook is global and may still point at a frame local to a test body, for instance
        // when an ASSERT left the test early. Clearing it here keeps the next test from reaching a
        // dead frame.
        g_pfnPreviewFrameImage = nullptr;
        AppFixture::TearDown();
    }

    DialogScript script;
};
}

// Comma and point both work as the decimal separator, but a second separator makes the text
// invalid. Zero is moved to 0.0001 with its sign kept, so "-0" gives -0.0001, and text that is
// refused yields 1.0 along with the false result.
TEST(DecimalTextTest, ParseDecimal)
{
    struct Case
    {
        const char* text;
        double value;
        bool ok;
    };
    const Case cases[] = {
        { "1,5", 1.5, true },     { "-2.25", -2.25, true }, { "0", 0.0001, true },  { "-0", -0.0001, true },
        { "12a", 1.0, false },    { "abc", 1.0, false },    { "3.", 3.0, true },    { "1,5,2", 1.0, false },
        { "2e3", 2000.0, true },
        // No number the dialogs could not compute with: hexadecimal, infinities, not-a-number.
        { "0x10", 1.0, false },   { "inf", 1.0, false },    { "-nan", 1.0, false }, { "1e999", 1.0, false },
        // Only the first 31 characters count: the trailing garbage is never seen.
        { "1234567890123456789012345678901xyz", 1234567890123456789012345678901.0, true },
    };
    for (const Case& c : cases)
    {
        // A value no case expects. It shows that ParseDecimal writes its output on failure too,
        // since refused texts must come back as 1.0 and not as -77.
        double value = -77.0;
        EXPECT_EQ(ParseDecimal(c.text, &value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

// The number of decimals is fixed: zeros are filled in, as 12.5 with 2 gives "12.50", and surplus
// digits go, as 0.001234 with 5 gives "0.00123". With 0 decimals the point disappears too.
TEST(DecimalTextTest, FormatDecimal)
{
    struct Case
    {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        { 12.5, 2, "12.50" },  { 0.05, 3, "0.050" },   { -2.5, 2, "-2.50" },        { 7.0, 0, "7" },
        { 0.0, 2, "0.00" },    { 0.001234, 5, "0.00123" }, { 1234567.125, 3, "1234567.125" },
        { -0.05, 3, "-0.050" }, { 100.0, 1, "100.0" },
    };
    for (const Case& c : cases)
    {
        CString text;
        FormatDecimal(&text, c.value, c.decimals);
        EXPECT_STREQ((const char*)text, c.text) << c.value << " with " << c.decimals;
    }
}

// The directory comes back without its trailing backslash, so a file in the root has an empty one.
// The extension starts at the last dot and includes it: "photo.one.png" splits into "photo.one"
// and ".png", and a name ending in a dot has the extension ".".
TEST_F(AppHelpersTest, SplitPathFillsTheFourParts)
{
    struct Case
    {
        const char* path;
        const char* drive;
        const char* dir;
        const char* title;
        const char* ext;
    };
    const Case cases[] = {
        { "C:\\Pics\\sub\\photo.one.png", "C:", "\\Pics\\sub", "photo.one", ".png" },
        { "C:\\file.jpg", "C:", "", "file", ".jpg" },
        { "relative\\name", "", "relative", "name", "" },
        { "plain.tga", "", "", "plain", ".tga" },
        { "D:dir\\x.", "D:", "dir", "x", "." },
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(app->SplitPath(c.path)) << c.path;
        EXPECT_STREQ(app->m_szDrive, c.drive) << c.path;
        EXPECT_STREQ(app->m_szDir, c.dir) << c.path;
        EXPECT_STREQ(app->m_szFileTitle, c.title) << c.path;
        EXPECT_STREQ(app->m_szExt, c.ext) << c.path;
    }
    // The loop's last case left "dir" and "x" in the members, so the empty strings below prove
    // that a refused path clears the parts instead of leaving those of the previous call.
    const std::string tooLong = "C:\\" + std::string(300, 'a') + ".png";
    EXPECT_FALSE(app->SplitPath(tooLong.c_str()));
    EXPECT_STREQ(app->m_szFileTitle, "");
    EXPECT_STREQ(app->m_szDir, "");
}

// The other side is scaled by the same ratio, cut to a whole number and kept at 1 or more. For
// 4001 x 10 that is 10 * 1024 / 4001 = 2.56, hence 2; for 5000 x 1 it is 0.2, which is raised to
// 1.
TEST(DownscaleTest, LongerSideBecomes1024AndNoSideZero)
{
    const int cases[][4] = {
        { 2000, 1000, 1024, 512 }, { 1000, 2000, 512, 1024 }, { 3000, 3000, 1024, 1024 },
        { 5000, 1, 1024, 1 },      { 1, 5000, 1, 1024 },      { 4001, 10, 1024, 2 },
    };
    for (const auto& c : cases)
    {
        int w = 0, h = 0;
        DownscaleSize(c[0], c[1], &w, &h);
        EXPECT_EQ(w, c[2]) << c[0] << "x" << c[1];
        EXPECT_EQ(h, c[3]) << c[0] << "x" << c[1];
    }
}

// Covers both answers and the cases in which the question must not come up. The messages are
// compared as text, a slash, then the caption.
TEST_F(AppHelpersTest, OfferDownscaleAsksAndScalesOnYes)
{
    const int big = AddPatternImage(2000, 1000, 1);
    const int square = AddPatternImage(1024, 1024, 2);
    seam.PushAnswer(IDNO);
    app->OfferDownscale(big);
    EXPECT_EQ(LastMessage(), "m9 (2000 x 1000) m10\nm11/m8");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)(MB_YESNO | MB_ICONQUESTION));
    // Declining leaves the picture at its old size, which also lets the same index be offered
    // again below.
    EXPECT_EQ(Doc().m_Images[big].m_pPicture->m_nWidth, 2000);

    seam.PushAnswer(IDYES);
    app->OfferDownscale(big);
    EXPECT_EQ(Doc().m_Images[big].m_pPicture->m_nWidth, 1024);
    EXPECT_EQ(Doc().m_Images[big].m_pPicture->m_nHeight, 512);

    // A picture of exactly 1024 x 1024 is not too large, and index 99 names no picture, as only
    // two were added. Neither may open a message box, so the count has to stay where it is.
    const int before = MessageCount();
    app->OfferDownscale(square);
    app->OfferDownscale(99);
    EXPECT_EQ(MessageCount(), before);
}

TEST_F(AppHelpersTest, ImportImageFileAddsAPictureNamedAfterTheFile)
{
    const std::string path = WriteImage("pic.png", 7, 5);
    int index = -1;
    // The index is an output: it starts at -1 and must become the slot of the new picture, which
    // is 0 in an empty document.
    ASSERT_TRUE(app->ImportImageFile(path.c_str(), &index));
    ASSERT_EQ(index, 0);
    const CPicture* p = Doc().m_Images[0].m_pPicture;
    EXPECT_EQ(p->m_nWidth, 7);
    EXPECT_EQ(p->m_nHeight, 5);
    // The whole path is stored as the name, not just the file title. ExportSaveDialog later
    // derives its proposed file name from it.
    EXPECT_STREQ(p->m_szName, path.c_str());
    EXPECT_EQ(Doc().m_Images[0].m_bNewImage, 1u);
    const BYTE* px = p->GetPixelAddress(3, 2);
    // The three channel values differ from each other, so swapped colour channels would be noticed
    // here.
    EXPECT_EQ(px[0], 15);
    EXPECT_EQ(px[1], 18);
    EXPECT_EQ(px[2], 5);
    EXPECT_EQ(MessageCount(), 0);
}

// Which failures speak and which stay silent is part of the contract. An empty path and a full
// image table give no message, while a file that cannot be opened gives exactly one.
TEST_F(AppHelpersTest, ImportImageFileFailures)
{
    int index = -1;
    EXPECT_FALSE(app->ImportImageFile("", &index));
    EXPECT_EQ(MessageCount(), 0);

    EXPECT_FALSE(app->ImportImageFile(PathIn("missing.png").c_str(), &index));
    EXPECT_EQ(LastMessage(), "m22/Velquandrix");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)MB_ICONSTOP);

    // A path beyond the 260-character buffers fails like an unopenable file.
    const std::string tooLong = folder + "\\" + std::string(280, 'b') + ".png";
    EXPECT_FALSE(app->ImportImageFile(tooLong.c_str(), &index));
    EXPECT_EQ(MessageCount(), 2);
    EXPECT_EQ(LastMessage(), "m22/Velquandrix");

    // A full image table refuses without a message.
    const std::string path = WriteImage("small.png", 2, 2);
    // Fills each slot of the image table, so the next import fails for lack of room although its
    // file is good.
    for (int i = 0; i < MaxImages; ++i)
        ASSERT_GE(AddPatternImage(1, 1, i), 0);
    EXPECT_FALSE(app->ImportImageFile(path.c_str(), &index));
    EXPECT_EQ(MessageCount(), 2);
    EXPECT_EQ(Doc().m_nImages, MaxImages);
    // Nor is a picture above the project limit offered a downscale it could never use.
    const std::string wide = WriteImage("wide.bmp", 4001, 10, FILE_FORMAT_BMP);
    // The count of 2 stems from the two unopenable files above. It must not grow, which means the
    // table is checked before the downscale question is asked.
    EXPECT_FALSE(app->ImportImageFile(wide.c_str(), &index));
    EXPECT_EQ(MessageCount(), 2);
}

// A width of 4001 is over what a project accepts, so here the downscale is a condition for the
// import and not just an offer.
TEST_F(AppHelpersTest, PicturesAboveTheProjectLimitAreDownscaledOrRefused)
{
    const std::string path = WriteImage("wide.bmp", 4001, 10, FILE_FORMAT_BMP);
    int index = -1;
    seam.PushAnswer(IDNO);
    EXPECT_FALSE(app->ImportImageFile(path.c_str(), &index));
    // Two boxes came up: the downscale question, answered with No, and then the refusal.
    EXPECT_EQ(MessageCount(), 2);
    // The refusal says why, not that the file could not be opened.
    EXPECT_EQ(LastMessage(), "m9 (4001 x 10) m23/m8");
    // Masking leaves only the icon bits, so the comparison does not depend on the box's buttons.
    EXPECT_EQ(seam.LastCall()->nType & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
    EXPECT_EQ(Doc().m_nImages, 0);

    seam.PushAnswer(IDYES);
    ASSERT_TRUE(app->ImportImageFile(path.c_str(), &index));
    EXPECT_EQ(Doc().m_Images[index].m_pPicture->m_nWidth, 1024);
    // 10 * 1024 / 4001 is 2.56 and is cut to 2.
    EXPECT_EQ(Doc().m_Images[index].m_pPicture->m_nHeight, 2);
}

// The depth asked for is not always the depth used: GIF is saved with 8 bits even when 24 are
// requested. The palette flag follows the resulting depth, with an optimized palette at 8 bits, a
// fixed one at 1 bit and none at 24. PNG is the one format here with quality factor 0.
TEST(ImageSaveSettingsTest, FormatCodesMapToLibraryNumbersDepthsAndFlags)
{
    struct Case
    {
        int format, bits;
        ImageSaveSettings want;
    };
    const Case cases[] = {
        { ImageGif, 24, { FILE_FORMAT_GIF, 8, 2, SAVE_FLAG_OPTIMIZED_PALETTE } },
        { ImageGif, 8, { FILE_FORMAT_GIF, 8, 2, SAVE_FLAG_OPTIMIZED_PALETTE } },
        { ImageJpeg, 24, { FILE_FORMAT_JPEG, 24, 2, SAVE_FLAG_NONE } },
        { ImagePng, 24, { FILE_FORMAT_PNG, 24, 0, SAVE_FLAG_NONE } },
        { ImageTiff, 8, { FILE_FORMAT_TIFF, 8, 2, SAVE_FLAG_OPTIMIZED_PALETTE } },
        { ImageTarga, 24, { FILE_FORMAT_TARGA, 24, 2, SAVE_FLAG_NONE } },
        { ImageBitmap, 1, { FILE_FORMAT_BMP, 1, 2, SAVE_FLAG_FIXED_PALETTE } },
    };
    for (const Case& c : cases)
    {
        ImageSaveSettings s;
        ASSERT_TRUE(ImageSaveSettingsFor(c.format, c.bits, &s));
        EXPECT_EQ(s.nLibraryFormat, c.want.nLibraryFormat) << c.format;
        EXPECT_EQ(s.nBitsPerPixel, c.want.nBitsPerPixel) << c.format;
        EXPECT_EQ(s.nQualityFactor, c.want.nQualityFactor) << c.format;
        EXPECT_EQ(s.nFlags, c.want.nFlags) << c.format;
    }
    // Codes on either side of the known formats are refused by the return value.
    ImageSaveSettings s;
    EXPECT_FALSE(ImageSaveSettingsFor(6, 24, &s));
    EXPECT_FALSE(ImageSaveSettingsFor(-1, 24, &s));
}

// Writes one known frame in each image format and loads it again through the imaging layer, which
// checks the format, the size and the depth, and for the lossless 24-bit formats a pixel as well.
TEST_F(AppHelpersTest, SavedFramesReadBackInTheirFormat)
{
    CDib24 frame(9, 6);
    ASSERT_NE(frame.m_pBits, nullptr);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
        {
            BYTE* p = frame.GetPixelAddress(x, y);
            // The first byte depends on the column only and the second on the row only, so a
            // transposed or flipped picture gives wrong values in the check below.
            p[0] = (BYTE)(x * 20);
            p[1] = (BYTE)(y * 30);
            p[2] = 200;
        }
    // Static because the hook is a plain function pointer: a lambda converts to one only if it
    // captures nothing, so the frame has to be reached through static storage.
    static CDib24* s_frame;
    s_frame = &frame;
    g_pfnPreviewFrameImage = [] { return s_frame; };
    struct Case
    {
        int format, libraryFormat, bitsBack;
        // False for GIF, which reduces the frame to a palette, and for JPEG, which is lossy. Their
        // pixels may differ from the source, so only size and depth are compared.
        bool exact;
    };
    const Case cases[] = {
        { ImageGif, FILE_FORMAT_GIF, 8, false },    { ImageJpeg, FILE_FORMAT_JPEG, 24, false },
        { ImagePng, FILE_FORMAT_PNG, 24, true },    { ImageTiff, FILE_FORMAT_TIFF, 24, true },
        { ImageTarga, FILE_FORMAT_TARGA, 24, true }, { ImageBitmap, FILE_FORMAT_BMP, 24, true },
    };
    for (const Case& c : cases)
    {
        // The name has no extension, so the format reported after loading cannot have been taken
        // from it.
        const std::string path = PathIn(("frame" + std::to_string(c.format)).c_str());
        ASSERT_TRUE(app->SaveImageFile(path.c_str(), c.format, 24)) << c.format;
        LBitmap back;
        LFile file;
        file.SetBitmap(&back);
        file.SetFileName(path.c_str());
        ASSERT_EQ(file.LoadBitmapA(0), IMG_SUCCESS) << c.format;
        EXPECT_EQ(file.GetFormat(), c.libraryFormat);
        EXPECT_EQ(back.GetWidth(), 9);
        EXPECT_EQ(back.GetHeight(), 6);
        EXPECT_EQ(back.GetBitsPerPixel(), c.bitsBack) << c.format;
        if (c.exact)
        {
            BYTE px[3];
            // The row comes before the column here, the reverse of GetPixelAddress. Row 4, column
            // 7 gives 7 * 20 = 140 and 4 * 30 = 120.
            back.GetPixelData(px, 4, 7, 3);
            EXPECT_EQ(px[0], 140);
            EXPECT_EQ(px[1], 120);
            EXPECT_EQ(px[2], 200);
        }
    }
    // Nothing to save without a frame image.
    g_pfnPreviewFrameImage = [] { return (CDib24*)nullptr; };
    // Two separate cases must fail: a hook that returns no frame, and, after the next line, no
    // hook at all.
    EXPECT_FALSE(app->SaveImageFile(PathIn("none.png").c_str(), ImagePng, 24));
    g_pfnPreviewFrameImage = nullptr;
    EXPECT_FALSE(app->SaveImageFile(PathIn("none.png").c_str(), ImagePng, 24));
}

TEST(FileDialogFilterTest, ImageOpenFilterList)
{
    char buffer[1024];
    // The returned length counts both closing nulls, so the last two bytes used must be zero. The
    // system dialog needs that pair to find the end of the list.
    const int used = BuildImageOpenFilter("All Files", buffer, sizeof(buffer));
    ASSERT_GT(used, 0);
    EXPECT_EQ(buffer[used - 1], 0);
    EXPECT_EQ(buffer[used - 2], 0);
    EXPECT_EQ(FilterText(buffer),
              "All Files (*.*)|*.*|Compuserve Graphics Interchange (*.gif)|*.gif|JPEG (*.jpg,*,jpeg,*.jtf)|"
              "*.jpg;*.jpeg;*.jtf|Portable Network Graphics (*.png)|*.png|Tagged Image File Format (*.tif, *.tiff)|"
              "*.tif;*.tiff|Truevision Targa (*.tga)|*.tga|Windows or OS/2 Bitmap (*.bmp)|*.bmp|");
    // A buffer of 40 bytes cannot hold the list, and the result is then 0 rather than a shortened
    // list.
    EXPECT_EQ(BuildImageOpenFilter("All Files", buffer, 40), 0);
}

// Each export format has its own filter list, default extension and preselected filter. Filter
// numbers start at 1, so the 2 for image sequences selects JPEG, the second pair in the list.
TEST(FileDialogFilterTest, ExportFiltersByFormat)
{
    struct Case
    {
        int format;
        const char* text;
        const char* extension;
        int initial;
    };
    const Case cases[] = {
        { ExportImageSequence,
          "Compuserve Graphics Interchange (*.gif)|*.gif|JPEG Complient (*.jpg)|*.jpg|Portable Network Graphics "
          "(*.png)|*.png|Tagged Image File Format (*.tif)|*.tif|Truevision Targa (*.tga)|*.tga|Windows Bitmap "
          "(*.bmp)|*.bmp|",
          "jpg", 2 },
        { ExportGifAnimation, "(GIF) Compuserve Graphics Interchange|*.GIF|", "GIF", 1 },
        { ExportAviMovie, "(AVI) Windows AVI movie|*.AVI|", "AVI", 1 },
        { ExportFlashMovie, "(SWF) Macromedia Shockwave Flash|*.SWF|", "SWF", 1 },
        { ExportWebPage, "(HTML) Web Page|*.HTML|", "HTML", 1 },
        { ExportStandaloneExe, "(EXE) Executable|*.exe|", "exe", 1 },
        { ExportScreenSaver, "(SCR) Screen Saver|*.scr|", "scr", 1 },
    };
    for (const Case& c : cases)
    {
        char buffer[1024];
        // Reset for each case, so an extension or filter number that was never written cannot pass
        // with the previous case's value.
        const char* extension = nullptr;
        int initial = 0;
        const int used = BuildExportFilter(c.format, buffer, sizeof(buffer), &extension, &initial);
        ASSERT_GT(used, 0) << c.format;
        EXPECT_EQ(buffer[used - 1], 0);
        EXPECT_EQ(buffer[used - 2], 0);
        EXPECT_EQ(FilterText(buffer), c.text);
        EXPECT_STREQ(extension, c.extension);
        EXPECT_EQ(initial, c.initial);
    }
    // Eight bytes are too few for the web page filter, so 0 must come back.
    char small[8];
    const char* extension = nullptr;
    int initial = 0;
    EXPECT_EQ(BuildExportFilter(ExportWebPage, small, sizeof(small), &extension, &initial), 0);
    EXPECT_EQ(BuildExportFilter(7, small, sizeof(small), &extension, &initial), 0);
}

// Walks through one export after another on the same application object. The order matters: each
// successful dialog changes the remembered folders, and the sources for the proposed name are
// added one at a time to show which one wins.
TEST_F(AppHelpersTest, ExportSaveDialogRecordAndResult)
{
    app->m_sLastSaveFolder = "C:\\saves\\old.jpg";
    app->m_sLastSystemFolder = "C:\\windows\\system32";
    // Image sequence without project file or start picture: empty name, JPEG preselected.
    script.answer = "C:\\out\\frames.png";
    // The third filter is PNG, which agrees with the extension of the answer.
    script.filterIndex = 3;
    EXPECT_EQ(app->ExportSaveDialog(nullptr, ExportImageSequence, nullptr), IDOK);
    EXPECT_EQ(script.kind, UiFileSave);
    EXPECT_EQ(script.initialName, "");
    EXPECT_EQ(script.initialFilter, 2u);
    EXPECT_EQ(script.defaultExt, "jpg");
    EXPECT_EQ(script.title, "m19");
    EXPECT_EQ(script.initialDir, "C:\\saves\\old.jpg");
    EXPECT_EQ(script.flags, (DWORD)(OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY));
    EXPECT_STREQ(app->m_szExportPath, "C:\\out\\frames.png");
    EXPECT_EQ(app->m_nExportImageType, ImagePng);
    // The whole picked path is remembered, file name included.
    EXPECT_STREQ((const char*)app->m_sLastSaveFolder, "C:\\out\\frames.png");

    // A typed image extension decides the format over the filter left at JPEG; any other
    // name takes the filter's.
    const struct
    {
        const char* name;
        int type;
    } typed[] = {
        {"C:\\out\\f.png", ImagePng},   {"C:\\out\\f.BMP", ImageBitmap}, {"C:\\out\\f.gif", ImageGif},
        {"C:\\out\\f.Tiff", ImageTiff}, {"C:\\out\\f.tif", ImageTiff},   {"C:\\out\\f.tga", ImageTarga},
        {"C:\\out\\f.jpeg", ImageJpeg}, {"C:\\out\\f.xyz", ImageJpeg},   {"C:\\a.png\\frame", ImageJpeg},
        {"C:\\out\\f.png.txt", ImageJpeg},
    };
    // Filter 2 is JPEG, so any other result must come from the name. Case does not matter, as
    // "f.BMP" shows. Only the last extension counts, so "f.png.txt" falls back to JPEG, and so
    // does "C:\\a.png\\frame", whose dot belongs to a folder.
    script.filterIndex = 2;
    for (const auto& t : typed)
    {
        script.answer = t.name;
        EXPECT_EQ(app->ExportSaveDialog(nullptr, ExportImageSequence, nullptr), IDOK);
        EXPECT_EQ(app->m_nExportImageType, t.type) << t.name;
    }
    // The typed names have replaced the remembered save path. Putting this answer back lets the
    // following exports store it again for the comparison after the screen saver.
    script.answer = "C:\\out\\frames.png";

    // The start picture's title, then the project's, then a given name.
    const int start = AddPatternImage(2, 2, 1);
    // Only the last extension is cut off, so the proposed name becomes "face.front".
    strcpy(Doc().m_Images[start].m_pPicture->m_szName, "C:\\pics\\face.front.jpg");
    Sequence* seq = new Sequence;
    seq->m_nStartImage = start;
    Doc().m_pSequences[0] = seq;
    Doc().m_nSequences = 1;
    Doc().m_nCurrentSequence = 0;
    script.filterIndex = 0;
    EXPECT_EQ(app->ExportSaveDialog(nullptr, ExportAviMovie, nullptr), IDOK);
    EXPECT_EQ(script.initialName, "face.front");
    EXPECT_EQ(script.title, "m20");
    EXPECT_EQ(script.defaultExt, "AVI");

    // The start picture is still set, so getting "My Morph" shows that the project file's title
    // takes precedence over it.
    Doc().m_bProjectFromFile = 1;
    strcpy(Doc().m_szProjectFile, "C:\\projects\\My Morph.vqf");
    EXPECT_EQ(app->ExportSaveDialog(nullptr, ExportWebPage, nullptr), IDOK);
    EXPECT_EQ(script.initialName, "My Morph");

    // Both the project file and the start picture are present here, and a name passed by the
    // caller still wins.
    EXPECT_EQ(app->ExportSaveDialog("given", ExportGifAnimation, nullptr), IDOK);
    EXPECT_EQ(script.initialName, "given");
    EXPECT_EQ(script.title, "m18");

    // The screen saver remembers the system folder instead.
    script.answer = "C:\\windows\\system32\\morph.scr";
    EXPECT_EQ(app->ExportSaveDialog(nullptr, ExportScreenSaver, nullptr), IDOK);
    EXPECT_EQ(script.initialDir, "C:\\windows\\system32");
    EXPECT_STREQ((const char*)app->m_sLastSystemFolder, "C:\\windows\\system32\\morph.scr");
    EXPECT_STREQ((const char*)app->m_sLastSaveFolder, "C:\\out\\frames.png");

    script.answer.clear();
    // A marker: a cancelled dialog must leave the export path of the last successful one
    // untouched.
    strcpy(app->m_szExportPath, "kept");
    EXPECT_EQ(app->ExportSaveDialog(nullptr, ExportAviMovie, nullptr), IDCANCEL);
    EXPECT_STREQ(app->m_szExportPath, "kept");
}

// Cancel and success run on the same buffer. The first call must not write to it; the second must
// fill it and also remember the picked path for the next time.
TEST_F(AppHelpersTest, OpenProjectDialogRecordAndResult)
{
    app->m_sLastProjectFolder = "C:\\projects";
    char path[MAX_PATH] = "unchanged";
    script.answer.clear();
    EXPECT_FALSE(app->OpenProjectDialog(nullptr, path));
    EXPECT_STREQ(path, "unchanged");
    EXPECT_EQ(script.filter, "m15 *.vqf|*.VQF|");
    EXPECT_EQ(script.title, "m16");
    EXPECT_EQ(script.initialDir, "C:\\projects");
    EXPECT_EQ(script.flags,
              (DWORD)(OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY));

    script.answer = "C:\\projects\\b.vqf";
    EXPECT_TRUE(app->OpenProjectDialog(nullptr, path));
    EXPECT_STREQ(path, "C:\\projects\\b.vqf");
    EXPECT_STREQ((const char*)app->m_sLastProjectFolder, "C:\\projects\\b.vqf");
}

TEST_F(AppHelpersTest, ImportImageDialogUsesThePreviewPanelAndRemembersItsFolder)
{
    app->m_sLastOpenFolder = "C:\\open";
    app->m_sLastTextureFolder = "C:\\textures";

    // Cancel: silent.
    int index = -1;
    script.answer.clear();
    EXPECT_FALSE(app->ImportImageDialog(nullptr, &index, false));
    EXPECT_EQ(MessageCount(), 0);
    EXPECT_EQ(script.title, "m20");
    EXPECT_EQ(script.initialDir, "C:\\open");
    // The first 20 characters are enough to show that the list starts with the translated "all
    // files" entry and goes on with the fixed image formats.
    EXPECT_EQ(script.filter.substr(0, 20), "m14 (*.*)|*.*|Compus");
    EXPECT_TRUE(script.hadTemplate);
    EXPECT_TRUE(script.flags & OFN_ENABLESIZING);

    const std::string path = WriteImage("texture.png", 4, 3);
    script.answer = path;
    // The last argument selects which folder is used, both as the starting point and for
    // remembering the choice. With true it is the texture folder, and the ordinary open folder
    // must stay as it was.
    ASSERT_TRUE(app->ImportImageDialog(nullptr, &index, true));
    EXPECT_EQ(script.initialDir, "C:\\textures");
    EXPECT_STREQ((const char*)app->m_sLastTextureFolder, path.c_str());
    EXPECT_STREQ((const char*)app->m_sLastOpenFolder, "C:\\open");
    EXPECT_EQ(Doc().m_Images[index].m_pPicture->m_nWidth, 4);
}

TEST_F(AppHelpersTest, ImportImageDialogThatCannotRunReportsTheFile)
{
    // The system dialog refuses a record it cannot use and leaves an extended error.
    seam.m_pfnCommonDialog = [](UiCommonDialogKind, void*, void*) -> BOOL {
        // The zeroed record has a structure size of 0, which the system rejects at once without
        // showing a window. That leaves a nonzero extended error, and this is what separates a
        // dialog that could not run from a cancelled one, which stays silent.
        OPENFILENAMEA broken = {};
        return GetOpenFileNameA(&broken);
    };
    int index = -1;
    EXPECT_FALSE(app->ImportImageDialog(nullptr, &index, false));
    EXPECT_EQ(LastMessage(), "m22/Velquandrix");
}

TEST_F(AppHelpersTest, PreviewPanelLabelsComeFromTheLanguageTable)
{
    LanguageText* table = app->m_pLanguage;
    // The dialog texts lie in one flat table with DialogTexts entries for each dialog, so this
    // addresses entries 1 to 11 of dialog 1.
    for (int i = 1; i <= 11; ++i)
        sprintf(table->m_DialogTexts[1 * LanguageText::DialogTexts + i], "d%d", i);
    strcpy(table->m_Captions[1], "Cancel!");
    // The panel object lives only while the dialog runs: read its labels from inside.
    static std::string s_labels;
    s_labels.clear();
    seam.m_pfnCommonDialog = [](UiCommonDialogKind, void* record, void*) -> BOOL {
        // The dialog record carries the panel object in lCustData, the field meant for the hook's
        // own data.
        const LDialogFile* panel = reinterpret_cast<const LDialogFile*>(static_cast<OPENFILENAMEA*>(record)->lCustData);
        // The ids are listed in the order of the texts they should produce, so a wrong mapping
        // shows as a number out of sequence. Ids 1 and 0 stand apart: they take their labels from
        // a caption and from the message m21.
        const unsigned int ids[] = { 0x10EE, 0x10EF, 0x10ED, 0x10E4, 0x10EC, 0x10E5, 0x10E6, 0x10E7, 0x10E8, 0x10E9, 11, 1, 0 };
        for (unsigned int id : ids)
        {
            const char* text = panel->GetString(id);
            // A missing label becomes "?", because appending a null pointer to a std::string is
            // undefined, and the mark shows which id had none.
            s_labels += text ? text : "?";
            s_labels += ',';
        }
        return FALSE;
    };
    int index = -1;
    EXPECT_FALSE(app->ImportImageDialog(nullptr, &index, false));
    EXPECT_EQ(s_labels, "d1,d2,d3,d4,d5,d6,d7,d8,d9,d10,d11,Cancel!,m21,");
}

// Covers the fixed boxes other helpers rely on. AskYesNo reduces the pressed button to true for
// Yes and false for No.
TEST_F(AppHelpersTest, StandardMessageBoxes)
{
    seam.PushAnswer(IDYES);
    EXPECT_TRUE(AskYesNo());
    EXPECT_EQ(LastMessage(), "m5/m4");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)(MB_YESNO | MB_ICONQUESTION));
    seam.PushAnswer(IDNO);
    EXPECT_FALSE(AskYesNo());
    ShowOutOfMemoryMessage();
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)MB_ICONEXCLAMATION);
}

TEST_F(AppHelpersTest, HelpOpensTheProgramsHelpFileAtTheTopicOrNamesTheFile)
{
    NumberDialogTexts();
    strcpy(app->m_szProgramFolder, "C:\\Program Files\\Velquandrix");
    // The topic number must arrive unchanged as the data of an HH_HELP_CONTEXT command, and the
    // file path is built from the program folder.
    app->ShowHelp(42);
    const UiSeamCall* call = seam.LastCall();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->nKind, UiCallHelp);
    EXPECT_STREQ(call->szText, "C:\\Program Files\\Velquandrix\\Help\\Velquandrix.chm");
    EXPECT_EQ(call->nType, (UINT)HH_HELP_CONTEXT);
    EXPECT_EQ(call->dwData, (DWORD_PTR)42);
    EXPECT_EQ(MessageCount(), 0) << "a help window came up";

    // No help window: the file, the topic or the viewer failed, and the user learns which file.
    seam.PushAnswer(0);
    app->ShowHelp(HelpContents);
    // The message box is now the last recorded call, so the help request is confirmed by its
    // count, which includes the first one above.
    EXPECT_EQ(seam.CountOf(UiCallHelp), 2);
    EXPECT_EQ(LastMessage(), "m57\nC:\\Program Files\\Velquandrix\\Help\\Velquandrix.chm/c3");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)MB_ICONEXCLAMATION);
}

namespace
{
// Records like the scripted seam but asks the system's HTML Help itself.
class SystemHelpSeam : public CScriptedUiSeam
{
public:
    HWND Help(HWND hCaller, LPCSTR lpszFile, UINT uCommand, DWORD_PTR dwData, BOOL bHtml) override
    {
        // The result of the scripted version is dropped. It runs only to record the call, and the
        // window handle the caller sees comes from the system on the next line.
        CScriptedUiSeam::Help(hCaller, lpszFile, uCommand, dwData, bHtml);
        return CUiSeam::Help(hCaller, lpszFile, uCommand, dwData, bHtml);
    }
};
}

TEST_F(AppHelpersTest, MissingHelpFileIsNamedInAMessage)
{
    NumberDialogTexts();
    SystemHelpSeam system;
    system.Install();
    lstrcpynA(app->m_szProgramFolder, folder.c_str(), MAX_PATH);  // no Help folder there
    app->ShowHelp(HelpContents);
    ASSERT_EQ(system.CountOf(UiCallHelp), 1);
    ASSERT_EQ(system.CountOf(UiCallMessageBox), 1);
    // The last call being the message box also proves the order: the help system is tried first
    // and the message follows its failure.
    const UiSeamCall* call = system.LastCall();
    EXPECT_EQ(std::string(call->szText), "m57\n" + folder + "\\Help\\Velquandrix.chm");
    EXPECT_STREQ(call->szCaption, "c3");
}

// The scripted dialog answers FALSE for anything but a file dialog, so the application sees a
// system without a printer.
TEST_F(AppHelpersTest, NoDefaultPrinterLeavesNothingHeld)
{
    EXPECT_FALSE(app->GetDefaultPrinter());
    EXPECT_EQ(script.kind, UiPrintDialog);
    EXPECT_EQ(app->m_PrintSettings.hPrinterDC, nullptr);
    // Releasing must be harmless when no printer context was ever obtained, and no device mode
    // handle may remain afterwards.
    app->FreePrinterDC();
    EXPECT_EQ(app->m_PrintSettings.hDevMode, nullptr);
}

TEST_F(AppHelpersTest, TheApplicationInstallsAndWithdrawsTheImportHooks)
{
    // Constructing the application connected the sequence imports to the helpers.
    ASSERT_NE(g_sequenceImportHooks.pfnImportImageFile, nullptr);
    ASSERT_NE(g_sequenceImportHooks.pfnImportImageDialog, nullptr);
    ASSERT_NE(g_sequenceImportHooks.pfnOfferDownscale, nullptr);
    const std::string path = WriteImage("hooked.png", 3, 3);
    int index = -1;
    // Calls through the global hook rather than the application object, the way the sequence code
    // reaches the helpers.
    EXPECT_TRUE(g_sequenceImportHooks.pfnImportImageFile(path.c_str(), &index, PlainImport));
    EXPECT_EQ(index, 0);

    const int big = AddPatternImage(2000, 1000, 1);
    seam.PushAnswer(IDYES);
    g_sequenceImportHooks.pfnOfferDownscale(big);
    EXPECT_EQ(Doc().m_Images[big].m_pPicture->m_nWidth, 1024);

    script.answer.clear();  // the user cancels
    // Set to a wrong kind on purpose. FALSE alone could come from a failure before the dialog, but
    // the change to UiFileOpen proves that the dialog was really requested.
    script.kind = UiFileSave;
    index = -1;
    EXPECT_FALSE(g_sequenceImportHooks.pfnImportImageDialog(nullptr, &index, PlainImport));
    EXPECT_EQ(script.kind, UiFileOpen);

    // The destructor has to withdraw the hooks, since they would otherwise lead into a deleted
    // object. The pointer is cleared at once because the fixture's TearDown still runs after this
    // test.
    delete app;
    app = nullptr;
    EXPECT_EQ(g_sequenceImportHooks.pfnImportImageFile, nullptr);
    EXPECT_EQ(g_sequenceImportHooks.pfnImportImageDialog, nullptr);
    EXPECT_EQ(g_sequenceImportHooks.pfnOfferDownscale, nullptr);
}

TEST_F(AppHelpersTest, HatchedBoxPaintsOnlyInside)
{
    CDib24 dib(20, 20);
    // Starts from black, so each pixel in the hatch colour must have been drawn by the call below.
    memset(dib.m_pBits, 0, (size_t)dib.m_nStride * 20);
    CEditorApp::DrawHatchedBox(dib.m_hDC, 5, 5, 10, 10);
    // GDI may batch drawing calls. The bits are read directly from memory, so the batch has to be
    // flushed first.
    GdiFlush();
    int hatched = 0, outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const BYTE* p = dib.GetPixelAddress(x, y);
            // The box covers 5 to 14 in both directions; column 15 and row 15 are already outside.
            const bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
            // A 24-bit DIB stores blue, green, red, so this is a light blue with blue at full
            // strength.
            if (p[0] == 0xFF && p[1] == 0xBF && p[2] == 0xBF)
                (inside ? hatched : outside)++;
        }
    // The hatching leaves gaps, so the test asks only for more than 10 of the 100 inner pixels and
    // does not tie itself to one exact pattern.
    EXPECT_GT(hatched, 10);
    EXPECT_EQ(outside, 0);
}

// A sequence's start-image import through the running application: the file becomes the
// start picture, the picture it replaces is deleted (the table closes the gap, so the new
// index is read back afterwards), a large picture is offered the downscale.
TEST_F(AppHelpersTest, SequenceImportReplacesTheStartPictureThroughTheApplication)
{
    // The old start picture gets index 0 and the end picture index 1, so deleting the first one
    // must move the second.
    const int old = AddPatternImage(4, 4, 1);
    const int end = AddPatternImage(4, 4, 2);
    Sequence* seq = new Sequence;
    seq->m_nStartImage = old;
    seq->m_nEndImage = end;
    Doc().m_pSequences[0] = seq;
    Doc().m_nSequences = 1;
    Doc().m_nCurrentSequence = 0;

    const std::string path = WriteImage("imported.png", 1500, 300);
    seam.PushAnswer(IDYES);  // the downscale offer
    ASSERT_TRUE(seq->ImportStartImageFile(path.c_str()));
    EXPECT_EQ(Doc().m_nImages, 2);
    // The new picture was added at index 2. Removing index 0 moves the end picture from 1 to 0 and
    // the new one from 2 to 1.
    EXPECT_EQ(seq->m_nEndImage, 0);    // renumbered when the old start picture went
    EXPECT_EQ(seq->m_nStartImage, 1);  // the new picture, read after the deletion
    const CPicture* picture = Doc().m_Images[seq->m_nStartImage].m_pPicture;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_nWidth, 1024);
    // 300 * 1024 / 1500 is 204.8, cut to 204.
    EXPECT_EQ(picture->m_nHeight, 204);

    // A failed import must leave the sequence with the end picture it had.
    EXPECT_FALSE(seq->ImportEndImageFile("C:\\no\\such\\picture.png"));
    EXPECT_EQ(seq->m_nEndImage, 0);
}

// A warp made before its first picture gets its start index as end index when it is
// triangulated; replacing the start picture must still free the old one, so that neither
// the table nor the saved project keeps a picture nobody sees.
TEST_F(AppHelpersTest, ReplacingAWarpsStartPictureFreesTheOldOne)
{
    app->ResetDocument(SequenceWarping);
    Sequence* seq = Doc().m_pSequences[0];
    const std::string first = WriteImage("first.png", 4, 4);
    const std::string second = WriteImage("second.png", 6, 4);
    ASSERT_TRUE(seq->ImportStartImageFile(first.c_str()));
    // This shared index is the situation under test: the old picture is named by both start and
    // end, yet the second import must not take the end index as a reason to keep it.
    ASSERT_EQ(seq->m_nEndImage, seq->m_nStartImage);
    ASSERT_TRUE(seq->ImportStartImageFile(second.c_str()));
    ASSERT_EQ(Doc().m_nImages, 1);
    // Only the second file is 6 wide, so the width tells which picture survived.
    EXPECT_EQ(Doc().m_Images[0].m_pPicture->m_nWidth, 6);
    EXPECT_EQ(seq->m_nStartImage, 0);
    EXPECT_EQ(seq->m_nEndImage, 0);
}

TEST_F(AppHelpersTest, ImportWithoutMemoryForThePictureSaysSo)
{
    const std::string path = WriteImage("no memory.png", 5, 5);
    int index = -1;
    {
        // The refusal ends with the enclosing block, so the checks and the next import run with
        // normal allocation.
        testsupport::RefusePixelAllocation refuse(PixelAllocationSection, 1);
        EXPECT_FALSE(app->ImportImageFile(path.c_str(), &index));
    }
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nImages, 0);
    // The caller's index stays untouched when no picture was added.
    EXPECT_EQ(index, -1);

    // Nor for the decoder's work, which is no reason to call the file unopenable.
    const std::string tiff = WriteImage("no memory.tif", 5, 5, FILE_FORMAT_TIFF);
    {
        testsupport::WorkMemoryWatch refuse(1);
        EXPECT_FALSE(app->ImportImageFile(tiff.c_str(), &index));
        // One request shows that the decoder gave up at the first refusal instead of going on to
        // ask for more.
        EXPECT_EQ(refuse.Requests(), 1);
    }
    // One message for each failure: the out-of-memory text must not be followed by a second box
    // about an unopenable file.
    EXPECT_EQ(MessageCount(), 2);
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nImages, 0);
    // The same file loads once memory is available again, which shows that the file was good and
    // that the failed attempt left nothing in the way.
    ASSERT_TRUE(app->ImportImageFile(tiff.c_str(), &index));
}
