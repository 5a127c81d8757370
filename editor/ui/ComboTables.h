#pragma once
// The value lists of the five toolbar combo boxes and the item that shows a
// document value.

class ComboTables
{
public:
    enum { FrameCount = 22, HoldCount = 12, RateCount = 10 };

    static const int s_Frames[FrameCount];
    static const int s_Holds[HoldCount];
    static const int s_Rates[RateCount];

    // The item holding exactly the value; -1 when the list has no such entry (a box
    // never shows a neighbouring value for the document's own).
    static int ItemOf(const int* values, int count, int value);
};
