#include "AppTestSupport.h"

#include "editor/app/ProjectFile.h"
#include "scripts/ProjectFixture.h"
#include "tests/support/FileBytes.h"

using namespace apptest;

// Project files travel between the 32-bit programs we ship and the 64-bit build the tests
// also run on: a field that follows the pointer size would make one unable to read the
// other's files. The round-trip project (every kind of sequence, the overlay block, odd
// picture widths) is pinned here byte for byte.
namespace
{
std::string FromUnixPath(std::string p)
{
    if (!p.empty() && p[0] == '/')
        p = "Z:" + p;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

std::string PinnedProject()
{
    return testsupport::ReadFileBytes(FromUnixPath(VQ_SOURCE_DIR "/tests/editor/app/fixtures/roundtrip.vqf"));
}

class PinnedProjectBytesTest : public AppFixture
{
};

// The sample tool of the 64-bit build writes the players' fixtures for both builds.
TEST_F(PinnedProjectBytesTest, SampleToolWritesThePinnedBytes)
{
    const std::string pinned = PinnedProject();
    ASSERT_FALSE(pinned.empty());
    const std::string written =
        testsupport::ReadFileBytes(FromUnixPath(VQ_BIN_DIR "/player_fixtures/roundtrip.bin"));
    ASSERT_EQ(written.size(), (size_t)fixture::PlayerLength + pinned.size());
    EXPECT_EQ(std::string((size_t)fixture::PlayerLength, '\0'), written.substr(0, fixture::PlayerLength));
    EXPECT_TRUE(written.substr(fixture::PlayerLength) == pinned) << "the stream differs from the pinned bytes";
}

// This program's own writer, whatever its word size, writes the pinned bytes: two sequences
// with dots and holds, pictures of odd widths, and an overlay block with text and a picture.
TEST_F(PinnedProjectBytesTest, OwnWriterWritesThePinnedBytes)
{
    BuildDocument();
    std::string path = PathIn("saved.vqf");
    ASSERT_TRUE(app->m_ProjectFile.SaveProject(path.c_str()));
    const std::string saved = testsupport::ReadFileBytes(path);
    const std::string pinned =
        testsupport::ReadFileBytes(FromUnixPath(VQ_SOURCE_DIR "/tests/editor/app/fixtures/standalone.vqf"));
    size_t first = 0;
    while (first < saved.size() && first < pinned.size() && saved[first] == pinned[first])
        ++first;
    EXPECT_TRUE(saved.size() == pinned.size() && first == saved.size())
        << "sizes " << saved.size() << "/" << pinned.size() << ", first differing byte at " << first;
    if (saved != pinned)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // Left behind for comparison with the pinned file.
        testsupport::WriteFileBytes(std::string(temp) + "vq_pinned_actual.vqf", saved.data(), saved.size());
    }
}
} // namespace
