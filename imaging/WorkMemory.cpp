/*
 * Hands out malloc blocks with their size stored in a header before the caller's bytes, so that
 * Free can report to the watcher the same number Allocate announced.
 */
#include "imaging/WorkMemory.h"
#include <stdlib.h>
#include <string.h>

namespace
{
// Each block starts with its size; 16 bytes keep the heap's alignment for the caller.
const size_t kHeader = 16;
}

WorkMemory::WatchFn WorkMemory::s_pfnWatch = nullptr;

void* WorkMemory::Allocate(size_t bytes)
{
    // Near the top of size_t, adding the header would wrap round and malloc would return a tiny
    // block.
    if (bytes > (size_t)-1 - kHeader)
        return nullptr;
    if (s_pfnWatch != nullptr && !s_pfnWatch((long long)bytes))
        return nullptr;
    unsigned char* block = (unsigned char*)malloc(bytes + kHeader);
    if (block == nullptr)
    {
        // The watcher has already counted this request, so it is taken back.
        if (s_pfnWatch != nullptr)
            s_pfnWatch(-(long long)bytes);
        return nullptr;
    }
    memcpy(block, &bytes, sizeof(bytes));
    return block + kHeader;
}

void WorkMemory::Free(void* block)
{
    if (block == nullptr)
        return;
    unsigned char* start = (unsigned char*)block - kHeader;
    size_t bytes;
    memcpy(&bytes, start, sizeof(bytes));
    if (s_pfnWatch != nullptr)
        s_pfnWatch(-(long long)bytes);
    free(start);
}
