// Start-up's pure rules: the placement clamp and the version text.
#include "editor/app/CEditorApp.h"

#include <gtest/gtest.h>

namespace
{
struct PlacementCase
{
    int left, top, width, height;
    int screenWidth, screenHeight;
    int expLeft, expTop, expWidth, expHeight;
};

TEST(StartupTest, StoredPlacementIsKeptOnScreen)
{
    const PlacementCase cases[] = {
        {100, 100, 800, 600, 1024, 768, 100, 100, 800, 600},    // defaults untouched
        {5000, 100, 800, 600, 1024, 768, 100, 100, 800, 600},   // off to the right
        {-50, -1, 5, 3, 1024, 768, 100, 100, 800, 600},         // off to the left, too small
        {924, 668, 800, 600, 1024, 768, 924, 668, 800, 600},    // exactly at the limits
        {925, 669, 10, 10, 1024, 768, 100, 100, 10, 10},        // just past them
        {0, 0, 3000, 2000, 1280, 1024, 0, 0, 1280, 1024},       // larger than the screen
    };
    for (const PlacementCase& c : cases)
    {
        int left = c.left, top = c.top, width = c.width, height = c.height;
        CEditorApp::ClampPlacement(&left, &top, &width, &height, c.screenWidth, c.screenHeight);
        EXPECT_EQ(left, c.expLeft) << c.left;
        EXPECT_EQ(top, c.expTop) << c.top;
        EXPECT_EQ(width, c.expWidth) << c.width;
        EXPECT_EQ(height, c.expHeight) << c.height;
    }
}

TEST(StartupTest, VersionTextHasTheAskedParts)
{
    char text[32];
    CEditorApp::FormatVersionText(text, sizeof(text), true, 3, 7, 6, 0, 0);
    EXPECT_STREQ(text, "7.6.0.");
    CEditorApp::FormatVersionText(text, sizeof(text), true, 2, 7, 6, 0, 0);
    EXPECT_STREQ(text, "7.6.");
    CEditorApp::FormatVersionText(text, sizeof(text), true, 1, 7, 6, 0, 0);
    EXPECT_STREQ(text, "7");
    CEditorApp::FormatVersionText(text, sizeof(text), false, 3, 7, 6, 0, 12);
    EXPECT_STREQ(text, "12");
    CEditorApp::FormatVersionText(text, 4, true, 3, 700, 6, 0, 0);
    EXPECT_STREQ(text, "700");
}
} // namespace
