// The overlay pages' pictures against the project limit: a picture that would take the
// project past it is refused with the out-of-memory message before it is made, and the
// page keeps the picture it had; at the limit it is taken. The limit is lowered so that a
// few small pictures reach it.
#include "tests/editor/toolbox/OverlayDialogSupport.h"

#include "engine/ProjectFormat.h"

#include <gtest/gtest.h>

namespace
{
using overlaytest::OverlayFixture;

class OverlayPictureLimitTest : public OverlayFixture
{
};

TEST_F(OverlayPictureLimitTest, AnOverlayPictureIsWeighedBeforeItIsMade)
{
    // The page keeps the picture it replaces until OK, so the project holds both.
    const int kOpenForeground = 1052;
    const int sides[3][2] = {{160, 120}, {160, 120}, {300, 200}};
    const unsigned long long after = ProjectFormat::ProjectBytes(sides, 3, 160, 120);
    for (int atLimit = 0; atLimit <= 1; ++atLimit)
    {
        BuildProject(160, 120);
        m_openAnswer = WriteImage("overlay.png", 300, 200);
        app->m_nProjectLimit = atLimit ? after : after - 1;
        const int messages = MessageCount();
        int slot = -9;
        Run([&](CDlgOverlay& d) {
            Click(d.m_pForegroundPage, kOpenForeground);
            slot = Doc().Overlay().m_nForegroundImage;
            Click(&d, IDOK);
        });
        if (!atLimit)
        {
            EXPECT_EQ(MessageCount(), messages + 1);
            EXPECT_EQ(LastMessage(), "m7/m6");
            EXPECT_EQ(slot, -1);
            EXPECT_EQ(Doc().m_nImages, 2);
            continue;
        }
        EXPECT_EQ(MessageCount(), messages) << LastMessage();
        EXPECT_EQ(slot, 2);
        ASSERT_EQ(Doc().m_nImages, 3);
        app->m_nProjectLimit = ProjectFormat::MaxProjectBytes;
        const std::string path = PathIn("overlay.vqf");
        ASSERT_TRUE(app->m_ProjectFile.SaveProject(path.c_str()));
        ASSERT_TRUE(app->m_ProjectFile.ReadProject(path.c_str())) << LastMessage();
        EXPECT_EQ(Doc().Overlay().m_nForegroundImage, 2);
        EXPECT_EQ(Doc().m_Images[2].m_pPicture->m_nWidth, 300);
    }
}
} // namespace
