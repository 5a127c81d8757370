// On a real display: the export and print dialogs with the shipped English texts and the
// longest values their lines show. Every one-line text fits its control; the captures go to
// screens/ in the build folder for review.
#include "DialogTestSupport.h"
#include "editor/app/FileDialogs.h"
#include "editor/export/CDlgPrint.h"
#include "editor/export/CDlgSave.h"
#include "engine/CDib24.h"
#include "tests/support/DialogTextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dialogtest;

namespace
{
class ExportPrintDisplayTest : public EditorFixture
{
protected:
    void PrepareApp() override
    {
        EditorFixture::PrepareApp();
        UseRealScreen();
    }

    // Runs the dialog on screen; the texts that do not fit.
    std::vector<std::string> Check(CDialog& dialog, const char* stem)
    {
        std::vector<std::string> clipped;
        bool saved = false;
        TheScript().during = [&](CDialog* d) { clipped = dialogfit::ShowCheckAndKeep(d->m_hWnd, stem, &saved); };
        TheScript().button = IDCANCEL;
        dialog.DoModal();
        EXPECT_TRUE(saved) << stem;
        return clipped;
    }
};

TEST_F(ExportPrintDisplayTest, ExportLinesHoldTheLargestProject)
{
    // 50 sequences of 1000 frames with holds of 50: the longest counts; the slowest rate
    // gives the longest length and the fastest the longest rate line.
    BuildProject({1000});
    for (int i = 1; i < 50; ++i)
    {
        app->AddSequence(SequenceMorphing, false);
        Doc().m_pSequences[i]->m_nFrames = 1000;
    }
    Doc().m_nCurrentSequence = 0;
    Sequence* first = Doc().GetSequence(0);
    first->m_nHoldStart = first->m_nHoldEnd = 50;
    ASSERT_TRUE(LoadShippedTexts());
    const struct
    {
        int rate;
        const char* stem;
    } runs[] = {{5, "export_dialog"}, {50, "export_dialog_fast"}};
    for (const auto& run : runs)
    {
        Doc().m_nFramesPerSec = run.rate;
        app->m_nSaveType = ExportGifAnimation;
        CDlgSave dialog(frame);
        const std::vector<std::string> clipped = Check(dialog, run.stem);
        EXPECT_TRUE(clipped.empty()) << run.stem << ": " << dialogfit::Joined(clipped);
    }
}

TEST_F(ExportPrintDisplayTest, PrintTextsFitWithALongPrinterName)
{
    BuildProject({10});
    ASSERT_TRUE(LoadShippedTexts());
    PrintSettings& ps = app->m_PrintSettings;
    lstrcpynA(ps.szPrinterName, "Colour Laser Printer in Room 12", sizeof(ps.szPrinterName));
    ps.hPrinterDC = ::CreateCompatibleDC(NULL);
    ps.nDotsPerInch = 600;
    ps.nPageWidth = 59400;
    ps.nPageHeight = 59400;
    CDib24 image(160, 120);
    CDlgPrint dialog(frame);
    dialog.m_pImage = &image;
    const std::vector<std::string> clipped = Check(dialog, "print_dialog");
    app->FreePrinterDC();
    EXPECT_TRUE(clipped.empty()) << dialogfit::Joined(clipped);
}
} // namespace
