#pragma once
// Watches the codecs' working memory while an object of this class lives: how much was held
// at once, what is still held, and, when asked, the n-th request (counted from 1) refused as
// if memory had run short.
#include "imaging/WorkMemory.h"

namespace testsupport
{
class WorkMemoryWatch
{
public:
    explicit WorkMemoryWatch(int refuseNth = 0)
    {
        s_refuse = refuseNth;
        s_requests = 0;
        s_held = s_peak = 0;
        WorkMemory::s_pfnWatch = &Watch;
    }
    ~WorkMemoryWatch() { WorkMemory::s_pfnWatch = nullptr; }

    static long long Peak() { return s_peak; }
    static long long Held() { return s_held; }
    // Requests so far, the refused one included.
    static int Requests() { return s_requests; }

private:
    static bool Watch(long long change)
    {
        if (change > 0 && ++s_requests == s_refuse)
            return false;
        s_held += change;
        if (s_held > s_peak)
            s_peak = s_held;
        return true;
    }

    static inline int s_refuse = 0;
    static inline int s_requests = 0;
    static inline long long s_held = 0;
    static inline long long s_peak = 0;

    WorkMemoryWatch(const WorkMemoryWatch&) = delete;
    WorkMemoryWatch& operator=(const WorkMemoryWatch&) = delete;
};
} // namespace testsupport
