/*
 * Feeds the player byte streams made of a player-sized prefix followed by a project, and checks
 * what the load leaves in the document and which messages it raises. Most tests copy a stream,
 * patch integers at known positions and load the result. Positions stored in the image table count
 * from the start of the file, so inserting, removing or prepending bytes means correcting the
 * table as well. Tests that start over with a fresh player delete app and create a new one, and
 * where earlier messages must not count, they reset seam in between.
 */
#include "PlayerTestSupport.h"

#include "engine/CPicture.h"
#include "engine/Sequence.h"
#include "tests/support/PixelAllocationFailure.h"

#include <functional>

using namespace playertest;

namespace
{
// Start of the project within the file. The positions in the fixture namespace count from here and
// need kBase added, whereas the values read from the image table already include it.
const size_t kBase = (size_t)fixture::PlayerLength;

// Supplies each test with an intact stream to copy and damage.
class EmbeddedProjectReaderTest : public PlayerAppFixture
{
protected:
    void SetUp() override
    {
        PlayerAppFixture::SetUp();
        roundTrip = ReadFileBytes(BinPath("player_fixtures/roundtrip.bin"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can index and
        // cut behind kBase without checking the length again.
        ASSERT_GT(roundTrip.size(), kBase) << "the sample tool writes the fixtures at build time";
    }

    // The stream is refused with the format error alone, before any picture is made.
    void ExpectRefusedBeforeAnyPicture(const std::string& bytes)
    {
        // The count before the load is the baseline, so sections that are already alive do not
        // disturb the comparison afterwards.
        const int live = CDibSection::LiveSections();
        EXPECT_FALSE(Load(bytes));
        EXPECT_EQ(FormatErrors(), 1);
        // One format error and one message in total mean that nothing else was reported.
        EXPECT_EQ(Messages(), 1);
        EXPECT_EQ(Doc().m_nImages, 0);
        EXPECT_EQ(CDibSection::LiveSections(), live);
    }

    std::string roundTrip;
};

// Compares all three colour bytes of every pixel with the formula the fixture was made from. The
// ASSERTs leave only this helper; the calling test goes on after them.
void ExpectPictureMatches(const CPicture* p, int image, int width, int height)
{
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_nWidth, width);
    ASSERT_EQ(p->m_nHeight, height);
    // Mismatches are counted and reported once, because a wrong 64 x 40 picture could otherwise
    // print 7680 failures.
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                wrong += p->GetPixelAddress(x, y)[c] != fixture::Pixel(image, x, y, c);
    EXPECT_EQ(wrong, 0) << "picture " << image;
}
} // namespace

TEST_F(EmbeddedProjectReaderTest, ReadsEveryFieldAndPixelTheWriterWroteBehindThePlayer)
{
    using namespace fixture;
    ASSERT_TRUE(Load(roundTrip));
    EXPECT_EQ(Messages(), 0);
    EXPECT_EQ(app->AboutLanguage, 1);
    EXPECT_EQ(Doc().m_nFramesPerSec, RoundTripFramesPerSec);
    EXPECT_EQ(Doc().m_bReturn, RoundTripReturn);
    EXPECT_EQ(Doc().m_bLoop, RoundTripLoop);
    EXPECT_EQ(Doc().m_bOverlay, RoundTripOverlayShown);
    EXPECT_EQ(Doc().m_bPlayAll, RoundTripPlayAll);
    EXPECT_EQ(Doc().m_nCurrentSequence, RoundTripCurrent);
    EXPECT_EQ(Doc().m_nWidth, RoundTripWidth);
    EXPECT_EQ(Doc().m_nHeight, RoundTripHeight);
    EXPECT_EQ(app->m_nOriginalWidth, RoundTripWidth);
    EXPECT_EQ(app->m_nOriginalHeight, RoundTripHeight);

    OverlaySettings expected;
    FillRoundTripOverlay(expected);
    // Compares the whole block of bytes, so a field added to the settings is covered as soon as it
    // lies within OverlaySettingsSize.
    EXPECT_EQ(memcmp(&Doc().Overlay(), &expected, OverlaySettingsSize), 0);

    ASSERT_EQ(Doc().m_nSequences, RoundTripSequenceCount);
    for (int s = 0; s < RoundTripSequenceCount; ++s)
    {
        const FixtureSequence& want = RoundTripSequences[s];
        const Sequence* seq = Doc().m_pSequences[s];
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->m_nType, want.type);
        EXPECT_EQ(memcmp(&seq->m_rcStartPortion, want.startPortion, 16), 0) << s;
        EXPECT_EQ(memcmp(&seq->m_rcEndPortion, want.endPortion, 16), 0) << s;
        EXPECT_EQ(seq->m_nFrames, want.frames);
        EXPECT_EQ(seq->m_nHoldStart, want.holdStart);
        EXPECT_EQ(seq->m_nHoldEnd, want.holdEnd);
        EXPECT_EQ(seq->m_nHoldMiddle, want.holdMiddle);
        EXPECT_EQ(seq->m_bPlayAndReturn, want.playAndReturn);
        EXPECT_EQ(seq->m_nStartImage, want.startImage);
        EXPECT_EQ(seq->m_nEndImage, want.endImage);
        // Must hold before the loop below indexes both point arrays up to want.dots.
        ASSERT_EQ(seq->m_nDots, want.dots);
        for (int k = 0; k < want.dots; ++k)
        {
            float x, y;
            // The expected points are recomputed for sequence s and dot k, with the flag choosing
            // start or end. They are compared for exact equality, so reading must not round them.
            Dot(s, k, false, &x, &y);
            EXPECT_EQ(seq->m_StartPoints[k].x, x);
            EXPECT_EQ(seq->m_StartPoints[k].y, y);
            Dot(s, k, true, &x, &y);
            EXPECT_EQ(seq->m_EndPoints[k].x, x);
            EXPECT_EQ(seq->m_EndPoints[k].y, y);
        }
    }
    // Slots behind the last sequence have to stay null, so that no stale pointer is taken for a
    // sequence.
    for (int s = RoundTripSequenceCount; s < MaxSequenceSlots; ++s)
        EXPECT_EQ(Doc().m_pSequences[s], nullptr);
    EXPECT_GT(Doc().m_pSequences[RoundTripCurrent]->m_nTriangles, 0) << "the current sequence is triangulated";

    ASSERT_EQ(Doc().m_nImages, RoundTripImageCount);
    // The table counts the player's bytes: the first record follows the table directly.
    EXPECT_EQ(Doc().m_Images[0].m_nRecordStart, kBase + ImageTablePos() + 8 * RoundTripImageCount);
    for (int j = 0; j < RoundTripImageCount; ++j)
    {
        const FixtureImage& want = RoundTripImages[j];
        const CPicture* p = Doc().m_Images[j].m_pPicture;
        ExpectPictureMatches(p, j, want.width, want.height);
        EXPECT_STREQ(p->m_szName, want.name);
        EXPECT_EQ(Doc().m_Images[j].m_bNewImage, 0u);
        // Records lie back to back: each begins where the one before it ended. With the check
        // after the loop that the last one ends at the file's end, the records account for every
        // byte behind the table.
        if (j > 0)
        {
            EXPECT_EQ(Doc().m_Images[j].m_nRecordStart, Doc().m_Images[j - 1].m_nRecordEnd);
        }
    }
    EXPECT_EQ(Doc().m_Images[RoundTripImageCount - 1].m_nRecordEnd, roundTrip.size());
}

// The cut keeps exactly the player's bytes, so the project's signature is already missing.
TEST_F(EmbeddedProjectReaderTest, PlayerWithNothingAppendedGivesTheFormatError)
{
    EXPECT_FALSE(Load(roundTrip.substr(0, kBase)));
    EXPECT_EQ(FormatErrors(), 1);
    EXPECT_EQ(Messages(), 1);
}

TEST_F(EmbeddedProjectReaderTest, Version79HasNoAboutLanguageButPlayAllAndCurrentSequence)
{
    // The same stream without the about-language field: everything behind it moves up
    // by four bytes, the image table's absolute positions with it.
    std::string old = roundTrip;
    // The removed field sits directly behind the four-byte version, so the version's own position
    // stays valid while everything later moves.
    old.erase(kBase + fixture::VersionPos + 4, 4);
    PutInt(old, kBase + fixture::VersionPos, 79);
    // One 4 accounts for the removed field, the other steps back from the current sequence to the
    // field in front of it.
    PutInt(old, kBase + fixture::CurrentSequencePos - 4 - 4, 1);   // play all on
    size_t table = kBase + ImageTablePos() - 4;
    // Each entry is a pair of integers, the record's start and end, hence two values per picture.
    // Both are absolute and shrink by the four bytes removed.
    for (int j = 0; j < 2 * fixture::RoundTripImageCount; ++j)
        PutInt(old, table + 4 * j, IntAt(old, table + 4 * j) - 4);
    // A value that neither stream contains, so the 0 expected below has to come from the load and
    // not from what app held before.
    app->AboutLanguage = 7;
    ASSERT_TRUE(Load(old));
    EXPECT_EQ(app->AboutLanguage, 0);
    EXPECT_EQ(Doc().m_bPlayAll, 1);
    EXPECT_EQ(Doc().m_nCurrentSequence, fixture::RoundTripCurrent);
    // The last picture decodes correctly only if the table positions were moved along with the
    // records.
    ExpectPictureMatches(Doc().m_Images[2].m_pPicture, 2, 64, 40);
}

TEST_F(EmbeddedProjectReaderTest, BackgroundSlotWithoutPictureFallsBackToItsColour)
{
    std::string s = roundTrip;
    // Only the slot number changes. The load has to switch the picture flag off by itself while
    // the background stays on with its stored colour.
    PutInt(s, kBase + fixture::OverlayPos + offsetof(OverlaySettings, m_nBackgroundImage), -1);
    ASSERT_TRUE(Load(s));
    const OverlaySettings& o = Doc().Overlay();
    EXPECT_EQ(o.m_bBackground, 1);
    EXPECT_EQ(o.m_bBackgroundImage, 0);
    EXPECT_EQ(o.m_crBackground, 0x00123456u);
}

TEST_F(EmbeddedProjectReaderTest, PictureOf4000PixelsIsReadAndOf4001Refused)
{
    std::string wide = ReadFileBytes(BinPath("player_fixtures/wide.bin"));
    ASSERT_GT(wide.size(), kBase);
    ASSERT_TRUE(Load(wide));
    ExpectPictureMatches(Doc().m_Images[0].m_pPicture, 9, fixture::WidePictureWidth, 1);

    // The second load gets a fresh player, so no picture of the first can be counted. The messages
    // are not reset, so the single format error also shows that the first load raised none.
    delete app;
    app = new CPlayerApp;
    // The wide stream has one sequence without dots: its 68 bytes and the four-byte image count
    // lie between the header and the table. The value found is already a position in the file, so
    // kBase is not added again.
    size_t record = (size_t)IntAt(wide, kBase + fixture::HeaderSize + 68 + 4);
    // Confirms that the width is at this offset, behind the 260-byte name, before it is
    // overwritten.
    ASSERT_EQ(IntAt(wide, record + 260), fixture::WidePictureWidth);
    PutInt(wide, record + 260, 4001);
    EXPECT_FALSE(Load(wide));
    EXPECT_EQ(FormatErrors(), 1);
    EXPECT_EQ(Doc().m_nImages, 0);
}

// Every stream whose values break the project's limits is refused with the format error,
// leaving nothing behind that the exit would trip over.
TEST_F(EmbeddedProjectReaderTest, DamagedStreamsAreRefusedWithTheFormatError)
{
    const size_t seq0 = kBase + SequenceRecordPos(0);
    const size_t count = kBase + ImageCountPos();
    const size_t table = kBase + ImageTablePos();
    const size_t overlay = kBase + fixture::OverlayPos;
    // Start of picture j's record, read from the string being damaged. Entries are 8 bytes wide
    // with the start first.
    auto record = [&](const std::string& s, int j) { return (size_t)IntAt(s, table + 8 * j); };
    struct Damage
    {
        const char* what;
        std::function<void(std::string&)> patch;
    };
    // Each entry breaks one rule and leaves the rest of the stream intact. In a sequence record
    // the type takes 4 bytes and the two portions 16 each, which puts the frame count at 36; the
    // start and end images are at 56 and 60, the dot count at 64. In a picture record the width is
    // at 260 and the height at 264.
    const Damage damages[] = {
        {"signature", [&](std::string& s) { s[kBase + 3] = 'X'; }},
        {"version 81", [&](std::string& s) { PutInt(s, kBase + fixture::VersionPos, 81); }},
        {"no sequences", [&](std::string& s) { PutInt(s, kBase + fixture::SequenceCountPos, 0); }},
        {"52 sequences", [&](std::string& s) { PutInt(s, kBase + fixture::SequenceCountPos, 52); }},
        {"current sequence = count", [&](std::string& s) { PutInt(s, kBase + fixture::CurrentSequencePos, 3); }},
        {"current sequence -1", [&](std::string& s) { PutInt(s, kBase + fixture::CurrentSequencePos, -1); }},
        {"animation width 0", [&](std::string& s) { PutInt(s, kBase + fixture::WidthPos, 0); }},
        {"animation height -5", [&](std::string& s) { PutInt(s, kBase + fixture::WidthPos + 4, -5); }},
        {"sequence type 3", [&](std::string& s) { PutInt(s, seq0, 3); }},
        {"no frames", [&](std::string& s) { PutInt(s, seq0 + 36, 0); }},
        {"1000 dots", [&](std::string& s) { PutInt(s, seq0 + 64, 1000); }},
        {"negative dots", [&](std::string& s) { PutInt(s, seq0 + 64, -1); }},
        {"start image = count", [&](std::string& s) { PutInt(s, seq0 + 56, 3); }},
        {"end image -2", [&](std::string& s) { PutInt(s, seq0 + 60, -2); }},
        {"foreground slot 5", [&](std::string& s) { PutInt(s, overlay + offsetof(OverlaySettings, m_nForegroundImage), 5); }},
        {"mask slot 3", [&](std::string& s) { PutInt(s, overlay + offsetof(OverlaySettings, m_nMaskImage), 3); }},
        {"51 images", [&](std::string& s) { PutInt(s, count, 51); }},
        {"negative image count", [&](std::string& s) { PutInt(s, count, -1); }},
        {"name without end", [&](std::string& s) { memset(&s[record(s, 0)], 'A', 260); }},
        {"picture width 0", [&](std::string& s) { PutInt(s, record(s, 1) + 260, 0); }},
        {"picture height 4001", [&](std::string& s) { PutInt(s, record(s, 2) + 264, 4001); }},
        {"PNG of another size", [&](std::string& s) { PutInt(s, record(s, 0) + 260, 34); }},
        {"record beyond the file", [&](std::string& s) { PutInt(s, table + 16, (int)s.size() + 100); }},
        {"record at an unreachable position", [&](std::string& s) { PutInt(s, table + 8, (int)0xFFFFFFF0u); }},
        {"cut inside a sequence", [&](std::string& s) { s.resize(seq0 + 80); }},
        {"cut inside the table", [&](std::string& s) { s.resize(table + 5); }},
        {"cut inside the last picture", [&](std::string& s) { s.resize(s.size() - 30); }},
    };
    for (const Damage& d : damages)
    {
        // A new copy for every case, so damages do not add up.
        std::string s = roundTrip;
        d.patch(s);
        // The old player goes before the reset, so anything reported while it is destroyed is not
        // counted against the next case.
        delete app;
        seam.Reset();
        app = new CPlayerApp;
        EXPECT_FALSE(Load(s)) << d.what;
        EXPECT_EQ(FormatErrors(), 1) << d.what;
        EXPECT_EQ(Messages(), 1) << d.what;
        // What was read stays within the table and the slots, so the exit frees it.
        EXPECT_GE(Doc().m_nImages, 0);
        EXPECT_LE(Doc().m_nImages, MaxImages);
        // Freeing has to work on whatever a refused load left behind and must bring the count back
        // to zero.
        app->FreeProject();
        EXPECT_EQ(Doc().m_nImages, 0);
    }
}

// A valid project that needs more memory than there is: whichever picture runs out, the
// player refuses it with the format error, keeps no reference to a picture it did not read
// and frees every picture it did.
TEST_F(EmbeddedProjectReaderTest, MemoryRunningOutDuringTheLoadGivesTheFormatErrorAndLeaksNothing)
{
    using testsupport::RefusePixelAllocation;
    // One case refuses the second section, which needs a project with at least two pictures.
    ASSERT_GE(fixture::RoundTripImageCount, 2);
    struct Case
    {
        int kind;
        // Counts from 1. Refusing the nth allocation leaves nth - 1 pictures loaded: with nth = 2
        // only entry 0 holds one.
        int nth;
    };
    const Case cases[] = {{PixelAllocationSection, 1}, {PixelAllocationSection, 2},
                          {PixelAllocationPngRow, 1}, {PixelAllocationPngRow, fixture::RoundTripImageCount}};
    for (const Case& c : cases)
    {
        delete app;
        seam.Reset();
        app = new CPlayerApp;
        const int live = CDibSection::LiveSections();
        {
            // The inner block ends this object's lifetime right after the load, before the checks
            // and the freeing run.
            RefusePixelAllocation refuse(c.kind, c.nth);
            EXPECT_FALSE(Load(roundTrip)) << c.kind << "/" << c.nth;
        }
        EXPECT_EQ(FormatErrors(), 1);
        EXPECT_EQ(Messages(), 1);
        EXPECT_EQ(Doc().m_nImages, c.nth - 1);
        for (int j = 0; j < MaxImages; ++j)
            EXPECT_EQ(Doc().m_Images[j].m_pPicture != nullptr, j < c.nth - 1) << "entry " << j;
        // No sequence may point at a picture that was not read. With nth = 1 the image count is 0,
        // so only negative image numbers pass.
        for (int i = 0; i < Doc().m_nSequences; ++i)
        {
            EXPECT_LT(Doc().m_pSequences[i]->m_nStartImage, Doc().m_nImages);
            EXPECT_LT(Doc().m_pSequences[i]->m_nEndImage, Doc().m_nImages);
        }
        // Each picture that was read keeps one section alive, and the one that failed keeps none.
        EXPECT_EQ(CDibSection::LiveSections(), live + c.nth - 1);
        app->FreeProject();
        EXPECT_EQ(CDibSection::LiveSections(), live);
    }
}

namespace
{
// The image table's position in a stream that starts at streamStart: behind its one sequence.
size_t StreamTablePos(const std::string& bytes, size_t streamStart)
{
    const size_t seq0 = streamStart + fixture::HeaderSize;
    // A sequence record is 68 bytes plus 16 per dot, and the four-byte image count follows it.
    // With 2 dots the table starts 68 + 32 + 4 = 104 bytes behind seq0. This holds only for a
    // stream with a single sequence.
    return seq0 + 68 + 16 * (size_t)IntAt(bytes, seq0 + 64) + 4;
}

// The stream of fifty table entries naming one 4000 x 4000 picture record, behind the player.
struct SharedRecordStream
{
    std::string bytes;
    size_t table = 0;
    unsigned record = 0;

    SharedRecordStream()
    {
        // The zero bytes fill the player's length, because the positions in the fixture's table
        // count from the start of the whole file.
        bytes = std::string(kBase, '\0')
                + testsupport::SourceFileBytes(
                    "tests/player/fixtures/03_player_stream_50_entries_one_4000x4000_record.bin");
        // A fixture of another length leaves table and record at 0 instead of reading at wrong
        // positions. Tests therefore assert the size before they use either.
        if (bytes.size() != kBase + 47998)
            return;
        table = StreamTablePos(bytes, kBase);
        record = (unsigned)IntAt(bytes, table);
    }
};
} // namespace

// Fifty table entries naming one 4000 x 4000 record were fifty pictures of 48 MB each: the
// table is refused before any picture is made.
TEST_F(EmbeddedProjectReaderTest, TableEntriesNamingOneRecordAreRefusedAtOnce)
{
    SharedRecordStream shared;
    ASSERT_EQ(shared.bytes.size(), kBase + 47998);
    ASSERT_EQ(IntAt(shared.bytes, kBase + fixture::SequenceCountPos), 1);
    // These checks prove the fixture's shape: the count in front of the table is 50, the record
    // follows directly behind 50 * 8 = 400 bytes of entries, and the last entry names the same
    // record as the first.
    ASSERT_EQ(IntAt(shared.bytes, shared.table - 4), 50);
    ASSERT_EQ(shared.record, shared.table + 50 * 8);
    ASSERT_EQ((unsigned)IntAt(shared.bytes, shared.table + 8 * 49), shared.record);

    ExpectRefusedBeforeAnyPicture(shared.bytes);
}

// Fifty separate records of 4000 x 4000 pictures need more memory than a 32-bit program can
// address: refused with the format error before the first picture is made.
TEST_F(EmbeddedProjectReaderTest, PicturesBeyondTheAddressSpaceAreRefusedAtOnce)
{
    SharedRecordStream shared;
    ASSERT_EQ(shared.bytes.size(), kBase + 47998);
    // The single record runs to the end of the fixture, so its size is what remains from its
    // start.
    const unsigned recordSize = (unsigned)shared.bytes.size() - shared.record;
    std::string separate = shared.bytes;
    for (int j = 1; j < 50; ++j)
        separate += shared.bytes.substr(shared.record);
    for (int j = 0; j < 50; ++j)
    {
        // Entry j covers copy j, and its end is the start of copy j + 1. The ranges touch without
        // overlapping, so this table cannot be refused for sharing a record.
        PutInt(separate, shared.table + 8 * j, (int)(shared.record + j * recordSize));
        PutInt(separate, shared.table + 8 * j + 4, (int)(shared.record + (j + 1) * recordSize));
    }
    ExpectRefusedBeforeAnyPicture(separate);
}

// 33 separate 4000 x 4000 records took 1.5 GB beside what the 32-bit player needs for itself:
// refused with the format error before the first picture is made.
TEST_F(EmbeddedProjectReaderTest, ProjectsBeyondTheAddressSpaceAreRefusedBeforeAnyPicture)
{
    // The fixture holds the head, the table and the first record; the other 32 repeat it.
    std::string bytes = std::string(kBase, '\0')
                        + testsupport::SourceFileBytes(
                            "tests/player/fixtures/17_player_stream_33_pictures_4000x4000_first_record.bin");
    const size_t table = StreamTablePos(bytes, kBase);
    ASSERT_EQ(IntAt(bytes, table - 4), 33);
    const std::string record = bytes.substr((size_t)IntAt(bytes, table));
    for (int j = 1; j < 33; ++j)
        bytes += record;
    // The table is used as stored, so the repeated records must fill the file to the exact length
    // it was written for.
    ASSERT_EQ(bytes.size(), kBase + 1551862);

    ExpectRefusedBeforeAnyPicture(bytes);
}

// Table entries spanning only each record's 268-byte head: the PNG behind it is not read.
TEST_F(EmbeddedProjectReaderTest, PicturesAreReadOnlyFromTheirRecordsBytes)
{
    // The editor's fixture, behind the player: every record position moves with it.
    std::string bytes = std::string(kBase, '\0')
                        + testsupport::SourceFileBytes("tests/editor/app/fixtures/18_project_png_outside_its_record.vqf");
    ASSERT_EQ(bytes.size(), kBase + 1286);
    const size_t table = StreamTablePos(bytes, kBase);
    ASSERT_EQ(IntAt(bytes, table - 4), 2);
    // Two entries of two integers each. The fixture's positions count from its own start and grow
    // by the bytes put in front of it.
    for (int k = 0; k < 4; ++k)
        PutInt(bytes, table + 4 * k, IntAt(bytes, table + 4 * k) + (int)kBase);

    const int live = CDibSection::LiveSections();
    EXPECT_FALSE(Load(bytes));
    EXPECT_EQ(FormatErrors(), 1);
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(CDibSection::LiveSections(), live);
    // The same player is used for the second load, so what the refused one left is freed first.
    app->FreeProject();

    // Records that end where their datastreams end are read.
    for (int j = 0; j < 2; ++j)
    {
        const size_t start = (size_t)IntAt(bytes, table + 8 * j);
        // A PNG ends with its IEND chunk: the four-byte type found here and a four-byte checksum,
        // hence 8 bytes past the match. The search begins at the record's start, so each entry
        // finds the end of its own picture.
        PutInt(bytes, table + 8 * j + 4, (int)(bytes.find("IEND", start) + 8));
    }
    EXPECT_TRUE(Load(bytes));
    // Still the one message from the refused load, so the second load raised none.
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(Doc().m_nImages, 2);
}
