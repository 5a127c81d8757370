// The cache of large freed blocks: which blocks it reuses, how many it keeps, and that a
// failed allocation gives the kept ones back before it fails for good.
#include "imaging/BlockCache.h"
#include "imaging/ImageData.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Fresh blocks from the heap, counted; the next `failures` requests fail.
int g_sourced = 0;
int g_failures = 0;

void* CountedSource(size_t bytes, bool zeroed)
{
    if (g_failures > 0)
    {
        --g_failures;
        return nullptr;
    }
    ++g_sourced;
    return zeroed ? calloc(bytes, 1) : malloc(bytes);
}

class BlockCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_sourced = 0;
        g_failures = 0;
    }
};
}

// A freed block serves the next request it holds without wasting more than half of itself;
// a small block or a much smaller request goes to the heap; a zeroed request is zeroed.
TEST_F(BlockCacheTest, ReusesAFreedBlockThatFits)
{
    BlockCache cache(1000, 4, 100000, &CountedSource);
    unsigned char* a = (unsigned char*)cache.Allocate(4000, false);
    ASSERT_NE(a, nullptr);
    memset(a, 0xAB, 4000);
    cache.Release(a);
    EXPECT_EQ(cache.KeptCount(), 1);

    unsigned char* b = (unsigned char*)cache.Allocate(3000, true);
    EXPECT_EQ(b, a);
    EXPECT_EQ(g_sourced, 1);
    EXPECT_EQ(cache.KeptCount(), 0);
    int nonzero = 0;
    for (int i = 0; i < 3000; ++i)
        nonzero += b[i] != 0;
    EXPECT_EQ(nonzero, 0);
    cache.Release(b);

    void* larger = cache.Allocate(5000, false);     // more than it holds
    void* smaller = cache.Allocate(1500, false);    // under half of it
    EXPECT_NE(larger, a);
    EXPECT_NE(smaller, a);
    EXPECT_EQ(g_sourced, 3);
    EXPECT_EQ(cache.KeptCount(), 1);
    void* small = cache.Allocate(500, false);       // below what is kept at all
    cache.Release(small);
    EXPECT_EQ(cache.KeptCount(), 1);
    cache.Release(larger);
    cache.Release(smaller);

    // The best fit among several: 3000 bytes take the 3000-byte block, not the 5000 one.
    EXPECT_EQ(cache.KeptCount(), 3);
    void* fit = cache.Allocate(3000, false);
    EXPECT_EQ(fit, a);
    cache.Release(fit);
    cache.Release(nullptr);
}

// The oldest blocks make room, by count and by bytes; a block beyond the byte bound is not kept.
TEST_F(BlockCacheTest, KeepsNoMoreThanItsBounds)
{
    BlockCache cache(1000, 2, 10000, &CountedSource);
    void* blocks[4];
    for (int i = 0; i < 4; ++i)
        blocks[i] = cache.Allocate(2000 + 100 * i, false);
    for (int i = 0; i < 3; ++i)
        cache.Release(blocks[i]);
    EXPECT_EQ(cache.KeptCount(), 2);
    // The first went back to the heap: its size is served fresh, the others from the cache.
    EXPECT_EQ(cache.Allocate(2100, false), blocks[1]);
    cache.Release(blocks[1]);
    EXPECT_EQ(cache.KeptCount(), 2);

    void* big = cache.Allocate(8000, false);
    cache.Release(big);                               // the oldest by count, the other by bytes
    EXPECT_EQ(cache.KeptCount(), 1);
    EXPECT_LE(cache.KeptBytes(), (size_t)10000);
    void* huge = cache.Allocate(20000, false);
    cache.Release(huge);
    EXPECT_EQ(cache.KeptCount(), 1);
    EXPECT_EQ(cache.Allocate(8000, false), big);
    cache.Release(big);
    cache.Release(blocks[3]);
    EXPECT_LE(cache.KeptBytes(), (size_t)10000);
}

// Low memory: the kept blocks go back and the request is tried again before it fails.
TEST_F(BlockCacheTest, GivesKeptBlocksBackWhenMemoryRunsOut)
{
    BlockCache cache(1000, 4, 100000, &CountedSource);
    cache.Release(cache.Allocate(2000, false));
    cache.Release(cache.Allocate(3000, false));
    ASSERT_EQ(cache.KeptCount(), 2);

    g_failures = 1;
    void* block = cache.Allocate(50000, true);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(cache.KeptCount(), 0);
    EXPECT_EQ(cache.KeptBytes(), (size_t)0);
    cache.Release(block);

    g_failures = 2;
    EXPECT_EQ(cache.Allocate(60000, false), nullptr);
    EXPECT_EQ(cache.KeptCount(), 0);
    g_failures = 1;
    EXPECT_EQ(cache.Allocate(60000, false), nullptr);   // nothing kept: no second try
    EXPECT_EQ(g_failures, 0);
    EXPECT_EQ(cache.Allocate((size_t)-8, false), nullptr);
}

// A picture allocated in memory a freed one left behind still starts black.
TEST_F(BlockCacheTest, APictureInReusedMemoryStartsZeroed)
{
    ImageData first, second;
    ASSERT_TRUE(first.Allocate(700, 500, 24));
    memset(first.Pixels(), 0x5A, (size_t)first.Stride() * first.Height());
    first.Free();
    ASSERT_TRUE(second.Allocate(690, 500, 24));
    int nonzero = 0;
    for (int y = 0; y < second.Height(); ++y)
        for (int i = 0; i < second.Stride(); ++i)
            nonzero += second.Row(y)[i] != 0;
    EXPECT_EQ(nonzero, 0);
}
