// The export dialog in its real modal loop over a project of solid-colour pictures: its
// facts, the file names it derives, one export per format read back, and its failures.
#include "DialogTestSupport.h"
#include "ExportTestSupport.h"

#include "editor/app/FileDialogs.h"
#include "editor/app/ImageFiles.h"
#include "editor/export/AviWriter.h"
#include "editor/export/CDlgSave.h"
#include "editor/export/ExportFrameDriver.h"
#include "editor/export/ExportNames.h"
#include "engine/CDib24.h"

#include <vfw.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace dialogtest;
using exporttest::FileExists;
using exporttest::RunReader;

namespace
{
// Control ids of the two export buttons. A test builds a project, then Export stores a format,
// scripts the answers and runs CDlgSave modally. The during hook looks at the open dialog, and the
// atSave hook runs when the save name is asked for. Afterwards the test reads the files left in
// the folder and the messages recorded by seam.
const UINT kExportAll = 1178;
const UINT kExportCurrent = 3;

TEST(ExportNamesTest, NumberedNamesAndTheMovieBesideThePage)
{
    // Numbers are padded to two digits and grow beyond that: 9 gives _09 and 123 gives _123. A dot
    // in a folder name is not an extension, so C:\my.site\page becomes page_01 and page.swf inside
    // the same folder. A null movie skips the extension check for that row.
    struct Case { const char* path; int number; const char* numbered; const char* movie; } cases[] = {
        {"C:\\out\\anim.jpg", 1, "C:\\out\\anim_01.jpg", "C:\\out\\anim.swf"},
        {"C:\\out\\anim.jpg", 9, "C:\\out\\anim_09.jpg", nullptr},
        {"C:\\out\\anim.jpg", 10, "C:\\out\\anim_10.jpg", nullptr},
        {"C:\\out\\anim.jpg", 123, "C:\\out\\anim_123.jpg", nullptr},
        {"C:\\my.dir\\anim.png", 1, "C:\\my.dir\\anim_01.png", "C:\\my.dir\\anim.swf"},
        {"C:\\my.site\\page", 1, "C:\\my.site\\page_01", "C:\\my.site\\page.swf"},
        {"C:/my.site/page", 2, "C:/my.site/page_02", "C:/my.site/page.swf"},
        {"page.htm", 3, "page_03.htm", "page.swf"},
    };
    for (const Case& c : cases)
    {
        char out[MAX_PATH];
        ASSERT_TRUE(ExportNames::NumberedName(c.path, c.number, out, sizeof(out))) << c.path;
        EXPECT_STREQ(c.numbered, out) << c.path;
        if (c.movie)
        {
            ASSERT_TRUE(ExportNames::ReplaceExtension(c.path, ".swf", out, sizeof(out)));
            EXPECT_STREQ(c.movie, out);
        }
    }
    EXPECT_STREQ("page.swf", ExportNames::FileNameOf("C:\\my.site\\page.swf"));
    EXPECT_STREQ("page.swf", ExportNames::FileNameOf("page.swf"));

    // 259 characters fit a path; with "_01" they do not.
    const std::string longPath = "C:\\" + std::string(252, 'a') + ".png";
    char out[MAX_PATH];
    EXPECT_FALSE(ExportNames::NumberedName(longPath.c_str(), 1, out, sizeof(out)));
    // A refused name leaves an empty string, not a truncated path that could name some other file.
    EXPECT_STREQ("", out);
}

TEST(ExportNamesTest, ProgressEndDoublesOnlyForTheWritersThatRenderTheReversePass)
{
    // With 10 frames, the reverse pass brings GIF and AVI to 20. The other formats listed stay at
    // 10 even with autoReturn, and so does GIF without it.
    struct Case { int format; bool autoReturn; int expected; } cases[] = {
        {ExportGifAnimation, true, 20}, {ExportAviMovie, true, 20}, {ExportFlashMovie, true, 10},
        {ExportWebPage, true, 10},      {ExportGifAnimation, false, 10}, {ExportImageSequence, true, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ExportFrameDriver::ProgressMaximum(10, c.format, c.autoReturn)) << c.format;
}

class ExportDialogTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        savedOptions = g_pfnAviSaveOptions;
        g_pfnAviSaveOptions = AviSaveOptionsUncompressed;
    }
    void TearDown() override
    {
        g_pfnAviSaveOptions = savedOptions;
        EditorFixture::TearDown();
    }

    // Runs the dialog: format, save answer and the button clicked.
    INT_PTR Export(int format, const std::string& path, UINT button, int filterIndex = 1)
    {
        // The dialog takes its initial format from the application, so this must be set before
        // DoModal. A button of 0 clicks neither export button and the run ends with IDCANCEL,
        // which lets a test inspect the dialog without exporting.
        app->m_nSaveType = format;
        Script& s = TheScript();
        s.savePath = path;
        // Filter indexes count from 1, as in OPENFILENAME, hence the callers' 1 + ImagePng.
        s.filterIndex = filterIndex;
        s.button = button;
        CDlgSave dialog(frame);
        return dialog.DoModal();
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> shown;
        // The second bound keeps the loop inside m_calls even when more calls were counted than
        // the array holds.
        for (int i = 0; i < seam.m_nCalls && i < CScriptedUiSeam::MaxCalls; ++i)
            if (seam.m_calls[i].nKind == UiCallMessageBox)
                shown.push_back(std::string(seam.m_calls[i].szText) + "/" + seam.m_calls[i].szCaption);
        return shown;
    }

    // Every file of the folder, sorted.
    std::vector<std::string> FilesIn(const std::string& dir) const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
        // A folder that cannot be searched gives an empty list, the same as one without files.
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            // Skipping directories drops "." and ".." and also real subfolders, so a folder that a
            // test creates on purpose does not appear in the result.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(data.cFileName);
        } while (FindNextFileA(find, &data));
        FindClose(find);
        // The order in which FindNextFile returns names depends on the file system, so they are
        // sorted before tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    AviSaveOptionsFn savedOptions = nullptr;
};

TEST_F(ExportDialogTest, InformationLinesButtonsAndTheFlagWhileOpen)
{
    BuildProject({7, 5});
    Doc().m_nFramesPerSec = 0;   // counts as 1 in the length
    Doc().GetSequence(0)->m_nHoldStart = 3;
    Doc().GetSequence(0)->m_nHoldEnd = 4;
    int flagInside = -1;
    TheScript().during = [&](CDialog* d) {
        flagInside = app->m_bExportDialogOpen;
        // The lines show 2 sequences and 7 + 5 = 12 frames. The rate line keeps the stored 0 while
        // the length divides by 1, giving 12.0. The holds of 3 and 4 have their own lines and do
        // not add to that length.
        EXPECT_EQ(DlgText(d, 1167), "2 c4");
        EXPECT_EQ(DlgText(d, 1168), "12 c5");
        EXPECT_EQ(DlgText(d, 1169), "0 c6");
        EXPECT_EQ(DlgText(d, 1170), "12.0 c7");
        EXPECT_EQ(DlgText(d, 1171), "3 c5");
        EXPECT_EQ(DlgText(d, 1172), "4 c5");
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, kExportAll)));
        // The format buttons have consecutive ids from 1025 in the order of the format values, so
        // 1025 + format finds the button of a format.
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(d->m_hWnd, 1025 + ExportGifAnimation));
        char caption[64] = "";
        ::GetWindowTextA(d->m_hWnd, caption, sizeof(caption));
        EXPECT_STREQ("d2.0", caption);
        const struct { int id; const char* text; } texts[] = {
            {1220, "d2.1"}, {1025, "d2.2"}, {1031, "d2.8"}, {1221, "d2.9"}, {1222, "d2.10"}, {1230, "d2.18"},
            {(int)kExportAll, "d2.19"}, {(int)kExportCurrent, "d2.20"}, {IDCANCEL, "c2"}};
        for (const auto& t : texts)
            EXPECT_EQ(t.text, DlgText(d, t.id)) << t.id;
    };
    EXPECT_EQ(IDCANCEL, Export(ExportGifAnimation, "", 0));
    EXPECT_EQ(1, flagInside);
    EXPECT_EQ(0, app->m_bExportDialogOpen);
}

TEST_F(ExportDialogTest, ExportAllNeedsTwoSequencesAndAStoredFormatOutsideTheRangeIsTheMovie)
{
    BuildProject({4});
    // One value just below the range, the first one past its end (there are seven formats, 0 to 6)
    // and one far outside.
    for (int stored : {-1, 7, 1000})
    {
        TheScript().during = [&](CDialog* d) {
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, kExportAll)));
            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(d->m_hWnd, 1025 + ExportFlashMovie)) << stored;
        };
        Export(stored, "", 0);
        // The corrected format is stored back even though the dialog was cancelled.
        EXPECT_EQ(ExportFlashMovie, app->m_nSaveType);
    }
}

TEST_F(ExportDialogTest, LoopAndReverseLabelsFollowTheFormat)
{
    BuildProject({4, 4});
    Doc().m_bLoop = 1;
    Doc().m_bReturn = 1;
    std::vector<std::string> labels;
    TheScript().during = [&](CDialog* d) {
        // SendMessage returns only after the dialog has handled the click, so the stored format
        // and both labels can be read straight away.
        for (int format = 0; format < ExportFormatCount; ++format)
        {
            ::SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(1025 + format, BN_CLICKED),
                           (LPARAM)::GetDlgItem(d->m_hWnd, 1025 + format));
            EXPECT_EQ(format, app->m_nSaveType);
            labels.push_back(DlgText(d, 1173) + "/" + DlgText(d, 1174));
        }
    };
    Export(ExportImageSequence, "", 0);
    // With both settings on, entry 0 and the first label of entry 2 still read c9, the text that
    // each label shows once the settings are off. Those formats therefore show the setting as off
    // whatever the document says.
    const std::vector<std::string> expected = {"c9/c9", "c8/c8", "c9/c8", "c8/c8", "c8/c8", "c8/c8", "c8/c8"};
    EXPECT_EQ(expected, labels);
    Doc().m_bLoop = 0;
    Doc().m_bReturn = 0;
    // The during hook from the first run is still installed and appends to the same vector, so the
    // old labels have to go before the second run.
    labels.clear();
    Export(ExportImageSequence, "", 0);
    EXPECT_EQ(std::vector<std::string>(7, "c9/c9"), labels);
}

TEST_F(ExportDialogTest, ProgressEndsAtTheFramesTheWriterRenders)
{
    BuildProject({10, 3});
    Doc().m_bReturn = 1;
    // The current sequence has 10 frames, which the reverse pass doubles for GIF and AVI but not
    // for Flash. Exporting both sequences to Flash gives 10 + 3 = 13.
    struct Case { int format; UINT button; int expected; } cases[] = {
        {ExportGifAnimation, kExportCurrent, 20}, {ExportFlashMovie, kExportCurrent, 10},
        {ExportAviMovie, kExportCurrent, 20}, {ExportFlashMovie, kExportAll, 13}};
    for (const Case& c : cases)
    {
        int high = -1;
        TheScript().atSave = [&](CDialog* d) {
            // PBM_GETRANGE with FALSE returns the upper limit. It is read when the save name is
            // asked for, so the range must already be set by then.
            high = (int)::SendDlgItemMessageA(d->m_hWnd, 1166, PBM_GETRANGE, FALSE, 0);
        };
        EXPECT_EQ(IDOK, Export(c.format, "", c.button));   // the save dialog cancelled closes it too
        EXPECT_EQ(c.expected, high) << c.format;
    }
    EXPECT_EQ(4, TheScript().saveDialogs);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ExportDialogTest, ImageSequenceNumbersEveryFrameWithoutAGapAndFrameZeroIsTheStartPicture)
{
    BuildProject({8, 5});
    // A position other than 0 shows two things: the export starts at frame 0 wherever the player
    // stands, and it puts the player back afterwards.
    Player().m_nFrame = 3;
    const std::string dir = folder + "\\my.dir";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    EXPECT_EQ(IDOK, Export(ExportImageSequence, dir + "\\anim.png", kExportAll, 1 + ImagePng));
    std::vector<std::string> expected;
    // The numbers run on across the sequences: 8 + 5 frames give _01 to _13, and the second
    // sequence starts at _09.
    for (int r = 1; r <= 13; ++r)
        expected.push_back(std::string("anim_") + (r < 10 ? "0" : "") + std::to_string(r) + ".png");
    EXPECT_EQ(expected, FilesIn(dir));
    EXPECT_TRUE(Messages().empty());
    // The controller is back where it was.
    EXPECT_EQ(0, Player().m_nSequence);
    EXPECT_EQ(3, Player().m_nFrame);

    int index = -1;
    // The file is read back through the application's own import, which adds it to the document as
    // a picture and returns its index.
    ASSERT_TRUE(app->ImportImageFile((dir + "\\anim_01.png").c_str(), &index));
    const CPicture* first = Doc().GetImage(index);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(32, first->m_nWidth);
    ASSERT_EQ(24, first->m_nHeight);
    // Corners, edges and middle are sampled at three bytes per pixel. The picture has one flat
    // colour, so the row order in memory does not matter, and an exact match rules out a frame
    // already blended towards the next picture.
    for (int y : {0, 11, 23})
        for (int x : {0, 16, 31})
            EXPECT_EQ(0, memcmp(first->m_pBits + (size_t)y * first->m_nStride + 3 * x, kColours[0], 3)) << x << "," << y;
}

TEST_F(ExportDialogTest, ImageSequenceOfTheCurrentSequenceOnly)
{
    BuildProject({12, 5});
    EXPECT_EQ(IDOK, Export(ExportImageSequence, folder + "\\anim.jpg", kExportCurrent, 1 + ImageJpeg));
    const std::vector<std::string> files = FilesIn(folder);
    // Stops the test before files[8] could read past a shorter list. The 5 frames of the other
    // sequence must not be counted here.
    ASSERT_EQ(12u, files.size());
    EXPECT_EQ("anim_01.jpg", files.front());
    // Padding makes the sorted order equal the frame order, so index 8 holds the ninth frame.
    EXPECT_EQ("anim_09.jpg", files[8]);
    EXPECT_EQ("anim_12.jpg", files.back());
}

TEST_F(ExportDialogTest, ImageSequenceAsGifIsPalettedAndOtherTypesStayTrueColour)
{
    BuildProject({3});
    EXPECT_EQ(IDOK, Export(ExportImageSequence, folder + "\\anim.gif", kExportCurrent, 1 + ImageGif));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ((std::vector<std::string>{"anim_01.gif", "anim_02.gif", "anim_03.gif"}), FilesIn(folder));
    const std::vector<unsigned char> gif = exporttest::ReadFileBytes(folder + "\\anim_01.gif");
    // A GIF begins with a 6-byte signature and a 7-byte screen descriptor. Only the first four
    // characters are compared, so both GIF87a and GIF89a pass.
    ASSERT_GE(gif.size(), 13u);
    EXPECT_EQ("GIF8", std::string(gif.begin(), gif.begin() + 4));
    int index = -1;
    ASSERT_TRUE(app->ImportImageFile((folder + "\\anim_01.gif").c_str(), &index));
    const CPicture* first = Doc().GetImage(index);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(32, first->m_nWidth);
    // The colour has to come back exactly, so the palette must contain the solid colour itself and
    // not just a near one.
    for (int y : {0, 23})
        for (int x : {0, 31})
            EXPECT_EQ(0, memcmp(first->m_pBits + (size_t)y * first->m_nStride + 3 * x, kColours[0], 3)) << x << "," << y;

    // Any other type is saved with 24 bits: a PNG of RGB colour (IHDR colour type 2), not a palette (3).
    const std::string dir = folder + "\\png";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    EXPECT_EQ(IDOK, Export(ExportImageSequence, dir + "\\anim.png", kExportCurrent, 1 + ImagePng));
    const std::vector<unsigned char> png = exporttest::ReadFileBytes(dir + "\\anim_01.png");
    // In a PNG the 8-byte signature, the chunk's length and type (8) and the width and height (8)
    // come first. That puts the bit depth at byte 24 and the colour type at byte 25.
    ASSERT_GE(png.size(), 26u);
    EXPECT_EQ(8, png[24]);
    EXPECT_EQ(2, png[25]);
}

TEST_F(ExportDialogTest, APageThatCannotBeWrittenShowsFileErrorAndKeepsTheMovie)
{
    BuildProject({3});
    // A folder of the page's name: the page cannot be opened for writing.
    const std::string page = folder + "\\page.htm";
    ASSERT_TRUE(CreateDirectoryA(page.c_str(), nullptr));
    EXPECT_EQ(IDOK, Export(ExportWebPage, page, kExportCurrent));
    EXPECT_EQ(std::vector<std::string>{"File Error/Velquandrix"}, Messages());
    EXPECT_EQ(MB_ICONSTOP, seam.LastCall()->nType);
    // The movie is written before the page, so it is already there when the page fails, and it is
    // kept. The page.htm folder is not listed because FilesIn leaves out directories.
    EXPECT_EQ(std::vector<std::string>{"page.swf"}, FilesIn(folder));
}

TEST_F(ExportDialogTest, ANumberedNameLongerThanAPathEndsTheExportWithFileError)
{
    BuildProject({3});
    // 259 characters with the folder: the chosen name fits, its numbered names do not.
    const std::string name = std::string(259 - folder.size() - 5, 'a') + ".png";
    EXPECT_EQ(IDOK, Export(ExportImageSequence, folder + "\\" + name, kExportCurrent, 1 + ImagePng));
    EXPECT_EQ(std::vector<std::string>{"File Error/Velquandrix"}, Messages());
    EXPECT_EQ(MB_ICONSTOP, seam.LastCall()->nType);
    // The numbered name is refused before a picture is written, so no partial sequence remains.
    EXPECT_TRUE(FilesIn(folder).empty());
}

TEST_F(ExportDialogTest, GifAviAndSwfHoldTheFramesOfTheRange)
{
    BuildProject({4, 3});
    const std::string gif = folder + "\\anim.gif", avi = folder + "\\anim.avi", swf = folder + "\\anim.swf";
    // GIF and Flash take both sequences, 4 + 3 = 7 frames, while the AVI takes only the current
    // one and must hold 4. A writer that ignored the chosen range would fail one of the counts.
    EXPECT_EQ(IDOK, Export(ExportGifAnimation, gif, kExportAll));
    EXPECT_EQ(IDOK, Export(ExportAviMovie, avi, kExportCurrent));
    EXPECT_EQ(IDOK, Export(ExportFlashMovie, swf, kExportAll));
    EXPECT_TRUE(Messages().empty());

    std::string output;
    // The GIF and Flash files are parsed by separate scripts instead of the editor's code, so a
    // mistake shared by writer and importer cannot hide. The script's output is printed when a
    // check fails.
    ASSERT_EQ(0, RunReader("gif_frames.py", gif, folder, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("\"frames\": 7")) << output;
    EXPECT_NE(std::string::npos, output.find("\"size\": [32, 24]")) << output;
    ASSERT_EQ(0, RunReader("swf_parse.py", swf, folder, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("\"count\": 7")) << output;

    // The AVIFile library must be initialised before its first call and closed once at the end,
    // after the stream and then the file have been released.
    AVIFileInit();
    PAVIFILE file = nullptr;
    ASSERT_EQ(AVIERR_OK, AVIFileOpenA(&file, avi.c_str(), OF_READ, nullptr));
    PAVISTREAM stream = nullptr;
    ASSERT_EQ(AVIERR_OK, AVIFileGetStream(file, &stream, streamtypeVIDEO, 0));
    // The length of a video stream is counted in samples, one for each frame.
    EXPECT_EQ(4, AVIStreamLength(stream));
    AVIStreamRelease(stream);
    AVIFileRelease(file);
    AVIFileExit();
}

TEST_F(ExportDialogTest, WebPageWritesTheSnippetAndTheMovieBesideIt)
{
    BuildProject({3});
    const std::string dir = folder + "\\my.site";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    // The chosen name has no extension but its folder has a dot. The page must keep the name as
    // given, and the movie must become page.swf in the same folder.
    EXPECT_EQ(IDOK, Export(ExportWebPage, dir + "\\page", kExportCurrent));
    // The streamed part is evaluated only when the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ((std::vector<std::string>{"page", "page.swf"}), FilesIn(dir));
    // After a web page export the application's path names the movie, not the page the user chose.
    EXPECT_EQ(dir + "\\page.swf", std::string(app->m_szExportPath));
    const std::vector<unsigned char> bytes = exporttest::ReadFileBytes(dir + "\\page");
    const std::string html(bytes.begin(), bytes.end());
    // Compared byte for byte, including the CRLF line ends. Width and height are those of the
    // pictures, and the movie is named without its folder, so page and movie can be moved
    // together.
    const std::string expected =
        "<!-- Copy the html below into your webpage -->\r\n"
        "<OBJECT WIDTH=32 HEIGHT=24 CLASSID=\"CLSID:D27CDB6E-AE6D-11CF-96B8-444553540000\"\r\n"
        "CODEBASE=\"http://download.vectorplayer.example/pub/shockwave/cabs/flash/swflash.cab#3,0,0,0\">\r\n"
        "<PARAM NAME=movie VALUE=\"page.swf\">\r\n"
        "<PARAM NAME=bgcolor VALUE=#FFFFFF>\r\n"
        "<PARAM NAME=quality VALUE=high>\r\n"
        "<EMBED WIDTH=32 HEIGHT=24 SRC=\"page.swf\" BGCOLOR=#FFFFFF QUALITY=high\r\n"
        "TYPE=\"application/x-shockwave-flash\"\r\n"
        "PLUGINSPAGE=\"http://www.vectorplayer.example/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash\">"
        "</EMBED>\r\n"
        "<NOEMBED>You need flash.</NOEMBED>\r\n"
        "</OBJECT>\r\n";
    EXPECT_EQ(expected, html);
}

TEST_F(ExportDialogTest, WriterFailuresShowTheirTextOnceAndACancelledCodecShowsNothing)
{
    BuildProject({3});
    // The folder "missing" is never created, so the movie cannot be opened for writing. The dialog
    // still closes with IDOK, and the failure shows only in the message.
    EXPECT_EQ(IDOK, Export(ExportFlashMovie, folder + "\\missing\\anim.swf", kExportCurrent));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(MB_ICONEXCLAMATION, seam.LastCall()->nType);
    EXPECT_STREQ("m26", seam.LastCall()->szCaption);
    EXPECT_NE(std::string::npos, Messages()[0].find("SWF")) << Messages()[0];

    // A web page whose movie failed writes no page.
    EXPECT_EQ(IDOK, Export(ExportWebPage, folder + "\\missing\\page.htm", kExportCurrent));
    // The record is not cleared between exports, so the total rises from 1 to 2: the failed movie
    // reports once and no second message follows for the page.
    EXPECT_EQ(2u, Messages().size());

    // FALSE is the answer of a user who cancels the codec choice. The total stays at 2, so
    // cancelling is not reported as an error.
    g_pfnAviSaveOptions = [](HWND, UINT, int, PAVISTREAM*, LPAVICOMPRESSOPTIONS*) -> INT_PTR { return FALSE; };
    EXPECT_EQ(IDOK, Export(ExportAviMovie, folder + "\\anim.avi", kExportCurrent));
    EXPECT_EQ(2u, Messages().size());
}
} // namespace
