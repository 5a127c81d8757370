// Every way the editor makes a project larger (a picture taken in, the animation size
// set) against the project limit: one step past it is refused with the out-of-memory
// message and changes nothing; the same step with the limit exactly at the project it
// makes is taken, and the project saved then opens again.
//
// The real limit needs some 1.5 GB of pictures, so these steps run on small pictures with
// the application's limit lowered around them; ProjectGrowthTest in the application tests
// holds the check to the real limit and the readers.
#include "editor/ui/CMView.h"
#include "engine/CPicture.h"
#include "engine/ProjectFormat.h"
#include "engine/Sequence.h"
#include "tests/editor/ui/MainFrameFixture.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::pair<int, int>> Sizes;

// What a refused step must leave alone.
struct Snapshot
{
    explicit Snapshot(const CEditorApp& app)
    {
        const MorphDocument& d = app.m_Doc;
        for (int j = 0; j < d.m_nImages; ++j)
            pictures.push_back(d.m_Images[j].m_pPicture);
        for (int i = 0; i < d.m_nSequences; ++i)
            references.insert(references.end(), {d.m_pSequences[i]->m_nStartImage, d.m_pSequences[i]->m_nEndImage});
        for (int k = 0; k < OverlayPictureSlotCount; ++k)
            references.push_back(*d.Overlay().PictureSlot(k));
        values = {d.m_nImages, d.m_nSequences, d.m_nCurrentSequence, d.m_nWidth, d.m_nHeight, d.m_bModified,
                  app.m_nCustomWidth, app.m_nCustomHeight};
    }
    bool operator==(const Snapshot& o) const
    {
        return pictures == o.pictures && references == o.references && values == o.values;
    }
    std::vector<const CPicture*> pictures;
    std::vector<int> references;
    std::vector<int> values;
};

// The project's picture sizes in table order.
Sizes PictureSizes(const MorphDocument& d)
{
    Sizes sizes;
    for (int j = 0; j < d.m_nImages; ++j)
        sizes.push_back({d.m_Images[j].m_pPicture->m_nWidth, d.m_Images[j].m_pPicture->m_nHeight});
    return sizes;
}

unsigned long long Weight(const Sizes& sizes, int width, int height)
{
    int table[MaxImages][2];
    for (size_t j = 0; j < sizes.size(); ++j)
    {
        table[j][0] = sizes[j].first;
        table[j][1] = sizes[j].second;
    }
    return ProjectFormat::ProjectBytes(table, (int)sizes.size(), width, height);
}

BOOL AnswerOpenDialog(UiCommonDialogKind kind, void* record, void* context)
{
    const std::string& answer = *static_cast<const std::string*>(context);
    if (kind != UiFileOpen || answer.empty())
        return FALSE;
    OPENFILENAMEA& ofn = *static_cast<OPENFILENAMEA*>(record);
    snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", answer.c_str());
    return TRUE;
}

// The custom size dialog as the user ends it with OK after typing 300 x 200.
INT_PTR TypeCustomSize(CDialog*, UiModalRunner, void*)
{
    GetEditorApp()->m_nCustomWidth = 300;
    GetEditorApp()->m_nCustomHeight = 200;
    return IDOK;
}

class ProjectLimitTest : public uitest::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        seam.m_pContext = &openAnswer;
        seam.m_pfnCommonDialog = &AnswerOpenDialog;
        picture = WriteImage("picture.png", 300, 200);
    }

    // A morph of a 40 x 30 start picture into a 60 x 50 end picture at 16 x 12, and a
    // second sequence that continues from the end picture; the first is current.
    void BuildProject()
    {
        Doc().m_bModified = 0;   // no question to save
        frame->NewProject();
        ASSERT_EQ(AddPatternImage(40, 30, 1), 0);
        ASSERT_EQ(AddPatternImage(60, 50, 2), 1);
        Sequence* seq = Doc().GetCurrentSequence();
        seq->m_nStartImage = 0;
        seq->m_nEndImage = 1;
        app->AddSequence(SequenceMorphing, false);
        Doc().m_nCurrentSequence = 0;
        Doc().m_nWidth = 16;
        Doc().m_nHeight = 12;
        app->m_nCustomWidth = 200;
        app->m_nCustomHeight = 150;
        app->m_bImportToStart = 1;
        Doc().m_bModified = 0;
    }

    // The animation size Fit to Preview gives the project as built.
    std::pair<int, int> FittedSize()
    {
        int width = 0, height = 0;
        EXPECT_TRUE(frame->FitToPreviewSize(&width, &height));
        return {width, height};
    }

    std::string openAnswer;
    std::string picture;
};

struct GrowthStep
{
    const char* path;
    std::function<void()> prepare;   // beside the project as built
    std::function<void()> step;
    Sizes pictures;                                    // the project the step makes
    std::pair<int, int> size;                          // (0, 0): fitted to the preview
};
} // namespace

TEST_F(ProjectLimitTest, EachWayAProjectGrowsIsRefusedPastTheLimitAndTakenAtIt)
{
    auto command = [this](UINT id) { return [this, id] { frame->SendMessage(WM_COMMAND, id, 0); }; };
    auto pick = [this] { openAnswer = picture; };
    auto nothing = [] {};
    auto drop = [this] { frame->OpenFile(picture.c_str()); };
    const Sizes both = {{40, 30}, {60, 50}};
    const GrowthStep steps[] = {
        {"Size > Same as Start Image", nothing, command(32790), both, {40, 30}},
        {"Size > Same as End Image", nothing, command(32791), both, {60, 50}},
        {"Size > Average of Start and End", nothing, command(32794), both, {50, 40}},
        {"Size > 720 x 480", nothing, command(33025), both, {720, 480}},
        {"Size > Fit to Preview", nothing, command(33229), both, {0, 0}},
        {"Size > Custom Size", nothing, command(32792), both, {200, 150}},
        {"Size > Change Custom Size", [this] { seam.m_pfnModal = &TypeCustomSize; }, command(32801), both,
         {300, 200}},
        // The start picture the import replaces is used by nothing else: it leaves.
        {"File > Import Start Image", pick, command(33141), {{60, 50}, {300, 200}}, {0, 0}},
        // The end picture goes on in the second sequence: it stays.
        {"File > Import End Image", pick, command(33144), {{40, 30}, {60, 50}, {300, 200}}, {16, 12}},
        {"picture dropped on the start pane", nothing, drop, {{60, 50}, {300, 200}}, {300, 200}},
        {"picture dropped on the end pane", [this] { app->m_bImportToStart = 0; }, drop,
         {{40, 30}, {60, 50}, {300, 200}}, {16, 12}},
        // A new sequence takes in the previous end picture by reference: the project does not
        // grow, so the step is taken at the limit whatever it is.
        {"Sequences > Add New", nothing, command(32886), both, {16, 12}},
        {"Sequences > Insert New", nothing, command(33253), both, {16, 12}},
    };
    int refused = 0;
    for (const GrowthStep& s : steps)
    {
        SCOPED_TRACE(s.path);
        for (int atLimit = 0; atLimit <= 1; ++atLimit)
        {
            BuildProject();
            seam.m_pfnModal = nullptr;
            openAnswer.clear();
            s.prepare();
            const std::pair<int, int> size = s.size.first ? s.size : FittedSize();
            const unsigned long long before = Weight(PictureSizes(Doc()), Doc().m_nWidth, Doc().m_nHeight);
            const unsigned long long after = Weight(s.pictures, size.first, size.second);
            const bool grows = after > before;
            // One byte short of the project the step makes, or exactly it.
            app->m_nProjectLimit = atLimit ? after : after - 1;
            const Snapshot kept(*app);
            const int messages = MessageCount();
            s.step();
            if (!atLimit && grows)
            {
                EXPECT_EQ(MessageCount(), messages + 1);
                EXPECT_EQ(LastMessage(), "m7/m6");
                EXPECT_TRUE(Snapshot(*app) == kept) << "the refused step changed the project";
                ++refused;
                continue;
            }
            EXPECT_EQ(MessageCount(), messages) << LastMessage();
            EXPECT_EQ(PictureSizes(Doc()), s.pictures);
            EXPECT_EQ(Doc().m_nWidth, size.first);
            EXPECT_EQ(Doc().m_nHeight, size.second);
            EXPECT_EQ(Weight(PictureSizes(Doc()), Doc().m_nWidth, Doc().m_nHeight), after);

            // What the editor holds it saves, and what it saved opens again.
            app->m_nProjectLimit = ProjectFormat::MaxProjectBytes;
            const std::string path = PathIn("grown.vqf");
            ASSERT_TRUE(app->m_ProjectFile.SaveProject(path.c_str()));
            ASSERT_TRUE(app->m_ProjectFile.ReadProject(path.c_str())) << LastMessage();
            EXPECT_EQ(PictureSizes(Doc()), s.pictures);
            EXPECT_EQ(Doc().m_nWidth, size.first);
        }
    }
    // Every step but the two new sequences grows the project.
    EXPECT_EQ(refused, 11);
}

// A size the project cannot take is not kept as the custom size either.
TEST_F(ProjectLimitTest, ARefusedCustomSizeIsNotKept)
{
    BuildProject();
    seam.m_pfnModal = &TypeCustomSize;
    app->m_nProjectLimit = Weight(PictureSizes(Doc()), 300, 200) - 1;
    frame->SendMessage(WM_COMMAND, 32801, 0);
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(app->m_nCustomWidth, 200);
    EXPECT_EQ(app->m_nCustomHeight, 150);
    EXPECT_EQ(Doc().m_nWidth, 16);
}

// A project already past the limit (a limit lowered under it) may still be made smaller.
TEST_F(ProjectLimitTest, AProjectPastTheLimitCanStillShrink)
{
    BuildProject();
    Doc().m_nWidth = 720;
    Doc().m_nHeight = 480;
    app->m_nProjectLimit = 1;
    frame->SendMessage(WM_COMMAND, 33031, 0);   // 160 x 120
    EXPECT_EQ(MessageCount(), 0) << LastMessage();
    EXPECT_EQ(Doc().m_nWidth, 160);
    frame->SendMessage(WM_COMMAND, 33030, 0);   // 320 x 240
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(Doc().m_nWidth, 160);
}
