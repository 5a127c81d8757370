// The image-open dialog with its preview panel: the record it hands to the modal seam,
// its results, the label table and the preview's reading of a file.
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>
#include <string>

#include "framework/CScriptedUiSeam.h"
#include "imaging/ImagingConst.h"
#include "imaging/LBitmap.h"
#include "imaging/LDialogFile.h"
#include "ImagingTestSupport.h"

namespace
{
// The prefix keeps these files apart from those other tests write to the same place.
std::string TempFile(const char* name)
{
    return imgtest::TempPath(std::string("ldialog_") + name);
}

// Writes a picture of the given size without filling in its pixels, as the preview test checks
// only format and dimensions. A failed save is reported, but the path is still returned.
std::string WriteImage(const char* name, int width, int height, int format)
{
    LBitmap bitmap;
    bitmap.Create(width, height, 24, 1);
    const std::string path = TempFile(name);
    EXPECT_EQ(imgtest::Save(bitmap, path, format, 24, format == FILE_FORMAT_PNG ? 0 : 2), IMG_SUCCESS);
    return path;
}

// What the scripted dialog found in the record. It lives outside the test because the lambdas
// capture nothing.
struct Seen
{
    DWORD flags = 0;
    bool panel = false;
    std::string title;
};
Seen s_seen;
}

TEST(LDialogFileTest, RunsThroughTheSeamWithThePanelAndReportsTheResult)
{
    CScriptedUiSeam seam;
    seam.Install();
    seam.m_pfnCommonDialog = [](UiCommonDialogKind kind, void* record, void*) -> BOOL {
        OPENFILENAMEA& ofn = *static_cast<OPENFILENAMEA*>(record);
        s_seen.flags = ofn.Flags;
        // The panel needs both a template module and a hook procedure in the record; either one
        // alone does not count.
        s_seen.panel = kind == UiFileOpen && ofn.hInstance != nullptr && ofn.lpfnHook != nullptr;
        s_seen.title = ofn.lpstrTitle;
        // Plays the user's choice: the path goes into the buffer the dialog supplied, and both
        // path and filter index must come back through the params.
        strcpy(ofn.lpstrFile, "C:\\picked.png");
        ofn.nFilterIndex = 3;
        return TRUE;
    };
    LDialogFile dialog;
    ASSERT_EQ(dialog.Initialize(0), IMG_SUCCESS);
    LOpenDialogParams params = {};
    params.pszFilter = "All\0*.*\0\0";
    params.nFilterIndex = 1;
    params.pszTitle = "Choose";
    params.uFlags = DLG_OPEN_SHOW_PREVIEW | DLG_OPEN_ALLOW_RESIZE;
    EXPECT_EQ(dialog.DoModalOpen(nullptr, &params), DLG_OK);
    EXPECT_STREQ(params.szFileName, "C:\\picked.png");
    EXPECT_EQ(params.nFilterIndex, 3);
    EXPECT_TRUE(s_seen.panel);
    EXPECT_TRUE(s_seen.flags & OFN_ENABLESIZING);
    EXPECT_TRUE(s_seen.flags & OFN_FILEMUSTEXIST);
    EXPECT_EQ(s_seen.title, "Choose");

    // Without the preview flag the plain dialog runs; a refusal without error is Cancel.
    seam.m_pfnCommonDialog = [](UiCommonDialogKind, void* record, void*) -> BOOL {
        s_seen.panel = static_cast<OPENFILENAMEA*>(record)->lpfnHook != nullptr;
        return FALSE;
    };
    params.uFlags = 0;
    EXPECT_EQ(dialog.DoModalOpen(nullptr, &params), DLG_CANCEL);
    EXPECT_FALSE(s_seen.panel);
    EXPECT_EQ(dialog.DoModalOpen(nullptr, nullptr), IMG_ERR_INVALID_PARAMETER);
    // Takes the seam out of use while the local object still exists, so nothing later calls into a
    // destroyed one.
    CUiSeam::Install(nullptr);
}

TEST(LDialogFileTest, LabelTableKeepsTheLastTextPerId)
{
    LDialogFile dialog;
    // The table accepts text only after Initialize.
    EXPECT_NE(dialog.SetString(1, "before Initialize"), IMG_SUCCESS);
    dialog.Initialize(0);
    EXPECT_EQ(dialog.SetString(LDialogFile::LABEL_WIDTH, "Breite:"), IMG_SUCCESS);
    EXPECT_EQ(dialog.SetString(LDialogFile::LABEL_WIDTH, "Width:"), IMG_SUCCESS);
    const std::string longText(300, 'x');
    EXPECT_EQ(dialog.SetString(LDialogFile::LABEL_PREVIEW, longText.c_str()), IMG_SUCCESS);
    EXPECT_STREQ(dialog.GetString(LDialogFile::LABEL_WIDTH), "Width:");
    // Longer text is cut to leave room for the terminating null; it is neither refused nor written
    // past the entry.
    EXPECT_EQ(strlen(dialog.GetString(LDialogFile::LABEL_PREVIEW)), (size_t)LDialogBase::StringLength - 1);
    // An id that was never set gives null rather than an empty string.
    EXPECT_EQ(dialog.GetString(LDialogFile::LABEL_HEIGHT), nullptr);
    dialog.Free();
    EXPECT_EQ(dialog.GetString(LDialogFile::LABEL_WIDTH), nullptr);
}

TEST(LDialogFileTest, PreviewReadsTheFilesInformationAndAThumbnail)
{
    const std::string png = WriteImage("a.png", 400, 100, FILE_FORMAT_PNG);
    LDialogFile dialog;
    ASSERT_TRUE(dialog.LoadPreview(png.c_str()));
    const LFilePreviewInfo& info = dialog.PreviewInfo();
    EXPECT_EQ(info.nFormat, FILE_FORMAT_PNG);
    EXPECT_STREQ(LDialogFile::FormatName(info.nFormat), "PNG");
    EXPECT_EQ(info.nWidth, 400);
    EXPECT_EQ(info.nHeight, 100);
    EXPECT_EQ(info.nBitsPerPixel, 24);
    EXPECT_GT(info.nFileSize, 0u);
    // Shrunk in proportion: 400 becomes 196, so 100 becomes 100 x 196 / 400 = 49.
    EXPECT_EQ(dialog.PreviewWidth(), 196);
    EXPECT_EQ(dialog.PreviewHeight(), 49);

    const std::string bmp = WriteImage("b.bmp", 20, 30, FILE_FORMAT_BMP);
    ASSERT_TRUE(dialog.LoadPreview(bmp.c_str()));
    EXPECT_STREQ(LDialogFile::FormatName(dialog.PreviewInfo().nFormat), "BMP");
    // A picture that already fits is not enlarged.
    EXPECT_EQ(dialog.PreviewWidth(), 20);

    // A failed load must clear what the previous file left, or the panel would describe the wrong
    // picture.
    EXPECT_FALSE(dialog.LoadPreview(TempFile("missing.png").c_str()));
    EXPECT_EQ(dialog.PreviewInfo().nFormat, 0);
    EXPECT_EQ(dialog.PreviewWidth(), 0);
    DeleteFileA(png.c_str());
    DeleteFileA(bmp.c_str());
}
