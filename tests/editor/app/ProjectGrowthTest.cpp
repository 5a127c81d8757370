// The editor's own changes held to the project limit the readers apply, at its real value:
// the animation size is the one cheap way to bring a project to within a few kilobytes of
// 1.5 GB, since nothing here renders it.
#include "AppTestSupport.h"

#include "editor/app/ProjectFile.h"
#include "engine/ProjectFormat.h"
#include "imaging/CWorkBitmap.h"
#include "tests/support/PixelAllocationFailure.h"

using namespace apptest;

namespace
{
// One 1 x 1 picture (a 64 KiB section, and five more for the toolbox) at 7990 x 3956: 135,072
// bytes below the limit. One more row of the animation, or a second picture larger than a
// section, passes it.
const int kWidth = 7990;
const int kHeight = 3956;

class ProjectGrowthTest : public AppFixture
{
protected:
    void BuildNearTheLimit()
    {
        app->ResetDocument(SequenceMorphing);
        ASSERT_EQ(AddPatternImage(1, 1, 1), 0);
        Doc().GetCurrentSequence()->m_nStartImage = 0;
        Doc().m_nWidth = kWidth;
        Doc().m_nHeight = kHeight;
    }

    bool SaveAndReopen(const char* name)
    {
        const std::string path = PathIn(name);
        return app->m_ProjectFile.SaveProject(path.c_str()) && app->m_ProjectFile.ReadProject(path.c_str());
    }
};
} // namespace

TEST_F(ProjectGrowthTest, TheEditorsCheckAndTheReadersDrawTheSameLine)
{
    BuildNearTheLimit();
    ASSERT_EQ(app->m_nProjectLimit, ProjectFormat::MaxProjectBytes);
    const unsigned long long slack =
        ProjectFormat::MaxProjectBytes - ProjectFormat::ProjectBytesAfter(Doc(), ProjectFormat::NoChange(Doc()));
    ASSERT_EQ(slack, 135072u);

    EXPECT_TRUE(app->AnimationSizeFits(kWidth, kHeight));
    EXPECT_EQ(MessageCount(), 0);
    EXPECT_FALSE(app->AnimationSizeFits(kWidth, kHeight + 1));
    EXPECT_EQ(MessageCount(), 1);
    EXPECT_EQ(LastMessage(), "m7/m6");

    // Just under the limit it saves and opens again; the row the check refused, the reader
    // refuses too.
    ASSERT_TRUE(SaveAndReopen("under.vqf")) << LastMessage();
    EXPECT_EQ(Doc().m_nHeight, kHeight);
    Doc().m_nHeight = kHeight + 1;
    EXPECT_FALSE(SaveAndReopen("over.vqf"));
    EXPECT_EQ(LastMessage(), "m7/m6");
}

// A picture import at the real limit: one that fits in the slack is taken, a larger one
// is refused before its picture is made, and its decoded copy is given back.
TEST_F(ProjectGrowthTest, AnImportIsWeighedBeforeItsPictureIsMade)
{
    BuildNearTheLimit();
    const std::string small = WriteImage("small.png", 2, 2);
    const std::string large = WriteImage("large.png", 300, 200);   // a 192 KiB section
    const int live = CDibSection::LiveSections();
    int index = -1;
    EXPECT_FALSE(app->ImportImageFile(large.c_str(), &index));
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nImages, 1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(CDibSection::LiveSections(), live);
    EXPECT_FALSE(app->m_pWorkBitmap->IsAllocated());

    const int messages = MessageCount();
    ASSERT_TRUE(app->ImportImageFile(small.c_str(), &index));
    EXPECT_EQ(MessageCount(), messages);
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(SaveAndReopen("imported.vqf")) << LastMessage();
    EXPECT_EQ(Doc().m_nImages, 2);
}

// A sequence's picture import weighs the project as it will be: without the picture it
// replaces when nothing else shows that one, with it when something does, and at the size
// the import brings.
TEST_F(ProjectGrowthTest, ASequenceImportCountsWhatItReplacesAndTheSizeItBrings)
{
    app->ResetDocument(SequenceMorphing);
    ASSERT_EQ(AddPatternImage(300, 200, 1), 0);
    Sequence* seq = Doc().GetCurrentSequence();
    seq->m_nStartImage = 0;
    seq->m_nEndImage = 0;
    Doc().m_nWidth = 16;
    Doc().m_nHeight = 12;
    const std::string path = WriteImage("same.png", 300, 200);
    int sizes[2][2] = {{300, 200}, {300, 200}};
    const unsigned long long both = ProjectFormat::ProjectBytes(sizes, 2, 16, 12);
    const unsigned long long one = ProjectFormat::ProjectBytes(sizes, 1, 16, 12);

    // The end still shows the start picture: both are held afterwards.
    app->m_nProjectLimit = both - 1;
    EXPECT_FALSE(seq->ImportStartImageFile(path.c_str()));
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nImages, 1);
    app->m_nProjectLimit = both;
    ASSERT_TRUE(seq->ImportStartImageFile(path.c_str()));
    ASSERT_EQ(Doc().m_nImages, 2);

    // Now the start picture is its own: replacing it by one of its size does not grow the
    // project, whatever the limit.
    app->m_nProjectLimit = one;
    const int messages = MessageCount();
    ASSERT_TRUE(seq->ImportStartImageFile(path.c_str()));
    EXPECT_EQ(MessageCount(), messages);
    EXPECT_EQ(Doc().m_nImages, 2);

    // The size it brings is weighed with it.
    app->m_nProjectLimit = ProjectFormat::ProjectBytes(sizes, 2, 300, 200) - 1;
    EXPECT_FALSE(seq->ImportStartImageFile(path.c_str(), PictureAnimationSize));
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nImages, 2);
}
