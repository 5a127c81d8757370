#pragma once
// Plays out memory running short in the middle of a load: while an object of this class
// lives, the n-th pixel allocation of one kind (counted from 1) is refused and every other
// allocation goes through.
#include "engine/CDibSection.h"

namespace testsupport
{
class RefusePixelAllocation
{
public:
    RefusePixelAllocation(int kind, int nth)
    {
        s_kind = kind;
        s_nth = nth;
        s_seen = 0;
        g_pfnRefusePixelAllocation = &Refuse;
    }
    ~RefusePixelAllocation() { g_pfnRefusePixelAllocation = nullptr; }

    // Allocations of the kind asked for so far, the refused one included.
    static int Seen() { return s_seen; }

private:
    static bool Refuse(int kind)
    {
        return kind == s_kind && ++s_seen == s_nth;
    }

    static inline int s_kind = 0;
    static inline int s_nth = 0;
    static inline int s_seen = 0;

    RefusePixelAllocation(const RefusePixelAllocation&) = delete;
    RefusePixelAllocation& operator=(const RefusePixelAllocation&) = delete;
};
} // namespace testsupport
