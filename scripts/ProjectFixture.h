#pragma once
// The projects that the sample tool writes for the player's tests through the editor's
// project writer, described once so that the writing tool and the reading tests agree
// on every field and every pixel.
#include "engine/OverlaySettings.h"

#include <string.h>

namespace fixture
{
const long PlayerLength = 495616;   // bytes in front of every stream
const int HeaderSize = 526;         // signature .. sequence count
const int SequenceCountPos = 522;
const int WidthPos = 514;
const int VersionPos = 26;
const int OverlayPos = 70;
const int CurrentSequencePos = 66;

struct FixtureSequence
{
    int type;
    float startPortion[4];
    float endPortion[4];
    int frames;
    int holdStart;
    int holdEnd;
    int holdMiddle;
    int playAndReturn;
    int startImage;
    int endImage;
    int dots;
};

struct FixtureImage
{
    int width;
    int height;
    const char* name;
};

// The round-trip project: every kind of sequence, odd picture widths, an empty name.
const FixtureSequence RoundTripSequences[] = {
    {0, {0, 0, 1, 1}, {0.1f, 0.2f, 0.9f, 0.8f}, 12, 1, 2, 3, 0, 0, 1, 5},
    {1, {0, 0, 1, 1}, {0, 0, 1, 1}, 7, 0, 0, 0, 1, 1, 2, 3},
    {2, {0.2f, 0.2f, 0.6f, 0.6f}, {0, 0, 1, 1}, 20, 4, 0, 5, 0, 2, 2, 0},
};
const int RoundTripSequenceCount = sizeof(RoundTripSequences) / sizeof(RoundTripSequences[0]);
const FixtureImage RoundTripImages[] = {
    {33, 17, "first.png"},
    {1, 1, ""},
    {64, 40, "C:\\pictures\\a name with spaces.bmp"},
};
const int RoundTripImageCount = sizeof(RoundTripImages) / sizeof(RoundTripImages[0]);
const int RoundTripFramesPerSec = 17;
const int RoundTripReturn = 0;
const int RoundTripLoop = 1;
const int RoundTripOverlayShown = 1;
const int RoundTripPlayAll = 0;
const int RoundTripCurrent = 1;
const int RoundTripWidth = 200;
const int RoundTripHeight = 150;

inline void FillRoundTripOverlay(OverlaySettings& o)
{
    o.SetDefaults();
    o.m_bFrameEnabled = 1;
    o.m_nFrameShape = 1;
    o.m_crFrame = 0x00336699;
    o.m_bBackground = 1;
    o.m_bBackgroundImage = 1;
    o.m_nBackgroundImage = 2;
    o.m_crBackground = 0x00123456;
    o.m_nBackgroundTransparency = 40;
    o.m_bText = 1;
    strcpy(o.m_szText, "Hello, player");
    o.m_crText = 0x0000FFFF;
    o.m_ptText.x = 0.25f;
    o.m_ptText.y = 0.75f;
    o.m_nFrameTexture = 0;
}

// Dot k of sequence s, start (end = false) or end set; inside 0..1, all distinct.
inline void Dot(int s, int k, bool end, float* x, float* y)
{
    *x = 0.1f + 0.8f * (float)((k * 37 + s * 11 + (end ? 5 : 0)) % 97) / 97.0f;
    *y = 0.1f + 0.8f * (float)((k * 53 + s * 7 + (end ? 3 : 0)) % 89) / 89.0f;
}

// Channel c (0 blue, 1 green, 2 red) of picture i at (x, y), y from the top.
inline unsigned char Pixel(int i, int x, int y, int c)
{
    return (unsigned char)((i * 71 + x * 13 + y * 29 + c * 97 + x * y) & 255);
}

// A picture of one row, as wide as the reader accepts.
const int WidePictureWidth = 4000;
} // namespace fixture
