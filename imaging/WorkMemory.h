#pragma once
#include <stddef.h>

// The scratch memory a codec holds beside the picture while it decodes: row buffers and the
// decompressors' own tables. It is taken and given back here so that tests can see how much a
// decode holds at once and play out memory running short at a chosen request; the programs
// install no watcher.
class WorkMemory
{
public:
    // At least bytes bytes of undefined contents; null when there is no memory.
    static void* Allocate(size_t bytes);
    // Gives back a block from Allocate; null is ignored.
    static void Free(void* block);

    // Told of every request (its bytes) before it is served, and of every block given back
    // (its bytes, negated). A request answered false is refused.
    typedef bool (*WatchFn)(long long change);
    static WatchFn s_pfnWatch;
};
