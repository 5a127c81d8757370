// What the resize, tuning, filtering and effects pages make of typed texts and stored
// memories, and the texts they show.
#include "editor/toolbox/ToolBoxPageValues.h"
#include "framework/CString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Results are tenths of a degree limited to -3600..3600, with comma and point both accepted. Texts
// such as 1e300 need the limit applied before the conversion to int, which cannot hold such a
// value.
TEST(ToolBoxPageValuesTest, RotationTextInTenthsClampedBothWays)
{
    struct Case
    {
        const char* text;
        int tenths;
    } cases[] = {{"45,5", 455}, {"45.5", 455}, {"12a", 10}, {"0", 0}, {"", 0}, {"-", 0}, {"-12.34", -123},
                 {"360", 3600}, {"99999", 3600}, {"-99999", -3600}, {"1e300", 3600}, {"-1e300", -3600}};
    for (const Case& c : cases)
        EXPECT_EQ(RotationFromText(c.text), c.tenths) << c.text;
}

// Blanks around a number are accepted, but a stray letter or an overflow makes the whole field 0.
// A negative number is returned as it is; IsUsableSide then rejects both, accepting 1 to 4000.
TEST(ToolBoxPageValuesTest, SizeFieldsReadOnlyWholeNumbers)
{
    struct Case
    {
        const char* text;
        int value;
    } cases[] = {{"150", 150}, {" 75 ", 75}, {"", 0}, {"12a", 0}, {"-", 0}, {"-5", -5},
                 {"99999999999", 0}, {"4000", 4000}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseSizeField(c.text), c.value) << c.text;
    EXPECT_EQ(ParseSizeField(nullptr), 0);

    EXPECT_FALSE(IsUsableSide(0));
    EXPECT_TRUE(IsUsableSide(1));
    EXPECT_TRUE(IsUsableSide(4000));
    EXPECT_FALSE(IsUsableSide(4001));
    EXPECT_FALSE(IsUsableSide(-3));
}

TEST(ToolBoxPageValuesTest, KeptAspectSideTruncatesAndStaysInRange)
{
    EXPECT_EQ(KeptAspectSide(150, 200.0 / 400.0), 75);
    EXPECT_EQ(KeptAspectSide(50, 400.0 / 200.0), 100);
    // 149 * 0.75 is 111.75, cut to 111.
    EXPECT_EQ(KeptAspectSide(149, 300.0 / 400.0), 111);
    // The product, 8e12, does not fit an int, so the result is 0, a side IsUsableSide refuses.
    EXPECT_EQ(KeptAspectSide(2000000000, 4000.0), 0);
}

// The second argument is the highest valid index, itself included: 4 of 4 stays, 5 of 4 becomes 0
// rather than 4.
TEST(ToolBoxPageValuesTest, MemoriesOutsideTheirRangeBecomeZero)
{
    EXPECT_EQ(ClampToolBoxMemory(-1, 4), 0);
    EXPECT_EQ(ClampToolBoxMemory(5, 4), 0);
    EXPECT_EQ(ClampToolBoxMemory(4, 4), 4);
    EXPECT_EQ(ClampToolBoxMemory(9, 7), 0);
    EXPECT_EQ(ClampToolBoxMemory(0, 3), 0);
}

TEST(ToolBoxPageValuesTest, Texts)
{
    CString text;
    FormatRotation(&text, 455);
    EXPECT_EQ(std::string(text), "45.5");
    FormatRotation(&text, 0);
    EXPECT_EQ(std::string(text), "0.0");
    FormatPercent(&text, -40);
    EXPECT_EQ(std::string(text), "-40 %");
    FormatSizeInfo(&text, "Original:", 400, 300, "New:", 100, 80);
    EXPECT_EQ(std::string(text), "Original: 400 x 300, New: 100 x 80");
}
} // namespace
