/*
 * Saves projects, reads them back whole, damaged or in older layouts, and checks the document, the
 * message shown and the pictures left in memory. Current files come from BuildDocument and Save
 * and are then altered at fixed byte positions; older ones are put together field by field by
 * SmallStream and OldStream, or come from fixtures. ReadBytes takes altered bytes back through
 * ReadProject. Refusal tests take a ProjectState first and expect an equal one afterwards.
 * LastMessage tells the causes apart: "m39/m27" for a bad format, "m7/m6" for memory, "m39/m22"
 * for a file that does not open and "m38/m26" for a failed save.
 */
#include "AppTestSupport.h"

#include "editor/app/ProjectFile.h"
#include "engine/RawFile.h"
#include "tests/support/PixelAllocationFailure.h"

#include <climits>
#include <functional>
#include <memory>
#include <vector>

using namespace apptest;

namespace
{
// Byte positions of the version-80 layout.
const size_t kVersionPos = 26;
// Present from version 80 on. Versions 77 to 79 go straight on with the next field, so the
// positions from here on hold for version 80 alone.
const size_t kAboutPos = 30;
const size_t kFramesPerSecPos = 46;
const size_t kPlayAllPos = 62;
const size_t kCurrentPos = 66;
// The block is 444 bytes long, which puts the animation width at 70 + 444 = 514.
const size_t kBlockPos = 70;
const size_t kWidthPos = 514;
const size_t kSequenceCountPos = 522;
// A sequence record takes 68 bytes plus 16 for each dot, so the position of whatever follows the
// first record depends on the dot counts.
const size_t kFirstSequencePos = 526;
// 260 bytes of name and two 4-byte sizes; the PNG datastream starts right behind them.
const size_t kRecordHead = 268;   // name, width, height

class ProjectFileTest : public AppFixture
{
protected:
    // A failed save is recorded, but the path is returned all the same, because a fatal assertion
    // cannot leave a function that returns a value. Saving also changes the document: it notes the
    // record positions, the project path and the recent list.
    std::string Save(const char* name)
    {
        std::string path = PathIn(name);
        EXPECT_TRUE(app->m_ProjectFile.SaveProject(path.c_str()));
        return path;
    }

    // Writes bytes to a file and reads it as a project.
    bool ReadBytes(const std::string& bytes)
    {
        // The name is the same for each call, so a new input overwrites the one before, and after
        // a successful read this path is the document's project file.
        std::string path = PathIn("input.vqf");
        WriteFileBytes(path, bytes);
        return app->m_ProjectFile.ReadProject(path.c_str());
    }
};

// What a refused open must leave alone: the very pictures and sequences, their dots,
// the options and the overlay block, the names and the modified flag.
struct ProjectState
{
    explicit ProjectState(const MorphDocument& d)
    {
        // Pictures and sequences are noted by address: a read that replaced one with an equal copy
        // would still count as a change.
        for (int j = 0; j < d.m_nImages; ++j)
            pictures.push_back(d.m_Images[j].m_pPicture);
        for (int i = 0; i < d.m_nSequences; ++i)
        {
            const Sequence& s = *d.m_pSequences[i];
            sequences.push_back(&s);
            // The dots are copied by value, as they could be altered behind an unchanged sequence
            // address. Each is two floats, 8 bytes. The last append takes m_nStartImage and the
            // four bytes that follow it.
            dots.append(reinterpret_cast<const char*>(s.m_StartPoints), 8 * s.m_nDots);
            dots.append(reinterpret_cast<const char*>(s.m_EndPoints), 8 * s.m_nDots);
            dots.append(reinterpret_cast<const char*>(&s.m_nStartImage), 8);
        }
        values = {d.m_nCurrentSequence, d.m_nFramesPerSec, d.m_bOverlay, d.m_bPlayAll, d.m_bReturn,
                  d.m_bLoop, d.m_nWidth, d.m_nHeight, d.m_bModified, d.m_bProjectFromFile};
        // The separator keeps the names apart: without it "a" and "bc" would compare equal to "ab"
        // and "c".
        names = std::string(d.m_sProjectPath) + "|" + d.m_szProjectFile + "|" + d.m_szRecentProjectPath;
        block.assign(reinterpret_cast<const char*>(&d.Overlay()), sizeof(OverlaySettings));
    }
    bool operator==(const ProjectState& o) const
    {
        return pictures == o.pictures && sequences == o.sequences && dots == o.dots && values == o.values
               && names == o.names && block == o.block;
    }
    // These pointers are compared but not followed, so the snapshot may outlive what they point
    // to. It owns none of it.
    std::vector<const CPicture*> pictures;
    std::vector<const Sequence*> sequences;
    std::string dots;
    std::vector<int> values;
    std::string names;
    std::string block;
};
} // namespace

TEST_F(ProjectFileTest, WritesTheVersion80LayoutWithTheTableBehindTheSequences)
{
    BuildDocument();
    std::string bytes = ReadFileBytes(Save("layout.vqf"));
    ASSERT_GT(bytes.size(), 600u);

    // The name is 23 characters long, and its closing zero is the 24th byte compared. Two reserved
    // bytes fill the gap up to the version at 26.
    EXPECT_EQ(bytes.compare(0, 24, std::string("Velquandrix File Format\0", 24)), 0);
    EXPECT_EQ(bytes[24], 0);
    EXPECT_EQ(bytes[25], 0);
    EXPECT_EQ(IntAt(bytes, kVersionPos), 80);
    EXPECT_EQ(IntAt(bytes, kAboutPos), 1);
    EXPECT_EQ(IntAt(bytes, 34), 1);
    EXPECT_EQ(IntAt(bytes, 38), 1);
    EXPECT_EQ(IntAt(bytes, 42), 1);
    EXPECT_EQ(IntAt(bytes, kFramesPerSecPos), 17);
    EXPECT_EQ(IntAt(bytes, 50), 0);
    EXPECT_EQ(IntAt(bytes, 54), 1);
    EXPECT_EQ(IntAt(bytes, 58), 1);
    EXPECT_EQ(IntAt(bytes, kPlayAllPos), 0);
    EXPECT_EQ(IntAt(bytes, kCurrentPos), 1);
    // The block goes into the file as it lies in memory, so a changed field order or size in
    // OverlaySettings changes the file format.
    EXPECT_EQ(memcmp(bytes.data() + kBlockPos, &Doc().Overlay(), 444), 0);
    EXPECT_EQ(IntAt(bytes, kWidthPos), 321);
    EXPECT_EQ(IntAt(bytes, kWidthPos + 4), 243);
    EXPECT_EQ(IntAt(bytes, kSequenceCountPos), 2);

    // Sequence records of 68 + 16n bytes.
    size_t seq1 = kFirstSequencePos + 68;
    // The first sequence of BuildDocument has no dots and takes just 68 bytes, so the second
    // begins at 526 + 68 = 594. A different dot count there would move all the positions below.
    EXPECT_EQ(IntAt(bytes, kFirstSequencePos + 56), 0);   // start image
    EXPECT_EQ(IntAt(bytes, kFirstSequencePos + 60), 1);   // end image
    EXPECT_EQ(IntAt(bytes, seq1), 1);                      // warping
    EXPECT_EQ(IntAt(bytes, seq1 + 36), 40);
    EXPECT_EQ(IntAt(bytes, seq1 + 48), 3);
    EXPECT_EQ(IntAt(bytes, seq1 + 52), 1);
    EXPECT_EQ(IntAt(bytes, seq1 + 64), 3);
    float dot;
    // All start dots come before the end dots. With three dots the end dots begin 3 * 8 = 24 bytes
    // into the dot data, at 594 + 68 + 24 = 686.
    memcpy(&dot, bytes.data() + seq1 + 68 + 3 * 8, 4);     // first end dot x
    EXPECT_FLOAT_EQ(dot, 0.15f);

    size_t countPos = seq1 + 68 + 3 * 16;
    // The second record ends at 594 + 68 + 48 = 710, where the picture count stands. The table
    // follows at 714 with a start and an end for each picture, so two pictures take 16 bytes and
    // the first record starts at 730.
    ASSERT_EQ(IntAt(bytes, countPos), 2);
    size_t table = countPos + 4;
    unsigned first = (unsigned)IntAt(bytes, table);
    unsigned firstEnd = (unsigned)IntAt(bytes, table + 4);
    unsigned second = (unsigned)IntAt(bytes, table + 8);
    unsigned secondEnd = (unsigned)IntAt(bytes, table + 12);
    EXPECT_EQ(first, table + 16);   // the first record starts right behind the table
    // Records follow each other without a gap, and the last one ends with the file.
    EXPECT_EQ(firstEnd, second);
    EXPECT_EQ(secondEnd, bytes.size());
    EXPECT_EQ(bytes.compare(first, 13, "picture_1.png"), 0);
    EXPECT_EQ(IntAt(bytes, first + 260), 5);
    EXPECT_EQ(IntAt(bytes, first + 264), 3);
    EXPECT_EQ(bytes.compare(first + kRecordHead, 4, "\x89PNG"), 0);
    EXPECT_EQ(bytes.compare(second + kRecordHead, 4, "\x89PNG"), 0);
    // The document remembers where the records went.
    EXPECT_EQ(Doc().m_Images[0].m_nRecordStart, first);
    EXPECT_EQ(Doc().m_Images[1].m_nRecordEnd, secondEnd);
}

TEST_F(ProjectFileTest, StreamBehindPlayerBytesCountsThemInItsPositions)
{
    // The positions in the table count from the start of the file, not of the project stream, so
    // each one must grow by exactly this many bytes.
    const long prefix = 495616;
    BuildDocument();
    std::string plain = ReadFileBytes(Save("plain.vqf"));
    std::string path = PathIn("player.exe");
    RawFile file;
    ASSERT_TRUE(file.OpenWrite(path.c_str()));
    std::string zeros(prefix, '\0');
    file.Write(zeros.data(), (int)zeros.size(), 1);
    // The stream is written from where the file stands, behind the zeros, and WriteProject closes
    // the file itself, as the next check shows.
    EXPECT_TRUE(app->m_ProjectFile.WriteProject(file));
    EXPECT_FALSE(file.IsOpen());

    std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), plain.size() + prefix);
    size_t table = kFirstSequencePos + 68 + 68 + 3 * 16 + 4;
    // The table lies 714 bytes into the stream, so the first record is expected at 495616 + 714 +
    // 16 = 496346.
    EXPECT_EQ((unsigned)IntAt(bytes, prefix + table), prefix + table + 16);
    EXPECT_EQ((unsigned)IntAt(bytes, prefix + table + 8),
              (unsigned)IntAt(plain, table + 8) + prefix);
    EXPECT_EQ(bytes.compare(prefix + table + 16 + kRecordHead, 4, "\x89PNG"), 0);
    // Apart from the positions the stream is the same.
    EXPECT_EQ(bytes.compare(prefix, table, plain, 0, table), 0);
}

TEST_F(ProjectFileTest, RoundTripKeepsEveryFieldTheBlockAndEveryPixel)
{
    BuildDocument();
    // Fill the block's free bytes too, so a byte-for-byte comparison means something.
    OverlaySettings& o = Doc().Overlay();
    o.m_crFrame = 0x0A0B0C;
    o.m_nShadowSize = 7;
    o.m_lfText.lfItalic = 1;
    o.m_ptText = {0.3f, 0.6f};
    std::string path = Save("round.vqf");

    // Keep copies of what was saved, then read the file into a reset document.
    OverlaySettings block = o;
    std::vector<std::unique_ptr<Sequence>> sequences;
    for (int i = 0; i < Doc().m_nSequences; ++i)
    {
        // A deep copy, because the document's own sequences and pictures are dropped by the reset
        // and replaced by the read.
        sequences.emplace_back(new Sequence);
        sequences.back()->CopyFrom(*Doc().m_pSequences[i]);
    }
    std::vector<std::unique_ptr<CPicture>> pictures;
    for (int j = 0; j < Doc().m_nImages; ++j)
    {
        const CPicture* p = Doc().m_Images[j].m_pPicture;
        pictures.emplace_back(new CPicture(p->m_nWidth, p->m_nHeight));
        pictures.back()->CopyPixels(*p);
        memcpy(pictures.back()->m_szName, p->m_szName, sizeof(p->m_szName));
    }
    // The document starts with another sequence type and with play all set, where the file holds
    // 0. A field that the read forgot to set would keep the wrong value and show up below.
    app->ResetDocument(SequencePanning);
    Doc().m_bPlayAll = 1;
    ASSERT_TRUE(app->m_ProjectFile.ReadProject(path.c_str()));
    EXPECT_EQ(MessageCount(), 0);
    MorphDocument& b = Doc();
    ExpectConsistent(b);
    EXPECT_EQ(memcmp(&b.Overlay(), &block, sizeof(block)), 0);
    EXPECT_EQ(b.m_nFramesPerSec, 17);
    EXPECT_EQ(b.m_bReturn, 0);
    EXPECT_EQ(b.m_bLoop, 1);
    EXPECT_EQ(b.m_bOverlay, 1);
    EXPECT_EQ(b.m_bPlayAll, 0);
    EXPECT_EQ(b.m_nCurrentSequence, 1);
    EXPECT_EQ(b.m_nWidth, 321);
    EXPECT_EQ(b.m_nHeight, 243);
    ASSERT_EQ(b.m_nSequences, 2);
    for (int i = 0; i < 2; ++i)
    {
        const Sequence& x = *sequences[i];
        const Sequence& y = *b.m_pSequences[i];
        EXPECT_EQ(y.m_nType, x.m_nType);
        EXPECT_EQ(memcmp(&y.m_rcStartPortion, &x.m_rcStartPortion, 16), 0);
        EXPECT_EQ(memcmp(&y.m_rcEndPortion, &x.m_rcEndPortion, 16), 0);
        EXPECT_EQ(y.m_nFrames, x.m_nFrames);
        EXPECT_EQ(y.m_nHoldStart, x.m_nHoldStart);
        EXPECT_EQ(y.m_nHoldEnd, x.m_nHoldEnd);
        EXPECT_EQ(y.m_nHoldMiddle, x.m_nHoldMiddle);
        EXPECT_EQ(y.m_bPlayAndReturn, x.m_bPlayAndReturn);
        EXPECT_EQ(y.m_nStartImage, x.m_nStartImage);
        EXPECT_EQ(y.m_nEndImage, x.m_nEndImage);
        ASSERT_EQ(y.m_nDots, x.m_nDots);
        EXPECT_EQ(memcmp(y.m_StartPoints, x.m_StartPoints, 8 * x.m_nDots), 0);
        EXPECT_EQ(memcmp(y.m_EndPoints, x.m_EndPoints, 8 * x.m_nDots), 0);
    }
    ASSERT_EQ(b.m_nImages, 2);
    for (int j = 0; j < 2; ++j)
    {
        EXPECT_TRUE(SamePixels(pictures[j].get(), b.m_Images[j].m_pPicture)) << j;
        EXPECT_STREQ(b.m_Images[j].m_pPicture->m_szName, pictures[j]->m_szName);
        EXPECT_EQ(b.m_Images[j].m_bNewImage, 0u);
    }
    EXPECT_EQ(b.m_bProjectFromFile, 1);
    EXPECT_STREQ(b.m_szProjectFile, path.c_str());
    EXPECT_STREQ(b.m_sProjectPath, path.c_str());
    ASSERT_EQ(app->m_nLastProjects, 1);
    EXPECT_STREQ(app->m_sLastProjects[0], path.c_str());
}

TEST_F(ProjectFileTest, VersionGates)
{
    BuildDocument();
    std::string good = ReadFileBytes(Save("gate.vqf"));
    int messagesBefore = MessageCount();

    // 81 and 52: the format message; the open project stays.
    for (int version : {81, 52})
    {
        std::string bytes = good;
        PutInt(bytes, kVersionPos, version);
        EXPECT_FALSE(ReadBytes(bytes)) << version;
        // The expected count goes up by one in each round, so a refusal has to show exactly one
        // message, neither none nor two.
        EXPECT_EQ(MessageCount(), ++messagesBefore) << version;
        EXPECT_EQ(LastMessage(), "m39/m27") << version;
        EXPECT_EQ(Doc().m_nImages, 2) << version;
        ExpectConsistent(Doc());
    }
}

namespace
{
// A version 77..80 stream with one sequence and no pictures.
std::string SmallStream(int version, int playAll, int current, int sequences)
{
    ByteWriter w;
    // 26 bytes: the 23 characters, their closing zero and two reserved bytes that are not zero on
    // purpose.
    w.Raw("Velquandrix File Format\0\x7\x7", 26);   // the reserved bytes do not matter
    w.I32(version);
    // The overlay block has no fixed place across versions: it starts at 58 in versions 77 and 78,
    // at 66 in 79, which adds play all and the current sequence, and at 70 in 80, which adds the
    // field written here.
    if (version >= 80)
        w.I32(0);
    w.I32(1);
    w.I32(1);
    w.I32(1);
    w.I32(12);   // frames per second
    w.I32(1);
    w.I32(0);
    w.I32(0);
    if (version >= 79)
    {
        w.I32(playAll);
        w.I32(current);
    }
    OverlaySettings block;
    block.SetDefaults();
    w.Raw(&block, sizeof(block));
    w.I32(200);
    w.I32(100);
    w.I32(sequences);
    for (int i = 0; i < sequences; ++i)
    {
        // Types cycle through 0, 1 and 2, the valid ones; type 3 is refused in the damage tests.
        w.I32(i % 3);
        for (float f : {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f})
            w.F32(f);
        // In file order: frames, start hold, end hold, two zero fields, then start and end image.
        // An image of -1 means none, which is needed here as the stream has no pictures. The frame
        // count differs per sequence, so three sequences have 10, 11 and 12.
        for (int v : {10 + i, 1, 2, 0, 0, -1, -1})
            w.I32(v);
        // One dot, its start at (0.5, 0.5) and its end at (0.4, 0.6).
        w.I32(1);
        w.F32(0.5f);
        w.F32(0.5f);
        w.F32(0.4f);
        w.F32(0.6f);
    }
    w.I32(0);
    return w.b;
}
} // namespace

TEST_F(ProjectFileTest, OlderCurrentLayoutsReadWhatTheyHave)
{
    // 78: play all stays as it was, sequence 0 becomes current.
    Doc().m_bPlayAll = 0;
    // Version 78 has no place for the values 1 and 2 passed here, and SmallStream leaves them out.
    // The checks make sure that the reader takes neither from elsewhere.
    ASSERT_TRUE(ReadBytes(SmallStream(78, 1, 2, 3)));
    EXPECT_EQ(Doc().m_bPlayAll, 0);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);
    EXPECT_EQ(Doc().m_nSequences, 3);
    EXPECT_EQ(Doc().m_nFramesPerSec, 12);
    EXPECT_EQ(Doc().m_pSequences[2]->m_nFrames, 12);
    EXPECT_EQ(Doc().m_pSequences[1]->m_nType, 1);
    ExpectConsistent(Doc());

    // 79: play all and the current sequence come from the file, no about language.
    ASSERT_TRUE(ReadBytes(SmallStream(79, 1, 2, 3)));
    EXPECT_EQ(Doc().m_bPlayAll, 1);
    EXPECT_EQ(Doc().m_nCurrentSequence, 2);
    EXPECT_FLOAT_EQ(Doc().m_pSequences[2]->m_EndPoints[0].y, 0.6f);
    EXPECT_EQ(Doc().m_nWidth, 200);
    EXPECT_EQ(MessageCount(), 0);
}

TEST_F(ProjectFileTest, SignatureReservedBytesAreIgnored)
{
    std::string bytes = SmallStream(80, 1, 0, 1);
    bytes[24] = 'x';
    bytes[25] = 'y';
    EXPECT_TRUE(ReadBytes(bytes));
    // Byte 23 is the zero that closes the signature, so unlike the two bytes after it, it has to
    // match.
    bytes[23] = 'x';
    EXPECT_FALSE(ReadBytes(bytes));
    EXPECT_EQ(LastMessage(), "m39/m27");
    // The project read before stays open under its name.
    EXPECT_EQ(Doc().m_bProjectFromFile, 1);
    EXPECT_STREQ(Doc().m_szProjectFile, PathIn("input.vqf").c_str());
}

TEST_F(ProjectFileTest, MissingFileGivesTheOpenMessage)
{
    EXPECT_FALSE(app->m_ProjectFile.ReadProject(PathIn("nothing.vqf").c_str()));
    EXPECT_EQ(LastMessage(), "m39/m22");
    int before = MessageCount();
    // An empty path fails as well, but silently: no message is added.
    EXPECT_FALSE(app->m_ProjectFile.ReadProject(""));
    EXPECT_EQ(MessageCount(), before);
}

TEST_F(ProjectFileTest, PictureSideOf4000IsReadAnd4001Refused)
{
    app->ResetDocument(SequenceMorphing);
    // One row is enough to reach the limit on a side while the picture stays small.
    ASSERT_EQ(AddPatternImage(4000, 1, 3), 0);
    Doc().m_pSequences[0]->m_nStartImage = 0;
    std::string bytes = ReadFileBytes(Save("wide.vqf"));
    ASSERT_TRUE(ReadBytes(bytes));
    ASSERT_EQ(Doc().m_nImages, 1);
    EXPECT_EQ(Doc().m_Images[0].m_pPicture->m_nWidth, 4000);

    // The single sequence has no dots, so the picture count stands at 526 + 68 and the table 4
    // bytes later. Its first entry is the start of the record, whose width lies behind the 260
    // bytes of the name.
    size_t record = (size_t)IntAt(bytes, kFirstSequencePos + 68 + 4);
    PutInt(bytes, record + 260, 4001);
    EXPECT_FALSE(ReadBytes(bytes));
    EXPECT_EQ(LastMessage(), "m39/m27");
    EXPECT_EQ(Doc().m_nImages, 1);
    ExpectConsistent(Doc());
}

// Damaged files: every one is refused and leaves a consistent document.
TEST_F(ProjectFileTest, DamagedFilesAreRefusedAndLeaveAConsistentDocument)
{
    BuildDocument();
    const std::string good = ReadFileBytes(Save("good.vqf"));
    const size_t seq1 = kFirstSequencePos + 68;
    // The second sequence has three dots, 48 bytes, so the picture count follows its 68-byte head
    // and those.
    const size_t countPos = seq1 + 68 + 48;
    const size_t table = countPos + 4;
    const size_t first = (size_t)IntAt(good, table);
    const size_t second = (size_t)IntAt(good, table + 8);

    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
        bool message;
    };
    // The wrong values lie close to the valid ones. With two sequences and two pictures the
    // numbers 0 and 1 are valid, so 2 is the first beyond; -1 stands for no image, so -2 is the
    // first one wrong below it. The memset cases fill a whole text field, which leaves no closing
    // zero inside it.
    const Case cases[] = {
        {"cut in the signature", [](std::string& b) { b.resize(10); }, true},
        {"cut after the version", [](std::string& b) { b.resize(kAboutPos); }, true},
        {"cut in the overlay block", [](std::string& b) { b.resize(kBlockPos + 200); }, true},
        {"cut in a sequence record", [&](std::string& b) { b.resize(seq1 + 30); }, true},
        {"cut in the dots", [&](std::string& b) { b.resize(seq1 + 80); }, true},
        {"cut in the table", [&](std::string& b) { b.resize(table + 6); }, true},
        {"cut in a record head", [&](std::string& b) { b.resize(first + 100); }, true},
        {"cut in the first PNG", [&](std::string& b) { b.resize(first + kRecordHead + 40); }, true},
        {"cut in the last PNG", [](std::string& b) { b.resize(b.size() - 5); }, true},
        {"no sequence", [](std::string& b) { PutInt(b, kSequenceCountPos, 0); }, true},
        {"52 sequences", [](std::string& b) { PutInt(b, kSequenceCountPos, 52); }, true},
        {"negative sequence count", [](std::string& b) { PutInt(b, kSequenceCountPos, -1); }, true},
        {"animation width 0", [](std::string& b) { PutInt(b, kWidthPos, 0); }, true},
        {"negative animation height", [](std::string& b) { PutInt(b, kWidthPos + 4, -240); }, true},
        {"current beyond the count", [](std::string& b) { PutInt(b, kCurrentPos, 2); }, true},
        {"negative current", [](std::string& b) { PutInt(b, kCurrentPos, -1); }, true},
        {"type 3", [&](std::string& b) { PutInt(b, seq1, 3); }, true},
        {"zero frames", [&](std::string& b) { PutInt(b, seq1 + 36, 0); }, true},
        {"1000 dots", [&](std::string& b) { PutInt(b, seq1 + 64, 1000); }, true},
        {"negative dots", [&](std::string& b) { PutInt(b, seq1 + 64, -3); }, true},
        {"start image = image count", [](std::string& b) { PutInt(b, kFirstSequencePos + 56, 2); }, true},
        {"end image -2", [](std::string& b) { PutInt(b, kFirstSequencePos + 60, -2); }, true},
        {"overlay slot beyond table", [](std::string& b) { PutInt(b, kBlockPos + 72, 2); }, true},
        {"51 images", [&](std::string& b) { PutInt(b, countPos, 51); }, true},
        {"negative image count", [&](std::string& b) { PutInt(b, countPos, -1); }, true},
        {"unterminated overlay text",
         [](std::string& b) { memset(&b[kBlockPos + 112], 'A', 252); }, true},
        {"unterminated font name",
         [](std::string& b) { memset(&b[kBlockPos + 372 + 28], 'A', 32); }, true},
        {"unterminated picture name", [&](std::string& b) { memset(&b[first], 'n', 260); }, true},
        {"picture width 0", [&](std::string& b) { PutInt(b, first + 260, 0); }, true},
        {"negative height", [&](std::string& b) { PutInt(b, second + 264, -2); }, true},
        {"record size differs from its PNG", [&](std::string& b) { PutInt(b, second + 260, 8); }, true},
        {"record start beyond the file", [&](std::string& b) { PutInt(b, table + 8, 0x7FFFFF00); }, true},
        {"record start negative", [&](std::string& b) { PutInt(b, table, -16); }, true},
        {"damaged PNG", [&](std::string& b) { b[second + kRecordHead + 40] ^= 0x55; }, true},
    };
    // An open project, named and modified, that every refusal must leave as it is.
    Doc().m_bModified = 1;
    Doc().m_bProjectFromFile = 1;
    // This name differs from the one ReadBytes uses, so a refused read that had already taken over
    // the new name would be noticed.
    strcpy(Doc().m_szProjectFile, "C:\\open.vqf");
    const ProjectState open(Doc());
    for (const Case& c : cases)
    {
        // Each case damages a fresh copy, so the faults do not add up.
        std::string bytes = good;
        c.damage(bytes);
        int before = MessageCount();
        EXPECT_FALSE(ReadBytes(bytes)) << c.what;
        if (c.message)
        {
            EXPECT_EQ(MessageCount(), before + 1) << c.what;
            EXPECT_EQ(LastMessage(), "m39/m27") << c.what;
        }
        ExpectConsistent(Doc());
        EXPECT_TRUE(ProjectState(Doc()) == open) << c.what;
        // Stops at the first failure. The document may then no longer match the snapshot, and the
        // remaining cases would all report that same difference instead of their own.
        if (::testing::Test::HasFailure())
        {
            ADD_FAILURE() << "while reading: " << c.what;
            return;
        }
    }
    // The undamaged file still reads.
    EXPECT_TRUE(ReadBytes(good));
}

TEST_F(ProjectFileTest, FailedSaveKeepsTheOldFileAndReportsIt)
{
    BuildDocument();
    Doc().m_bModified = 1;
    std::string old = PathIn("old.vqf");
    WriteFileBytes(old, "previous project");
    const int recent = app->m_nLastProjects;
    // A path that no save in this test produces, to show that a failed save leaves the remembered
    // path alone.
    strcpy(Doc().m_sProjectPath, "C:\\before.vqf");

    // The folder does not exist, so the save fails before there is anything to write to.
    std::string missing = folder + "\\no such folder\\x.vqf";
    EXPECT_FALSE(app->m_ProjectFile.SaveProject(missing.c_str()));
    EXPECT_EQ(LastMessage(), "m38/m26");
    EXPECT_EQ(app->m_nLastProjects, recent);
    EXPECT_STREQ(Doc().m_sProjectPath, "C:\\before.vqf");
    EXPECT_EQ(Doc().m_bModified, 1);

    // A stream that cannot be written reports the failure.
    RawFile readOnly;
    // Opened for reading, so the writes have to fail, and WriteProject must pass that on as false.
    ASSERT_TRUE(readOnly.OpenRead(old.c_str()));
    EXPECT_FALSE(app->m_ProjectFile.WriteProject(readOnly));
    EXPECT_EQ(ReadFileBytes(old), "previous project");

    // A successful save replaces the file and leaves no temporary file behind.
    EXPECT_TRUE(app->m_ProjectFile.SaveProject(old.c_str()));
    EXPECT_NE(ReadFileBytes(old), "previous project");
    EXPECT_STREQ(Doc().m_sProjectPath, old.c_str());
    EXPECT_STREQ(app->m_sLastProjects[0], old.c_str());
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((folder + "\\*.tmp").c_str(), &data);
    // FindFirstFileA gives INVALID_HANDLE_VALUE when no name matches, which here means that no
    // temporary file was left. A handle is closed only if one was found.
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
}

// A valid project can need more memory than there is. Whichever picture of the load runs
// out, the read stops with the out-of-memory message, frees everything it read and leaves
// the open project.
TEST_F(ProjectFileTest, MemoryRunningOutDuringALoadStopsCleanlyWithTheMemoryMessage)
{
    using testsupport::RefusePixelAllocation;
    BuildDocument();
    const std::string path = Save("memory.vqf");
    app->ResetDocument(SequenceMorphing);
    // Taken after the reset, so it counts what lives without a project. A refused read must come
    // back to this number, or it has leaked a picture.
    const int live = CDibSection::LiveSections();

    struct Case
    {
        const char* what;
        int kind;
        int nth;
    };
    const Case cases[] = {
        {"first picture's pixels", PixelAllocationSection, 1},
        {"second picture's pixels", PixelAllocationSection, 2},
        {"first picture's PNG row", PixelAllocationPngRow, 1},
        {"second picture's PNG row", PixelAllocationPngRow, 2},
    };
    for (const Case& c : cases)
    {
        const int before = MessageCount();
        {
            // The refusal holds just for this block; the guard's end lifts it before the next
            // case.
            RefusePixelAllocation refuse(c.kind, c.nth);
            EXPECT_FALSE(app->m_ProjectFile.ReadProject(path.c_str())) << c.what;
            // The count of requests equals the refused one, so the read stopped there and asked
            // for nothing more.
            EXPECT_EQ(RefusePixelAllocation::Seen(), c.nth) << c.what;
        }
        EXPECT_EQ(MessageCount(), before + 1) << c.what;
        EXPECT_EQ(LastMessage(), "m7/m6") << c.what;
        EXPECT_EQ(Doc().m_nImages, 0) << c.what;
        ExpectConsistent(Doc());
        EXPECT_EQ(Doc().m_bProjectFromFile, 0) << c.what;
        EXPECT_EQ(CDibSection::LiveSections(), live) << c.what;
    }
    // The same file opens once memory is no longer refused, so the failures above came from the
    // refusals and not from the file.
    ASSERT_TRUE(app->m_ProjectFile.ReadProject(path.c_str()));
    EXPECT_EQ(Doc().m_nImages, 2);
}

namespace
{
// Stands in for the flush that a save performs. The hook is a plain function pointer and cannot
// carry an object, so what the probe sees and what it answers are kept in static members. The
// target has to be set before the save.
struct FlushProbe
{
    static bool Flush(void* handle)
    {
        ++calls;
        LARGE_INTEGER size = {};
        GetFileSizeEx((HANDLE)handle, &size);
        sizeAtFlush = size.QuadPart;
        // Reads the project under its final name at the moment of the flush. If the rename had
        // come first, the new bytes would already be here.
        targetAtFlush = ReadFileBytes(target);
        return succeed;
    }
    static inline int calls = 0;
    static inline long long sizeAtFlush = 0;
    static inline std::string target;
    static inline std::string targetAtFlush;
    static inline bool succeed = true;
};
} // namespace

// The file reaches the disk before it is renamed over the project, and a flush that fails
// is a failed save that leaves the old project in place.
TEST_F(ProjectFileTest, SaveFlushesTheFileToDiskBeforeTheRename)
{
    BuildDocument();
    const std::string old = PathIn("durable.vqf");
    WriteFileBytes(old, "previous project");
    FlushProbe::target = old;
    // The hook is global to the program and has to be put back, or later saves in the same run
    // would go through the probe.
    bool (*saved)(void*) = g_pfnFlushHandleToDisk;
    g_pfnFlushHandleToDisk = &FlushProbe::Flush;

    FlushProbe::succeed = false;
    EXPECT_FALSE(app->m_ProjectFile.SaveProject(old.c_str()));
    EXPECT_EQ(FlushProbe::calls, 1);
    EXPECT_EQ(LastMessage(), "m38/m26");
    EXPECT_EQ(ReadFileBytes(old), "previous project");

    FlushProbe::succeed = true;
    EXPECT_TRUE(app->m_ProjectFile.SaveProject(old.c_str()));
    g_pfnFlushHandleToDisk = saved;
    EXPECT_EQ(FlushProbe::calls, 2);
    // Flushed whole, while the old project was still in place.
    EXPECT_EQ(FlushProbe::targetAtFlush, "previous project");
    // The size at the flush equals that of the finished file, so nothing was written after the
    // flush.
    EXPECT_EQ(FlushProbe::sizeAtFlush, (long long)ReadFileBytes(old).size());
}

TEST_F(ProjectFileTest, SaveOverAReadOnlyFileFailsAndKeepsIt)
{
    BuildDocument();
    std::string old = PathIn("locked.vqf");
    WriteFileBytes(old, "previous project");
    SetFileAttributesA(old.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(app->m_ProjectFile.SaveProject(old.c_str()));
    EXPECT_EQ(LastMessage(), "m38/m26");
    EXPECT_EQ(ReadFileBytes(old), "previous project");
    // Windows does not delete a read-only file, so the attribute has to go before the folder can
    // be emptied.
    SetFileAttributesA(old.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// ---------------------------------------------------------------------------
// Old layouts

namespace
{
// What sets the old layouts apart: the version, dots as doubles (16 bytes) or floats (8 bytes),
// and the length of the settings record, which also decides where its fields lie.
struct OldFileLayout
{
    int version;
    bool float64Dots;
    int recordSize;
};

// An inline picture: name, skipped, width, height, skipped, rows bottom first.
void InlinePicture(ByteWriter& w, const char* name, int width, int height, int seed)
{
    char field[260] = {0};
    strcpy(field, name);
    w.Raw(field, 260);
    w.I32(0);
    w.I32(width);
    w.I32(height);
    w.I32(0);
    // Rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes, stored as 12, and a
    // width of 5 gives 15, stored as 16.
    int stride = (width * 3 + 3) & ~3;
    for (int i = 0; i < stride * height; ++i)
        w.b.push_back((char)(seed + i * 3));
}

void PutIntInRecord(std::string& record, int pos, int value) { memcpy(&record[pos], &value, 4); }
void PutDoubleInRecord(std::string& record, int pos, double value) { memcpy(&record[pos], &value, 8); }

// Builds an old project. 62 bytes of head come first, then the settings record, the animation
// size, an optional foreground picture, a flag for the background and the sequences with their
// pictures inline. The positions used by the damage tests follow from this order.
std::string OldStream(const OldFileLayout& layout, int sequenceCount, bool withPictures = true)
{
    ByteWriter w;
    w.Raw("Velquandrix File Format\0\0\0", 26);
    w.I32(layout.version);
    // Old dots are stored in units of this size; the reader divides by it to get values from 0 to
    // 1.
    w.I32(320);   // W0
    w.I32(240);   // H0
    w.I32(0);
    w.I32(0);
    w.I32(12);    // frames per second
    w.I32(0);     // auto return
    w.I32(1);     // auto replay
    w.I32(1);     // overlay shown

    std::string record(layout.recordSize, '\0');
    LOGFONTA font = {};
    font.lfHeight = -24;
    font.lfItalic = 1;
    strcpy(font.lfFaceName, "Arial");
    if (layout.recordSize == 1080)
    {
        // Ten fields in a row get the values 1 to 10, so a field read from the wrong place shows
        // by its number: the test expects 9 for the passe-partout size and 10 for the frame
        // texture flag.
        for (int i = 0; i < 10; ++i)
            PutIntInRecord(record, i * 4, i + 1);
        PutIntInRecord(record, 144, 1);          // background on
        PutIntInRecord(record, 160, 1);          // background is a picture
        PutIntInRecord(record, 164, 0x123456);   // background colour
        PutIntInRecord(record, 448, 1);          // foreground on
        PutIntInRecord(record, 716, 0x00FF00);   // transparent colour
        PutDoubleInRecord(record, 720, 0.25);
        PutDoubleInRecord(record, 728, 0.5);
        PutIntInRecord(record, 736, 1);
        strcpy(&record[740], "Hello");
        PutIntInRecord(record, 992, 0x0000FF);
        PutIntInRecord(record, 996, 30);
        // The font takes 60 bytes and ends at 1060, but the next double starts at 1064, a multiple
        // of eight. The short record has the same gap, from 908 to 912.
        memcpy(&record[1000], &font, 60);
        PutDoubleInRecord(record, 1064, 0.1);
        PutDoubleInRecord(record, 1072, 0.2);
    }
    else
    {
        PutIntInRecord(record, 0, 1);
        PutIntInRecord(record, 4, 1);
        PutIntInRecord(record, 272, 0x123456);
        PutIntInRecord(record, 296, 1);
        PutIntInRecord(record, 564, 0x00FF00);
        PutDoubleInRecord(record, 568, 0.25);
        PutDoubleInRecord(record, 576, 0.5);
        PutIntInRecord(record, 584, 1);
        strcpy(&record[588], "Hello");
        PutIntInRecord(record, 840, 0x0000FF);
        memcpy(&record[848], &font, 60);
        PutDoubleInRecord(record, 912, 0.1);
        PutDoubleInRecord(record, 920, 0.2);
    }
    w.Raw(record.data(), record.size());
    w.I32(320);
    w.I32(240);
    w.I32(withPictures ? 1 : 0);   // has foreground
    if (withPictures)
        InlinePicture(w, "fg.bmp", 3, 2, 5);
    w.I32(0);                      // no background
    w.I32(sequenceCount);
    // A count of 0 still has one sequence behind it, and the reader must take it as one.
    int sequences = sequenceCount == 0 ? 1 : sequenceCount;
    for (int i = 0; i < sequences; ++i)
    {
        w.I32(0);
        for (int set = 0; set < 2; ++set)
        {
            // Both sets hold 1000 dots whatever the number in use, which comes only after them.
            // The unused ones are written as zeros.
            for (int d = 0; d < 1000; ++d)
            {
                // Chosen to come out even: 160 of 320 is 0.5 for the first start dot, 80 of 320 is
                // 0.25 for the first end dot, and 32 of 320 is 0.1 for the second dot of both
                // sets.
                double x = d == 0 ? (set == 0 ? 160.0 : 80.0) : (d == 1 ? 32.0 : 0.0);
                double y = d == 0 ? (set == 0 ? 120.0 : 60.0) : (d == 1 ? 24.0 : 0.0);
                if (layout.float64Dots)
                {
                    w.F64(x);
                    w.F64(y);
                }
                else
                {
                    w.F32((float)x);
                    w.F32((float)y);
                }
            }
        }
        w.I32(2);    // dots
        w.I32(30);   // frames
        w.I32(4);    // start hold
        w.I32(6);    // end hold
        InlinePicture(w, "start.bmp", 5, 4, 9 + i);
        w.I32(1);
        InlinePicture(w, "end.bmp", 5, 4, 20 + i);
    }
    return w.b;
}

class OldLayoutTest : public ProjectFileTest, public ::testing::WithParamInterface<OldFileLayout>
{
};
} // namespace

TEST_P(OldLayoutTest, ReadsPicturesDotsAndMappedSettings)
{
    const OldFileLayout layout = GetParam();
    ASSERT_TRUE(ReadBytes(OldStream(layout, 1)));
    EXPECT_EQ(MessageCount(), 0);
    MorphDocument& d = Doc();
    ExpectConsistent(d);
    EXPECT_EQ(d.m_nFramesPerSec, 12);
    EXPECT_EQ(d.m_bReturn, 0);
    EXPECT_EQ(d.m_bLoop, 1);
    EXPECT_EQ(d.m_bOverlay, 1);
    EXPECT_EQ(d.m_nWidth, 320);
    EXPECT_EQ(d.m_nHeight, 240);
    ASSERT_EQ(d.m_nSequences, 1);
    ASSERT_EQ(d.m_nImages, 3);
    const Sequence& s = *d.m_pSequences[0];
    EXPECT_EQ(s.m_nDots, 2);
    // Dots in units of a 320 x 240 picture become normalised.
    EXPECT_FLOAT_EQ(s.m_StartPoints[0].x, 0.5f);
    EXPECT_FLOAT_EQ(s.m_StartPoints[0].y, 0.5f);
    EXPECT_FLOAT_EQ(s.m_EndPoints[0].x, 0.25f);
    EXPECT_FLOAT_EQ(s.m_EndPoints[0].y, 0.25f);
    EXPECT_FLOAT_EQ(s.m_StartPoints[1].x, 0.1f);
    EXPECT_EQ(s.m_nFrames, 30);
    EXPECT_EQ(s.m_nHoldStart, 4);
    EXPECT_EQ(s.m_nHoldEnd, 6);
    EXPECT_EQ(s.m_nHoldMiddle, 0);
    EXPECT_EQ(s.m_bPlayAndReturn, 0);
    // Pictures are numbered in the order they are read: the foreground is 0, then come the start
    // picture and the end picture.
    EXPECT_EQ(s.m_nStartImage, 1);
    EXPECT_EQ(s.m_nEndImage, 2);
    EXPECT_FLOAT_EQ(s.m_rcStartPortion.right, 1.0f);
    EXPECT_EQ(d.m_Images[1].m_pPicture->m_nWidth, 5);
    EXPECT_STREQ(d.m_Images[2].m_pPicture->m_szName, "end.bmp");
    // Pixel rows come as the picture holds them in memory.
    const CPicture* fg = d.m_Images[0].m_pPicture;
    EXPECT_EQ(fg->m_pBits[0], 5);
    // Rows must not be turned over on reading: the second row in memory starts with the byte that
    // was written second, 5 + 12 * 3 = 41 for a stride of 12.
    EXPECT_EQ(fg->m_pBits[fg->m_nStride], (unsigned char)(5 + fg->m_nStride * 3));

    const OverlaySettings& o = d.Overlay();
    EXPECT_EQ(o.m_bBackground, 1);
    EXPECT_EQ(o.m_bBackgroundImage, 0);   // no background picture came with the file
    EXPECT_EQ(o.m_crBackground, 0x123456u);
    EXPECT_EQ(o.m_nBackgroundTransparency, 100);
    EXPECT_EQ(o.m_bMaskImage, 0);
    EXPECT_EQ(o.m_nStandardMask, 0);
    EXPECT_EQ(o.m_bForegroundImage, 1);
    EXPECT_EQ(o.m_nForegroundImage, 0);
    EXPECT_EQ(o.m_nBackgroundImage, -1);
    EXPECT_EQ(o.m_nMaskImage, -1);
    EXPECT_EQ(o.m_nFrameTexture, -1);
    EXPECT_EQ(o.m_crTransparent, 0x00FF00u);
    EXPECT_FLOAT_EQ(o.m_rcForeground.left, 0.25f);
    EXPECT_FLOAT_EQ(o.m_rcForeground.top, 0.5f);
    // The old record has a place for the foreground but no size, so the size comes from the
    // picture itself, 3 x 2 in an animation of 320 x 240.
    EXPECT_FLOAT_EQ(o.m_rcForeground.width, 3.0f / 320.0f);
    EXPECT_FLOAT_EQ(o.m_rcForeground.height, 2.0f / 240.0f);
    EXPECT_EQ(o.m_bText, 1);
    EXPECT_STREQ(o.m_szText, "Hello");
    EXPECT_EQ(o.m_crText, 0x0000FFu);
    EXPECT_EQ(o.m_lfText.lfHeight, -24);
    EXPECT_EQ(o.m_lfText.lfItalic, 1);
    EXPECT_STREQ(o.m_lfText.lfFaceName, "Arial");
    EXPECT_FLOAT_EQ(o.m_ptText.x, 0.1f);
    EXPECT_FLOAT_EQ(o.m_ptText.y, 0.2f);
    // The font height of -24 becomes a positive share of the height: 24 / 240 = 0.1.
    EXPECT_FLOAT_EQ(o.m_fTextHeight, 24.0f / 240.0f);
    if (layout.recordSize == 1080)
    {
        EXPECT_EQ(o.m_bFrameEnabled, 1);
        EXPECT_EQ(o.m_nPassePartoutSize, 9);
        EXPECT_EQ(o.m_bFrameTexture, 10);
        EXPECT_EQ(o.m_nTextTransparency, 30);
    }
    else
    {
        // OldStream writes nothing for these fields into the 928-byte record, so the values
        // expected here are the ones the reader fills in.
        EXPECT_EQ(o.m_bFrameEnabled, 0);
        EXPECT_EQ(o.m_crFrameBackground, 0xFFFFFFu);
        EXPECT_EQ(o.m_crFrame, 0xFF0000u);
        EXPECT_EQ(o.m_nShadowSize, 10);
        EXPECT_EQ(o.m_nFrameSize, 10);
        EXPECT_EQ(o.m_nPassePartoutSize, 5);
        EXPECT_EQ(o.m_nForegroundTransparency, 0);
        EXPECT_EQ(o.m_nTextTransparency, 0);
    }
}

TEST_P(OldLayoutTest, ZeroSequencesReadAsOneAndDamageIsRefused)
{
    const OldFileLayout layout = GetParam();
    ASSERT_TRUE(ReadBytes(OldStream(layout, 0, false)));
    EXPECT_EQ(Doc().m_nSequences, 1);
    EXPECT_EQ(Doc().m_nImages, 2);

    std::string good = OldStream(layout, 2);
    ASSERT_TRUE(ReadBytes(good));
    EXPECT_EQ(Doc().m_nSequences, 2);
    EXPECT_EQ(Doc().m_nImages, 5);
    // The foreground is picture 0 and each sequence brings two more, so the second one starts at 1
    // + 2 = 3.
    EXPECT_EQ(Doc().m_pSequences[1]->m_nStartImage, 3);

    // The first cut falls among the dots of the first sequence, and the last takes seven bytes
    // from the rows of the last picture.
    for (size_t cut : {good.size() / 3, good.size() / 2, good.size() - 7})
    {
        std::string bytes = good.substr(0, cut);
        EXPECT_FALSE(ReadBytes(bytes)) << cut;
        EXPECT_EQ(LastMessage(), "m39/m27");
        ExpectConsistent(Doc());
    }
    std::string tooMany = OldStream(layout, 52, false);
    EXPECT_FALSE(ReadBytes(tooMany));
    ExpectConsistent(Doc());
}

TEST_P(OldLayoutTest, DamagedOldFilesAreRefusedWithTheFormatMessage)
{
    const OldFileLayout layout = GetParam();
    const bool isLong = layout.recordSize == 1080;
    const size_t record = 62;
    const size_t textPos = record + (isLong ? 740 : 588);
    const size_t facePos = record + (isLong ? 1000 : 848) + 28;
    const size_t countPos = record + layout.recordSize + 16;   // size, no foreground, no background
    const size_t dotsPos = countPos + 8;
    // The two sets of 1000 dots lie in between, so the dot count follows after 32000 bytes of
    // doubles or 16000 of floats. Behind it come four ints, then the start picture with 260 bytes
    // of name and a skipped int before its width.
    const size_t nPos = dotsPos + 2000 * (layout.float64Dots ? 16 : 8);
    const size_t startWidthPos = nPos + 16 + 264;
    const std::string good = OldStream(layout, 1, false);
    ASSERT_TRUE(ReadBytes(good));
    // Known values are checked at the computed positions first. If OldStream moved a field, the
    // cases below would damage something else and could still be refused, for the wrong reason.
    ASSERT_EQ(IntAt(good, countPos), 1);
    ASSERT_EQ(IntAt(good, nPos), 2);
    ASSERT_EQ(IntAt(good, nPos + 4), 30);
    ASSERT_EQ(IntAt(good, startWidthPos), 5);
    ASSERT_EQ(good.compare(textPos, 6, std::string("Hello\0", 6)), 0);
    ASSERT_EQ(good.compare(facePos, 6, std::string("Arial\0", 6)), 0);
    const ProjectState open(Doc());

    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // Each case alters one field of a file that has just been read successfully, so the refusal
    // can be put down to that field. The first one clears the width by which the dots are divided.
    const Case cases[] = {
        {"coordinate width 0", [](std::string& b) { PutInt(b, 30, 0); }},
        {"animation width 0", [&](std::string& b) { PutInt(b, record + layout.recordSize, 0); }},
        {"negative animation height", [&](std::string& b) { PutInt(b, record + layout.recordSize + 4, -1); }},
        {"unterminated text", [&](std::string& b) { memset(&b[textPos], 'A', 252); }},
        {"unterminated face name", [&](std::string& b) { memset(&b[facePos], 'A', 32); }},
        {"negative sequence count", [&](std::string& b) { PutInt(b, countPos, -1); }},
        {"type 3", [&](std::string& b) { PutInt(b, countPos + 4, 3); }},
        {"1000 dots", [&](std::string& b) { PutInt(b, nPos, 1000); }},
        {"zero frames", [&](std::string& b) { PutInt(b, nPos + 4, 0); }},
        {"picture width 4001", [&](std::string& b) { PutInt(b, startWidthPos, 4001); }},
    };
    for (const Case& c : cases)
    {
        std::string bytes = good;
        c.damage(bytes);
        int before = MessageCount();
        EXPECT_FALSE(ReadBytes(bytes)) << c.what;
        EXPECT_EQ(MessageCount(), before + 1) << c.what;
        EXPECT_EQ(LastMessage(), "m39/m27") << c.what;
        EXPECT_TRUE(ProjectState(Doc()) == open) << c.what;
    }
}

TEST_P(OldLayoutTest, MemoryRunningOutForAnInlinePictureGivesTheMemoryMessage)
{
    const std::string bytes = OldStream(GetParam(), 1);
    app->ResetDocument(SequenceMorphing);
    const int live = CDibSection::LiveSections();
    {
        // The foreground is the first section asked for, so one picture has already been made when
        // this refusal comes, and the read has to free it again.
        testsupport::RefusePixelAllocation refuse(PixelAllocationSection, 2);   // the start picture
        EXPECT_FALSE(ReadBytes(bytes));
    }
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nImages, 0);
    ExpectConsistent(Doc());
    EXPECT_EQ(CDibSection::LiveSections(), live);
}

// The old layout brings its pictures one by one behind the animation size: each is weighed
// with those read before it, before it is made, and one too many ends the read with the
// memory message, the open project kept.
TEST_P(OldLayoutTest, EachInlinePictureIsWeighedWithThoseBeforeIt)
{
    const size_t sizePos = 62 + (size_t)GetParam().recordSize;
    std::string bytes = OldStream(GetParam(), 1);   // foreground 3 x 2, start and end 5 x 4
    ASSERT_EQ(IntAt(bytes, sizePos), 320);
    BuildDocument();
    const ProjectState kept(Doc());
    const int live = CDibSection::LiveSections();
    struct Case
    {
        int width, height;
        int fit;   // pictures the project holds at that size
    };
    // Each picture is a 64 KiB section, and the toolbox's copies of the largest are five more.
    const Case cases[] = {{8000, 3952, 0}, {7885, 4009, 1}, {8000, 3900, 3}};
    // The sides of the three pictures in the order the stream brings them, as ProjectBytes adds
    // them up.
    const int sides[3][2] = {{3, 2}, {5, 4}, {5, 4}};
    for (const Case& c : cases)
    {
        // Checks the table itself first: the given number of pictures fits and one more does not.
        // With all three fitting there is no fourth row in sides, so the second half is skipped.
        ASSERT_LE(ProjectFormat::ProjectBytes(sides, c.fit, c.width, c.height), ProjectFormat::MaxProjectBytes);
        if (c.fit < 3)
        {
            ASSERT_GT(ProjectFormat::ProjectBytes(sides, c.fit + 1, c.width, c.height), ProjectFormat::MaxProjectBytes);
        }
        PutInt(bytes, sizePos, c.width);
        PutInt(bytes, sizePos + 4, c.height);
        const int before = MessageCount();
        // The read succeeds only when all three fit. At 7885 x 4009 the foreground still fits but
        // the start picture does not, so this read ends partway and must give back what it had
        // made.
        EXPECT_EQ(ReadBytes(bytes), c.fit == 3) << c.width << " x " << c.height;
        if (c.fit == 3)
        {
            EXPECT_EQ(MessageCount(), before) << LastMessage();
            EXPECT_EQ(Doc().m_nImages, 3);
            EXPECT_EQ(Doc().m_nWidth, c.width);
            continue;
        }
        EXPECT_EQ(MessageCount(), before + 1) << c.width << " x " << c.height;
        EXPECT_EQ(LastMessage(), "m7/m6");
        EXPECT_TRUE(ProjectState(Doc()) == kept);
        EXPECT_EQ(CDibSection::LiveSections(), live);
    }
}

// Together these cover both kinds of dot and both record lengths: version 60 alone stores doubles,
// and version 72 alone has the short record.
INSTANTIATE_TEST_SUITE_P(Versions, OldLayoutTest,
                         ::testing::Values(OldFileLayout{60, true, 1080}, OldFileLayout{70, false, 1080},
                                           OldFileLayout{72, false, 928}));

namespace
{
std::string DamagedInput(const char* name)
{
    return testsupport::SourceFileBytes(std::string("tests/editor/app/fixtures/") + name);
}

// The image table of a version-80 stream: its position, from the sequence records.
size_t ImageTablePos(const std::string& bytes)
{
    // Walks over the sequence records, each 68 bytes plus 16 per dot, with the dot count 64 bytes
    // into the record. The last 4 bytes skip the picture count, so the count can be read at the
    // result minus 4. For BuildDocument's file this gives 526 + 68 + 116 + 4 = 714.
    size_t pos = kFirstSequencePos;
    for (int i = 0; i < IntAt(bytes, kSequenceCountPos); ++i)
        pos += 68 + 16 * (size_t)IntAt(bytes, pos + 64);
    return pos + 4;
}
} // namespace

// An old project whose text font is INT_MIN high: its height ratio is taken in a type that
// holds the negated value.
TEST_F(ProjectFileTest, OldLayoutFontHeightOfIntMinGivesAPositiveRatio)
{
    std::string bytes = DamagedInput("01_ub_old_font_height.vqf");
    // 62 bytes of head, 928 of settings and 8 of animation size make 998, so the fields appended
    // below start exactly where the reader goes on.
    ASSERT_EQ(bytes.size(), 998u);
    ASSERT_EQ(IntAt(bytes, kVersionPos), 72);
    // The file ends behind the animation size; a picture-less sequence completes it.
    ByteWriter w;
    w.I32(0);   // no foreground
    w.I32(0);   // no background
    w.I32(1);   // one sequence
    w.I32(0);
    w.Zeros(2000 * 8);
    w.I32(0);   // dots
    w.I32(10);  // frames
    w.I32(0);
    w.I32(0);
    InlinePicture(w, "start.bmp", 2, 2, 3);
    w.I32(0);   // no end picture
    ASSERT_TRUE(ReadBytes(bytes + w.b));
    EXPECT_EQ(MessageCount(), 0);
    EXPECT_EQ(Doc().Overlay().m_lfText.lfHeight, INT_MIN);
    // Negating INT_MIN gives 2147483648, one more than an int can hold. Divided by 120 the ratio
    // is about 17895697, and above all it is not negative.
    EXPECT_FLOAT_EQ(Doc().Overlay().m_fTextHeight, 2147483648.0f / 120.0f);
}

// An old project of an 8000 x 8000 animation and one 1 x 1 picture: the renderer alone
// would need more than a project may take, so the file is refused with the memory message
// before any picture is read, and the open project stays, as a current-layout file is.
TEST_F(ProjectFileTest, OldLayoutAnimationBeyondTheProjectLimitIsRefusedBeforeAnyPicture)
{
    const std::string bytes = DamagedInput("19_old_layout_project_animation_8000x8000.vqf");
    ASSERT_EQ(bytes.size(), 17314u);
    ASSERT_EQ(IntAt(bytes, kVersionPos), 72);
    ASSERT_EQ(IntAt(bytes, 62 + 928), 8000);
    ASSERT_EQ(IntAt(bytes, 62 + 928 + 4), 8000);
    BuildDocument();
    const ProjectState kept(Doc());
    const int live = CDibSection::LiveSections();
    const int before = MessageCount();
    {
        // Counts the pictures' sections asked for, refusing none of them.
        testsupport::RefusePixelAllocation count(PixelAllocationSection, INT_MAX);
        EXPECT_FALSE(ReadBytes(bytes));
        // No section was asked for, so the size was judged before a picture was started.
        EXPECT_EQ(testsupport::RefusePixelAllocation::Seen(), 0);
    }
    EXPECT_EQ(MessageCount(), before + 1);
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_TRUE(ProjectState(Doc()) == kept);
    EXPECT_EQ(CDibSection::LiveSections(), live);

    // The same file at a size a project holds opens, its picture and all.
    std::string smaller = bytes;
    // Nothing but the two sizes changes, which shows that the refusal above was due to them and
    // not to the rest of the file.
    PutInt(smaller, 62 + 928, 800);
    PutInt(smaller, 62 + 928 + 4, 800);
    ASSERT_TRUE(ReadBytes(smaller)) << LastMessage();
    EXPECT_EQ(Doc().m_nWidth, 800);
    EXPECT_GE(Doc().m_nImages, 1);
}

// Fifty table entries naming one 4000 x 4000 record were fifty pictures of 48 MB each; the
// table is refused before any picture is made, as is every table whose records lie before
// its end, beyond the file, or over each other.
TEST_F(ProjectFileTest, ImageTableEntriesMustNameSeparateRecordsInsideTheFile)
{
    app->ResetDocument(SequenceMorphing);
    const int live = CDibSection::LiveSections();
    const std::string shared = DamagedInput("02_project_50_entries_one_4000x4000_record.vqf");
    ASSERT_EQ(shared.size(), 47998u);
    ASSERT_EQ(IntAt(shared, ImageTablePos(shared) - 4), 50);
    int before = MessageCount();
    EXPECT_FALSE(ReadBytes(shared));
    EXPECT_EQ(MessageCount(), before + 1);
    EXPECT_EQ(LastMessage(), "m39/m27");
    EXPECT_EQ(Doc().m_nImages, 0);
    EXPECT_EQ(CDibSection::LiveSections(), live);
    ExpectConsistent(Doc());

    BuildDocument();
    const std::string good = ReadFileBytes(Save("two.vqf"));
    const size_t table = ImageTablePos(good);
    const unsigned first = (unsigned)IntAt(good, table);
    const unsigned firstEnd = (unsigned)IntAt(good, table + 4);
    const unsigned second = (unsigned)IntAt(good, table + 8);
    ASSERT_EQ(first, table + 16);
    struct Case
    {
        const char* what;
        unsigned entries[4];
    };
    // Each row holds two start and end pairs. The table ends at first, so first - 4 still lies in
    // it; firstEnd - 1 shares a single byte with the first record; and 100 bytes are too few for a
    // record's 268-byte head.
    const Case cases[] = {
        {"first record inside the table", {first - 4, firstEnd, second, (unsigned)good.size()}},
        {"second record past the file's end", {first, firstEnd, second, (unsigned)good.size() + 1}},
        {"both entries on the first record", {first, firstEnd, first, firstEnd}},
        {"second record starting inside the first", {first, firstEnd, firstEnd - 1, (unsigned)good.size()}},
        {"record ending before it starts", {first, firstEnd, second, second - 1}},
        {"record shorter than its head", {first, first + 100, second, (unsigned)good.size()}},
    };
    // A refused file leaves the open project as it was.
    const int kept = Doc().m_nImages;
    ASSERT_EQ(kept, 2);
    for (const Case& c : cases)
    {
        std::string bytes = good;
        for (int k = 0; k < 4; ++k)
            PutInt(bytes, table + 4 * k, (int)c.entries[k]);
        before = MessageCount();
        EXPECT_FALSE(ReadBytes(bytes)) << c.what;
        EXPECT_EQ(MessageCount(), before + 1) << c.what;
        EXPECT_EQ(LastMessage(), "m39/m27") << c.what;
        EXPECT_EQ(Doc().m_nImages, kept) << c.what;
        ExpectConsistent(Doc());
    }
    ASSERT_TRUE(ReadBytes(good));
    EXPECT_EQ(Doc().m_nImages, 2);
}

// Fifty separate 4000 x 4000 records need 2.4 GB of pixels, more than a 32-bit program can
// address: the read ends with the memory message before the first picture is made.
TEST_F(ProjectFileTest, PicturesBeyondWhatTheProgramCanHoldEndTheReadAtOnce)
{
    const std::string shared = DamagedInput("02_project_50_entries_one_4000x4000_record.vqf");
    const size_t table = ImageTablePos(shared);
    const unsigned record = (unsigned)IntAt(shared, table);
    // The file ends with its one record, so the rest of it from the record's start is the record's
    // length.
    const unsigned recordSize = (unsigned)shared.size() - record;
    ASSERT_EQ(record, table + 50 * 8);
    std::string bytes = shared;
    for (int j = 1; j < 50; ++j)
        bytes += shared.substr(record);
    for (int j = 0; j < 50; ++j)
    {
        // Entry j gets its own copy: it starts at record + j * recordSize and ends where the next
        // one starts. The table is now valid, so the refusal has to come from the memory the
        // pictures need, as the different message shows.
        PutInt(bytes, table + 8 * j, (int)(record + j * recordSize));
        PutInt(bytes, table + 8 * j + 4, (int)(record + (j + 1) * recordSize));
    }
    app->ResetDocument(SequenceMorphing);
    const int live = CDibSection::LiveSections();
    const int before = MessageCount();
    EXPECT_FALSE(ReadBytes(bytes));
    EXPECT_EQ(MessageCount(), before + 1);
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nImages, 0);
    EXPECT_EQ(CDibSection::LiveSections(), live);
    ExpectConsistent(Doc());
}

namespace
{
// The project of 33 separate 4000 x 4000 picture records: its fixture holds the head, the
// table and the first record, which the other 32 repeat byte for byte.
std::string ThirtyThreePictures()
{
    std::string bytes = DamagedInput("16_project_33_pictures_4000x4000_first_record.vqf");
    // The table already has all 33 entries, so only the records have to be added, each as long as
    // the first.
    const std::string record = bytes.substr((size_t)IntAt(bytes, ImageTablePos(bytes)));
    for (int j = 1; j < 33; ++j)
        bytes += record;
    return bytes;
}
} // namespace

// 33 pictures of 4000 x 4000 took 1.5 GB beside what the 32-bit editor needs for itself, its
// renderer and the toolbox: refused with the memory message before any pixel is decoded.
// The limit counts each picture's section, the toolbox's copies of the largest and the
// renderer at the animation size.
TEST_F(ProjectFileTest, ProjectsBeyondTheAddressSpaceOfTheEditorAreRefusedBeforeAnyPicture)
{
    const std::string bytes = ThirtyThreePictures();
    ASSERT_EQ(bytes.size(), 1551862u);
    ASSERT_EQ(IntAt(bytes, ImageTablePos(bytes) - 4), 33);
    BuildDocument();
    const ProjectState kept(Doc());
    const int live = CDibSection::LiveSections();
    const int before = MessageCount();
    EXPECT_FALSE(ReadBytes(bytes));
    EXPECT_EQ(MessageCount(), before + 1);
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_TRUE(ProjectState(Doc()) == kept);
    EXPECT_EQ(CDibSection::LiveSections(), live);

    // Filled for the highest picture count, so each case can take as many rows as it names.
    int sides[MaxImages][2];
    for (int j = 0; j < MaxImages; ++j)
    {
        sides[j][0] = 4000;
        sides[j][1] = 4000;
    }
    struct Case
    {
        int pictures, width, height;
        bool fits;
    };
    // The pairs sit on both sides of the limit: 29 pictures fit at 160 x 120 and 30 do not. A
    // larger animation leaves room for fewer, 27 at 1280 x 1024. With sides of INT_MAX the sum
    // must come out too large and not wrap round to a small number.
    const Case cases[] = {
        {29, 160, 120, true},    {30, 160, 120, false}, {33, 160, 120, false},
        {27, 1280, 1024, true},  {28, 1280, 1024, false},
        {1, 4000, 4000, true},   {1, 8000, 8000, false}, {1, INT_MAX, INT_MAX, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectFormat::ProjectBytes(sides, c.pictures, c.width, c.height) <= ProjectFormat::MaxProjectBytes,
                  c.fits)
            << c.pictures << " at " << c.width << " x " << c.height;
}

// The table entries of this file span only each record's 268-byte head, and each picture's
// PNG was read from the bytes behind it: a datastream is read only up to its record's end.
TEST_F(ProjectFileTest, PicturesAreReadOnlyFromTheirRecordsBytes)
{
    std::string bytes = DamagedInput("18_project_png_outside_its_record.vqf");
    ASSERT_EQ(bytes.size(), 1286u);
    const size_t table = ImageTablePos(bytes);
    ASSERT_EQ(IntAt(bytes, table - 4), 2);
    BuildDocument();
    const ProjectState kept(Doc());
    const int live = CDibSection::LiveSections();
    int before = MessageCount();
    EXPECT_FALSE(ReadBytes(bytes));
    EXPECT_EQ(MessageCount(), before + 1);
    EXPECT_EQ(LastMessage(), "m39/m27");
    EXPECT_TRUE(ProjectState(Doc()) == kept);
    EXPECT_EQ(CDibSection::LiveSections(), live);

    // Records that end where their datastreams end open; one byte less and they do not.
    for (int cut = 0; cut <= 1; ++cut)
    {
        std::string fixed = bytes;
        for (int j = 0; j < 2; ++j)
        {
            const size_t start = (size_t)IntAt(fixed, table + 8 * j);
            // A PNG ends with its IEND chunk: the four letters and a 4-byte checksum, hence the 8.
            // The search starts at each record's own start, so that the second one does not find
            // the first one's end.
            const size_t end = fixed.find("IEND", start) + 8;
            PutInt(fixed, table + 8 * j + 4, (int)(end - cut));
        }
        before = MessageCount();
        EXPECT_EQ(ReadBytes(fixed), cut == 0) << cut;
        // The first round opens and adds no message; the second, one byte short, is refused and
        // adds one.
        EXPECT_EQ(MessageCount(), before + cut) << cut;
    }
    // The pictures opened in the first round are still there after the refusal in the second.
    EXPECT_EQ(Doc().m_nImages, 2);
    EXPECT_EQ(Doc().m_Images[0].m_pPicture->m_nWidth, 3);
    EXPECT_EQ(Doc().m_Images[1].m_pPicture->m_nHeight, 3);
}
