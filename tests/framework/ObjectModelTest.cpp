/*
 * Checks the runtime class records that the macros attach to a class: their contents, the walk
 * along base classes behind IsKindOf and DYNAMIC_DOWNCAST, and creation by record. Three small
 * classes serve as a two-level chain and an unrelated branch.
 */
#include <gtest/gtest.h>
#include "framework/CObject.h"

namespace {

class CAnimal : public CObject
{
    DECLARE_DYNAMIC(CAnimal)
public:
    int m_nLegs = 4;
};
IMPLEMENT_DYNAMIC(CAnimal, CObject)

class CDog : public CAnimal
{
    DECLARE_DYNCREATE(CDog)
public:
    int m_nTricks = 0;
};
IMPLEMENT_DYNCREATE(CDog, CAnimal)

class CStone : public CObject
{
    DECLARE_DYNAMIC(CStone)
};
IMPLEMENT_DYNAMIC(CStone, CObject)

} // namespace

TEST(ObjectModelTest, RuntimeClassRecordsNameSizeSchemaAndBase)
{
    const CRuntimeClass* pDog = RUNTIME_CLASS(CDog);
    EXPECT_STREQ("CDog", pDog->m_lpszClassName);
    EXPECT_EQ((int)sizeof(CDog), pDog->m_nObjectSize);
    // 0xFFFF is the schema of a class declared without serialization.
    EXPECT_EQ(0xFFFFu, pDog->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(CAnimal), pDog->m_pBaseClass);
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CAnimal)->m_pBaseClass);
    // CObject ends the chain, which is where a search for a base stops.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->m_pBaseClass);
}

TEST(ObjectModelTest, IsKindOfFollowsTheBaseChain)
{
    CDog dog;
    CStone stone;
    EXPECT_EQ(RUNTIME_CLASS(CDog), dog.GetRuntimeClass());
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CAnimal)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(stone.IsKindOf(RUNTIME_CLASS(CAnimal)));
    CObject* pObj = &dog;
    // The cast goes by the object's real class, not by the pointer's type.
    EXPECT_EQ(&dog, DYNAMIC_DOWNCAST(CAnimal, pObj));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CStone, pObj));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CDog, (CObject*)nullptr));
}

TEST(ObjectModelTest, DynamicCreationOnlyForDynCreateClasses)
{
    CObject* pObj = RUNTIME_CLASS(CDog)->CreateObject();
    ASSERT_NE(nullptr, pObj);
    EXPECT_TRUE(pObj->IsKindOf(RUNTIME_CLASS(CDog)));
    // The 4 shows that the constructors ran.
    EXPECT_EQ(4, ((CDog*)pObj)->m_nLegs);
    delete pObj;
    // DECLARE_DYNAMIC records the type but provides no way to create it.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CAnimal)->CreateObject());
}
