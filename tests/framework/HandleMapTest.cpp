#include <gtest/gtest.h>
#include <map>
#include <random>
#include "framework/CHandleMap.h"

// The handle-to-object map under growth and removal (removal re-seats the
// entries that follow in the probe run, the part most likely to go wrong).

namespace {

int g_nLive = 0;

void* MakeTemp(void* hHandle)
{
    g_nLive++;
    return new UINT_PTR((UINT_PTR)hHandle);
}

void FreeTemp(void* pObject)
{
    g_nLive--;
    delete (UINT_PTR*)pObject;
}

TEST(HandleMapTest, PermanentEntriesSurviveGrowthAndRemoval)
{
    CHandleMap map(MakeTemp, FreeTemp);
    std::map<UINT_PTR, UINT_PTR> model;
    std::mt19937 random(7);
    for (int i = 0; i < 20000; i++)
    {
        // Handles from a small range collide and cluster a lot.
        UINT_PTR h = 4 * (1 + random() % 3000);
        if (random() % 3 == 0)
        {
            map.RemoveHandle((void*)h);
            model.erase(h);
        }
        else
        {
            ASSERT_TRUE(map.SetPermanent((void*)h, (void*)(h + 1)));
            model[h] = h + 1;
        }
    }
    for (UINT_PTR h = 4; h <= 4 * 3001; h += 4)
    {
        auto it = model.find(h);
        EXPECT_EQ(it == model.end() ? nullptr : (void*)it->second, map.LookupPermanent((void*)h)) << h;
    }
}

TEST(HandleMapTest, TemporaryWrappersAreMadeOnceAndFreedTogether)
{
    g_nLive = 0;
    {
        CHandleMap map(MakeTemp, FreeTemp);
        map.SetPermanent((void*)0x10, (void*)0x99);
        EXPECT_EQ((void*)0x99, map.FromHandle((void*)0x10));   // permanent first
        void* pTemp = map.FromHandle((void*)0x20);
        EXPECT_EQ(pTemp, map.FromHandle((void*)0x20));
        EXPECT_EQ(nullptr, map.FromHandle(NULL));
        EXPECT_EQ(1, g_nLive);
        map.DeleteTemp();
        EXPECT_EQ(0, g_nLive);
        EXPECT_EQ(nullptr, map.LookupTemporary((void*)0x20));
        map.FromHandle((void*)0x30);
    }
    EXPECT_EQ(0, g_nLive);   // the map's end frees what is left
}

} // namespace
