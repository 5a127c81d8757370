#pragma once
#include <stddef.h>

// Large blocks kept for a while after they are freed, so that the next allocation of about
// the same size reuses one instead of asking the system again. A fresh large block is dear:
// the system hands it back when it is freed, and every first touch of its pages is a fault,
// which for a picture-sized block costs several times what an operation on its pixels takes.
// The cache is bounded in blocks and bytes, and gives everything it keeps back (and tries
// once more) whenever an allocation fails, so it never turns low memory into a failure.
// One thread: the editor's pictures are all made and freed on its window thread.
class BlockCache
{
public:
    // Where fresh blocks come from: malloc-compatible memory (freed with free), zeroed
    // when asked; null when there is none.
    typedef void* (*SourceFn)(size_t bytes, bool zeroed);

    // Blocks smaller than `smallest` bytes go straight back to the heap, which keeps them
    // itself; at most `most` blocks and `mostBytes` bytes are kept.
    BlockCache(size_t smallest, int most, size_t mostBytes, SourceFn source = nullptr);
    ~BlockCache();

    // At least bytes bytes, zeroed or with undefined contents; null when there is no memory.
    void* Allocate(size_t bytes, bool zeroed);
    // Gives back a block from Allocate (null is ignored); kept when large enough, the oldest
    // kept blocks making room for it.
    void Release(void* block);
    // Frees every kept block.
    void ReleaseKept();

    int KeptCount() const { return m_nKept; }
    size_t KeptBytes() const { return m_nKeptBytes; }

    // The imaging library's pixel and work memory.
    static BlockCache& Pixels();

private:
    BlockCache(const BlockCache&);
    BlockCache& operator=(const BlockCache&);

    enum { kMostKept = 8 };

    // The kept block that fits bytes best, taken out of the cache; null when none fits.
    unsigned char* TakeFitting(size_t bytes);
    void DropOldest();

    size_t m_nSmallest;
    int m_nMost;
    size_t m_nMostBytes;
    SourceFn m_pfnSource;
    unsigned char* m_Kept[kMostKept];   // oldest first
    int m_nKept;
    size_t m_nKeptBytes;
};
