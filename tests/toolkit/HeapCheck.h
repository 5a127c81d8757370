#pragma once
// Whether every heap of the process is whole. A system reader that is
// fooled into writing past its buffers may leave the test itself running;
// the heaps tell.
#include <windows.h>

namespace heapcheck
{

inline bool ProcessHeapsValid()
{
    HANDLE heaps[256];
    DWORD nHeaps = ::GetProcessHeaps(256, heaps);
    if (nHeaps == 0 || nHeaps > 256)
        return false;
    for (DWORD i = 0; i < nHeaps; i++)
    {
        if (!::HeapValidate(heaps[i], 0, NULL))
            return false;
    }
    return true;
}

}  // namespace heapcheck
