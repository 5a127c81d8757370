/*
 * Stores ascending value lists and finds a value's index by linear search.
 */
#include "editor/ui/ComboTables.h"

// The order matters: ToolBarCombo fills its boxes in this order and uses ItemOf's index as the
// item number.
const int ComboTables::s_Frames[FrameCount] = {3,   5,   7,   10,  15,  20,  25,  30,  40,  50,  75,
                                               100, 150, 200, 250, 300, 350, 400, 450, 500, 750, 1000};
const int ComboTables::s_Holds[HoldCount] = {0, 1, 2, 3, 5, 10, 15, 20, 25, 30, 40, 50};
const int ComboTables::s_Rates[RateCount] = {5, 8, 10, 12, 15, 20, 25, 30, 40, 50};

int ComboTables::ItemOf(const int* values, int count, int value)
{
    for (int i = 0; i < count; ++i)
    {
        if (values[i] == value)
            return i;
    }
    return -1;
}
