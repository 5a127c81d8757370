#include "imaging/BlockCache.h"
#include <stdlib.h>
#include <string.h>

namespace
{
// Each block starts with its size; 16 bytes keep the heap's alignment for the caller.
const size_t kHeader = 16;

size_t BlockSize(const unsigned char* block)
{
    size_t size;
    memcpy(&size, block, sizeof(size));
    return size;
}

void* FromHeap(size_t bytes, bool zeroed)
{
    return zeroed ? calloc(bytes, 1) : malloc(bytes);
}
}

BlockCache::BlockCache(size_t smallest, int most, size_t mostBytes, SourceFn source)
    : m_nSmallest(smallest),
      m_nMost(most < 0 ? 0 : most > kMostKept ? kMostKept : most),
      m_nMostBytes(mostBytes),
      m_pfnSource(source != nullptr ? source : &FromHeap),
      m_nKept(0),
      m_nKeptBytes(0)
{
}

BlockCache::~BlockCache()
{
    ReleaseKept();
}

BlockCache& BlockCache::Pixels()
{
    // Blocks below 512 KB the heap keeps and reuses on its own. Above that, four blocks:
    // an operation's result, the one it replaces and a filter's work block come and go
    // together. The byte bound is what one turned or grown picture of the toolbox's
    // largest size needs (108 MB for 4000 x 4000 grown 1.5 times); in a 32-bit process the
    // address space beyond that is worth more to the rest of the program than the page
    // faults it saves, while at 64 bits room for two such pictures costs nothing scarce.
    // Never destroyed: pictures held by static objects are freed after any static cache
    // would be, and the system takes the kept blocks back at exit anyway.
    static BlockCache* cache = new BlockCache(512 * 1024, 4, (sizeof(void*) == 4 ? 128 : 256) * (size_t)1024 * 1024);
    return *cache;
}

unsigned char* BlockCache::TakeFitting(size_t bytes)
{
    // The smallest block that holds bytes, and no more than twice that: a small picture
    // must not hold on to a large block the next large one would have used.
    int best = -1;
    for (int i = 0; i < m_nKept; ++i)
    {
        const size_t size = BlockSize(m_Kept[i]);
        if (size >= bytes && size / 2 <= bytes && (best < 0 || size < BlockSize(m_Kept[best])))
            best = i;
    }
    if (best < 0)
        return nullptr;
    unsigned char* block = m_Kept[best];
    m_nKeptBytes -= BlockSize(block);
    memmove(m_Kept + best, m_Kept + best + 1, sizeof(m_Kept[0]) * (size_t)(m_nKept - best - 1));
    --m_nKept;
    return block;
}

void* BlockCache::Allocate(size_t bytes, bool zeroed)
{
    if (bytes > (size_t)-1 - kHeader)
        return nullptr;
    const size_t size = bytes + kHeader;
    unsigned char* block = size >= m_nSmallest ? TakeFitting(size) : nullptr;
    if (block != nullptr)
    {
        if (zeroed)
            memset(block + kHeader, 0, bytes);
        return block + kHeader;
    }
    block = (unsigned char*)m_pfnSource(size, zeroed);
    if (block == nullptr && m_nKept > 0)
    {
        ReleaseKept();
        block = (unsigned char*)m_pfnSource(size, zeroed);
    }
    if (block == nullptr)
        return nullptr;
    memcpy(block, &size, sizeof(size));
    return block + kHeader;
}

void BlockCache::DropOldest()
{
    m_nKeptBytes -= BlockSize(m_Kept[0]);
    free(m_Kept[0]);
    memmove(m_Kept, m_Kept + 1, sizeof(m_Kept[0]) * (size_t)(m_nKept - 1));
    --m_nKept;
}

void BlockCache::Release(void* memory)
{
    if (memory == nullptr)
        return;
    unsigned char* block = (unsigned char*)memory - kHeader;
    const size_t size = BlockSize(block);
    if (size < m_nSmallest || size > m_nMostBytes || m_nMost == 0)
    {
        free(block);
        return;
    }
    while (m_nKept > 0 && (m_nKept == m_nMost || m_nKeptBytes + size > m_nMostBytes))
        DropOldest();
    m_Kept[m_nKept++] = block;
    m_nKeptBytes += size;
}

void BlockCache::ReleaseKept()
{
    while (m_nKept > 0)
        DropOldest();
}
