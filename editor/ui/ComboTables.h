#pragma once
// The value lists of the five toolbar combo boxes and the rules by which the
// selected item follows the document.

class ComboTables
{
public:
    enum { FrameCount = 22, HoldCount = 12, RateCount = 10 };

    static const int s_Frames[FrameCount];
    static const int s_Holds[HoldCount];
    static const int s_Rates[RateCount];

    // The largest entry not above the value; the first item below the list.
    static int FramesItem(int frames);
    static int RateItem(int framesPerSec);
    static int HoldItem(int hold);

private:
    static int LargestNotAbove(const int* values, int count, int value);
};
