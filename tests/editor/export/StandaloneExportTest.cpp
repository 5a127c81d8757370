// The standalone player and screen-saver exports: the player's bytes followed by the project
// stream, and the files they refuse to leave behind.
#include "DialogTestSupport.h"

#include "editor/app/FileDialogs.h"
#include "editor/export/CDlgSave.h"
#include "engine/ProjectFormat.h"
#include "tests/player/PlayerProcess.h"

#include <string>

using namespace dialogtest;
using testsupport::IntAt;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace
{
const UINT kExportAll = 1178;
const UINT kExportCurrent = 3;
// Behind the signature: version, about language, three ones, rate, return, loop, overlay.
const size_t kPlayAllOffset = ProjectFormat::SignatureSize + 9 * 4;

// Starts the exported program and waits for the player's main window, which it shows only
// once its reader took the project behind it (a refused stream shows a message instead).
bool PlayerShowsItsWindow(const std::string& exe)
{
    playertest::PlayerProcess process;
    return process.Start(exe) && process.WaitForWindow() != nullptr;
}

class StandaloneExportTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        program = folder + "\\program";
        ASSERT_TRUE(CreateDirectoryA(program.c_str(), nullptr));
        lstrcpynA(app->m_szProgramFolder, program.c_str(), MAX_PATH);
        player = ReadFileBytes(std::string(VQ_BIN_DIR) + "/Pellinquart.exe");
        ASSERT_EQ((size_t)CDlgSave::PlayerLength, player.size());
        BuildProject({4, 3});
    }

    INT_PTR Export(int format, const std::string& path, UINT button)
    {
        app->m_nSaveType = format;
        TheScript().savePath = path;
        TheScript().button = button;
        CDlgSave dialog(frame);
        return dialog.DoModal();
    }

    std::string LastMessageAndIcon() const
    {
        const UiSeamCall* call = seam.LastCall();
        if (!call || call->nKind != UiCallMessageBox)
            return "";
        return std::string(call->szText) + "/" + call->szCaption + (call->nType == MB_ICONEXCLAMATION ? "/!" : "/?");
    }

    std::string program, player;
};

TEST_F(StandaloneExportTest, PlayerBytesFollowedByTheStreamWithAbsoluteImagePositions)
{
    ASSERT_TRUE(WriteFileBytes(program + "\\Pellinquart.exe", player));
    Doc().m_bPlayAll = 1;
    const std::string target = folder + "\\movie.exe";
    EXPECT_EQ(IDOK, Export(ExportStandaloneExe, target, kExportCurrent));
    EXPECT_EQ(0, MessageCount());
    const std::string bytes = ReadFileBytes(target);
    ASSERT_GT(bytes.size(), player.size() + kPlayAllOffset + 4);
    EXPECT_TRUE(bytes.compare(0, player.size(), player) == 0) << "the player's bytes come first, unchanged";
    EXPECT_EQ(0, memcmp(bytes.data() + player.size(), ProjectFormat::Signature, ProjectFormat::SignatureCompared));
    EXPECT_EQ(0, IntAt(bytes, player.size() + kPlayAllOffset)) << "the current sequence only";
    EXPECT_EQ(0, Doc().m_bPlayAll) << "kept in the document";
    // The picture records count from the start of the program file.
    const unsigned start = Doc().m_Images[0].m_nRecordStart;
    ASSERT_GT(start, (unsigned)player.size());
    ASSERT_LT(start + 8, bytes.size());
    EXPECT_STREQ("red.png", bytes.c_str() + start);

    EXPECT_EQ(IDOK, Export(ExportStandaloneExe, target, kExportAll));
    EXPECT_EQ(1, IntAt(ReadFileBytes(target), player.size() + kPlayAllOffset));
    EXPECT_EQ(1, Doc().m_bPlayAll);
    EXPECT_TRUE(PlayerShowsItsWindow(target)) << "the player reads the project behind it";
}

TEST_F(StandaloneExportTest, ScreenSaverCarriesTheProjectBehindTheShippedSaver)
{
    const std::string saver = ReadFileBytes(std::string(VQ_BIN_DIR) + "/Scorvandle.scr");
    ASSERT_EQ((size_t)CDlgSave::PlayerLength, saver.size()) << "the build pads the saver to the player's length";
    EXPECT_NE(player, saver) << "a program of its own, not a copy of the player";
    ASSERT_TRUE(WriteFileBytes(program + "\\Scorvandle.scr", saver));
    const std::string target = folder + "\\movie.scr";
    EXPECT_EQ(IDOK, Export(ExportScreenSaver, target, kExportAll));
    EXPECT_EQ(0, MessageCount());
    const std::string bytes = ReadFileBytes(target);
    ASSERT_GT(bytes.size(), saver.size() + kPlayAllOffset + 4);
    EXPECT_TRUE(bytes.compare(0, saver.size(), saver) == 0);
    EXPECT_EQ(1, IntAt(bytes, saver.size() + kPlayAllOffset));
}

TEST_F(StandaloneExportTest, MissingOrWrongPlayersLeaveNoTarget)
{
    const std::string target = folder + "\\movie.exe";
    // No player at all: nothing is created.
    EXPECT_EQ(IDOK, Export(ExportStandaloneExe, target, kExportCurrent));
    EXPECT_EQ("m44/m26/!", LastMessageAndIcon());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(target.c_str()));
    EXPECT_EQ(IDOK, Export(ExportScreenSaver, folder + "\\movie.scr", kExportCurrent));
    EXPECT_EQ("m45/m26/!", LastMessageAndIcon());
    EXPECT_EQ(2, MessageCount());

    // A player or saver of another length would make a program that cannot find its project.
    ASSERT_TRUE(WriteFileBytes(program + "\\Pellinquart.exe", player.substr(0, 4096)));
    EXPECT_EQ(IDOK, Export(ExportStandaloneExe, target, kExportCurrent));
    EXPECT_EQ("m44/m26/!", LastMessageAndIcon());
    EXPECT_EQ(3, MessageCount());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(target.c_str()));
    ASSERT_TRUE(WriteFileBytes(program + "\\Scorvandle.scr", player + "x"));
    EXPECT_EQ(IDOK, Export(ExportScreenSaver, folder + "\\movie.scr", kExportCurrent));
    EXPECT_EQ("m45/m26/!", LastMessageAndIcon());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder + "\\movie.scr").c_str()));

    // A target folder that does not exist.
    ASSERT_TRUE(WriteFileBytes(program + "\\Pellinquart.exe", player));
    EXPECT_EQ(IDOK, Export(ExportStandaloneExe, folder + "\\missing\\movie.exe", kExportCurrent));
    EXPECT_EQ("m44/m26/!", LastMessageAndIcon());
    EXPECT_EQ(5, MessageCount());
}
} // namespace
