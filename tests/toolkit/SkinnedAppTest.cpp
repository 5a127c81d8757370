/*
 * Checks which skin set an application has selected, who owns the sets, and which windows are
 * repainted when the selection changes. Spy windows append their size, position and paint messages
 * to one shared list, so its order is the order of delivery across windows. A test builds its
 * windows, clears the list, selects a set by name and then compares the list with what it expects.
 * Since the list is global, leftovers from creating windows would spoil a result, so the clearing
 * must come just before the selection.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>
#include "FakeToolkitSeam.h"
#include "editor/app/CEditorApp.h"
#include "framework/Afx.h"
#include "toolkit/docking/COXSizableMiniDockFrameWnd.h"
#include "toolkit/skins/COXMenuSkin2003.h"
#include "toolkit/skins/COXMiniFrameSkinXP.h"
#include "toolkit/skins/COXSkinSet2003.h"
#include "toolkit/skins/COXSkinnedApp.h"
#include "toolkit/skins/COXToolbarSkin2003.h"
#include "toolkit/skins/COXToolbarSkinClassic.h"
#include "toolkit/skins/COXToolbarSkinXP.h"

// The skinned application's sets and selection, and the re-apply walk over
// a tree of spy windows.

namespace {

struct SpyEvent
{
    std::string window;
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    UINT nPosFlags;   // WM_WINDOWPOSCHANGING
};
std::vector<SpyEvent> g_spied;

void Spy(const char* pszName, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Other messages are dropped, so a test can compare whole lists without listing the noise of
    // window creation and activation.
    if (nMessage == WM_SIZE || nMessage == WM_WINDOWPOSCHANGING || nMessage == WM_PAINT)
    {
        // The flags are copied out now because lParam points to a WINDOWPOS that lives only while
        // the message is handled. The lParam kept in the event must not be dereferenced later.
        UINT nFlags = nMessage == WM_WINDOWPOSCHANGING ? ((WINDOWPOS*)lParam)->flags : 0;
        g_spied.push_back({ pszName, nMessage, wParam, lParam, nFlags });
    }
}

class SpyWnd : public CWnd
{
public:
    explicit SpyWnd(const char* pszName) : m_strName(pszName) {}
    std::string m_strName;
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the message is handled, so a window's entry precedes those of messages
        // its handling sends on to other windows.
        Spy(m_strName.c_str(), nMessage, wParam, lParam);
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

// A floating dock frame whose messages only the spy sees: its framework
// handling needs bars, which these tests do not make.
class SpyFloatingFrame : public COXSizableMiniDockFrameWnd
{
public:
    explicit SpyFloatingFrame(const char* pszName) : m_strName(pszName) {}
    std::string m_strName;
    BOOL Make(CWnd* pOwner)
    {
        // Calls the CWnd version directly. With WS_POPUP the window passed as parent becomes the
        // owner, which is what the floating frame test relies on.
        return CWnd::CreateEx(WS_EX_TOOLWINDOW, NULL, m_strName.c_str(), WS_POPUP | WS_VISIBLE,
                              CRect(400, 400, 500, 480), pOwner, 0);
    }
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        Spy(m_strName.c_str(), nMessage, wParam, lParam);
        return ::DefWindowProcA(m_hWnd, nMessage, wParam, lParam);
    }
};

class SkinnedAppTest : public ::testing::Test
{
protected:
    // A member of the base fixture, so it is built before an application in a test or a derived
    // fixture and destroyed after it. Libraries freed by an application's destructor can still be
    // recorded.
    FakeToolkitSeam m_seam;

    void TearDown() override
    {
        g_spied.clear();
        AfxDeleteTempMaps();
    }

    // Keeps order and duplicates, so comparing the result with a list also proves that each window
    // got the message exactly once.
    static std::vector<std::string> Receivers(UINT nMessage)
    {
        std::vector<std::string> names;
        for (const SpyEvent& e : g_spied)
        {
            if (e.nMessage == nMessage)
                names.push_back(e.window);
        }
        return names;
    }
    static bool Got(const std::string& window, UINT nMessage)
    {
        for (const SpyEvent& e : g_spied)
        {
            if (e.window == window && e.nMessage == nMessage)
                return true;
        }
        return false;
    }
};

TEST_F(SkinnedAppTest, SelectionsAndTheSkinsTheyGive)
{
    COXSkinnedApp app("SkinTest");
    EXPECT_STREQ("SkinTest", app.m_pszAppName);
    ASSERT_NE(nullptr, app.GetCurrentSkinSet());
    EXPECT_STREQ("Office XP", app.GetCurrentSkinSet()->GetName());
    // typeid of the dereferenced pointer gives the exact dynamic class, so a skin of a derived
    // class would fail here where a cast would not.
    EXPECT_EQ(typeid(COXToolbarSkinXP), typeid(*app.GetCurrentSkinSet()->GetToolbarSkin()));
    EXPECT_EQ(app.GetCurrentSkinSet(), OXGetCurrentSkinSet());

    // Before a main window exists a selection redraws nothing.
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    EXPECT_TRUE(app.SelectSkinSetByName("Office 2003"));
    COXSkinSet* pSet = app.GetCurrentSkinSet();
    ASSERT_NE(nullptr, pSet);
    EXPECT_STREQ("Office 2003", pSet->GetName());
    EXPECT_EQ(typeid(COXToolbarSkin2003), typeid(*pSet->GetToolbarSkin()));
    EXPECT_EQ(typeid(COXMenuSkin2003), typeid(*pSet->GetMenuSkin()));
    EXPECT_EQ(typeid(COXMiniFrameSkinXP), typeid(*pSet->GetMiniFrameSkin()));
    // The shared XP skins read the 2003 palette.
    COXSkinSet2003* p2003 = static_cast<COXSkinSet2003*>(static_cast<COXSkinSetXP*>(
        static_cast<COXToolbarSkinXP*>(pSet->GetToolbarSkin())->GetSkinSet()));
    // The skins hold a pointer back to the set they belong to. Both the toolbar and the mini-frame
    // skin must lead to this set, or an XP skin used here would paint in another set's colours.
    EXPECT_EQ(static_cast<COXSkinSet*>(p2003), pSet);
    EXPECT_EQ(static_cast<COXSkinSetXP*>(p2003),
              static_cast<COXMiniFrameSkinXP*>(pSet->GetMiniFrameSkin())->GetSkinSet());

    EXPECT_TRUE(app.SelectSkinSetByName("Classic"));
    EXPECT_EQ(typeid(COXToolbarSkinClassic), typeid(*app.GetCurrentSkinSet()->GetToolbarSkin()));

    // Names match exactly; an unknown one leaves no set at all.
    EXPECT_FALSE(app.SelectSkinSetByName("office xp"));
    // A failed selection does not fall back to the earlier set: "Classic" was current just before.
    // Callers must be ready for a null set after FALSE.
    EXPECT_EQ(nullptr, app.GetCurrentSkinSet());
    EXPECT_EQ(nullptr, OXGetCurrentSkinSet());
    EXPECT_FALSE(app.SelectSkinSetByName(NULL));
    EXPECT_TRUE(g_spied.empty());
}

// The second toolbar skin has no accessor; a set made here shows it.
class SecondToolbarProbe : public COXSkinSet2003
{
public:
    COXToolbarSkin* SecondToolbarSkin() const { return m_pToolbarSkin2; }
};

TEST_F(SkinnedAppTest, The2003SetsSecondToolbarSkinIsTheXpOne)
{
    SecondToolbarProbe set;
    EXPECT_STREQ("Office 2003", set.GetName());
    EXPECT_EQ(typeid(COXToolbarSkinXP), typeid(*set.SecondToolbarSkin()));
}

int g_nDeletedSets = 0;

class CountingSet : public COXSkinSet
{
public:
    explicit CountingSet(const char* pszName) : COXSkinSet(pszName) {}
    ~CountingSet() override { g_nDeletedSets++; }
};

TEST_F(SkinnedAppTest, ReplacedSetsAndAllSetsAtTheEndAreDeleted)
{
    // Reset here because the counter is global and the test may be repeated in one process.
    g_nDeletedSets = 0;
    {
        // The inner scope ends the application before the final count, so its destructor's
        // deletions are included.
        COXSkinnedApp app;
        app.SelectSkinSetByName("Office 2003");
        // The same name again: the old set goes (its libraries with it) and
        // the current pointer follows the new one.
        CountingSet* pNew2003 = new CountingSet("Office 2003");
        app.AddSkinSet(pNew2003);
        // The whole list is compared: exactly these two libraries, in this order, and nothing
        // freed earlier by building the application or selecting a set.
        std::vector<std::string> freed = { "Msimg32", "UxTheme" };
        EXPECT_EQ(freed, m_seam.freed);
        EXPECT_EQ(pNew2003, app.GetCurrentSkinSet());
        // Adding takes ownership and replaces a set of the same name, so without a check for the
        // same pointer this call would delete the set it is about to keep.
        app.AddSkinSet(pNew2003);   // the very same set stays
        EXPECT_EQ(0, g_nDeletedSets);

        app.AddSkinSet(new CountingSet("Classic"));
        app.AddSkinSet(new CountingSet("Office XP"));
        app.AddSkinSet(new CountingSet("Fourth"));
        EXPECT_TRUE(app.SelectSkinSetByName("Fourth"));
    }
    // Traced: the new 2003, Classic and Office XP sets and "Fourth" make 4. The built-in sets they
    // replaced are of other classes and do not count.
    EXPECT_EQ(4, g_nDeletedSets);
}

TEST_F(SkinnedAppTest, EditorKeepsItsNameAndTheGradientColoursStartBlack)
{
    CEditorApp app;
    EXPECT_STREQ("Velquandrix", app.m_pszAppName);
    EXPECT_STREQ("Office XP", app.GetCurrentSkinSet()->GetName());
    EXPECT_EQ(0u, app.m_crToolbarTop);
    EXPECT_EQ(0u, app.m_crToolbarBottom);
    // Called through the base class, as code that knows only the skinned application would do,
    // while the colours are read from the editor object.
    COXSkinnedApp* pSkinned = &app;
    pSkinned->SetToolbarGradientColors(RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_EQ(RGB(1, 2, 3), app.m_crToolbarTop);
    EXPECT_EQ(RGB(4, 5, 6), app.m_crToolbarBottom);
}

// Provides a main window with two branches, A with child A1 and maximised B with child B1, plus a
// second top-level window outside that tree.
class SkinWalkTest : public SkinnedAppTest
{
protected:
    COXSkinnedApp m_app{ "SkinWalkTest" };
    SpyWnd m_main{ "main" };
    SpyWnd m_childA{ "A" };
    SpyWnd m_grandchild{ "A1" };
    SpyWnd m_maximised{ "B" };
    SpyWnd m_childOfMaximised{ "B1" };
    SpyWnd m_other{ "other" };

    void SetUp() override
    {
        ASSERT_TRUE(m_main.CreateEx(0, NULL, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), NULL, 0));
        ASSERT_TRUE(m_childA.Create(NULL, "A", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &m_main, 1));
        ASSERT_TRUE(m_grandchild.Create(NULL, "A1", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 20), &m_childA, 2));
        ASSERT_TRUE(m_maximised.Create(NULL, "B", WS_CHILD | WS_VISIBLE | WS_MAXIMIZE, CRect(0, 60, 100, 120), &m_main, 3));
        ASSERT_TRUE(m_childOfMaximised.Create(NULL, "B1", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 10), &m_maximised, 4));
        ASSERT_TRUE(m_other.CreateEx(0, NULL, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 250, 150), NULL, 0));
        // Does the paints still due from creation, so that they are not taken for the result of a
        // selection.
        m_main.UpdateWindow();
        m_other.UpdateWindow();
        m_app.m_pMainWnd = &m_main;
        g_spied.clear();
    }
    void TearDown() override
    {
        // Cleared first, so the application never points to a main window that is being destroyed.
        m_app.m_pMainWnd = NULL;
        m_other.DestroyWindow();
        // Windows destroys the child windows along with their parent, so A, A1, B and B1 need no
        // calls of their own.
        m_main.DestroyWindow();
        // Comes last, so that messages recorded while the windows went away are cleared too.
        SkinnedAppTest::TearDown();
    }
};

TEST_F(SkinWalkTest, SelectionReappliesTheMainTreeDepthFirst)
{
    EXPECT_TRUE(m_app.SelectSkinSetByName("Office 2003"));

    // Depth first in the siblings' z-order (a new sibling goes on top);
    // the maximised window gets no WM_SIZE but its child is walked.
    bool bAFirst = ::GetWindow(m_main.m_hWnd, GW_CHILD) == m_childA.m_hWnd;
    // Only the order of the two branches depends on the z-order; a parent precedes its child in
    // both.
    std::vector<std::string> tree = bAFirst ? std::vector<std::string>{ "main", "A", "A1", "B", "B1" }
                                            : std::vector<std::string>{ "main", "B", "B1", "A", "A1" };
    std::vector<std::string> sized = tree;
    sized.erase(std::find(sized.begin(), sized.end(), "B"));
    EXPECT_EQ(sized, Receivers(WM_SIZE));
    CRect rcClient;
    m_childA.GetClientRect(&rcClient);
    for (const SpyEvent& e : g_spied)
    {
        if (e.nMessage != WM_SIZE)
            continue;
        EXPECT_EQ((WPARAM)SIZE_RESTORED, e.wParam) << e.window;
        if (e.window == "A")
        {
            // The client width goes in the low word and the height in the high word: 100 and 50
            // for A, which has no border.
            EXPECT_EQ(MAKELPARAM(rcClient.Width(), rcClient.Height()), e.lParam);
        }
    }

    // Every window of the tree has its frame recomputed and is painted.
    std::vector<std::string> framed;
    for (const SpyEvent& e : g_spied)
    {
        // All bits of the mask must be set; further bits do not matter. Other position changes
        // with fewer bits are thereby left out.
        if (e.nMessage == WM_WINDOWPOSCHANGING && (e.nPosFlags & 0x237) == 0x237)
            framed.push_back(e.window);
    }
    EXPECT_EQ(tree, framed);
    // Paints are checked only for presence, since their order and number are not part of what is
    // promised.
    for (const std::string& name : tree)
        EXPECT_TRUE(Got(name, WM_PAINT)) << name;
    // Another top-level window of the program is not part of it.
    EXPECT_FALSE(Got("other", WM_SIZE));
    EXPECT_FALSE(Got("other", WM_WINDOWPOSCHANGING));
}

TEST_F(SkinWalkTest, FloatingFramesOwnedByTheMainWindowOnly)
{
    SpyFloatingFrame* pOwned = new SpyFloatingFrame("owned");
    SpyFloatingFrame* pForeign = new SpyFloatingFrame("foreign");
    SpyWnd popup("popup");
    ASSERT_TRUE(pOwned->Make(&m_main));
    ASSERT_TRUE(pForeign->Make(&m_other));
    // A plain window owned by the main window is no floating dock frame.
    ASSERT_TRUE(popup.CreateEx(0, NULL, "popup", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), &m_main, 0));
    g_spied.clear();

    EXPECT_TRUE(m_app.SelectSkinSetByName("Classic"));
    EXPECT_TRUE(Got("owned", WM_SIZE));
    // The right class is not enough: this frame belongs to the other window. The popup below has
    // the right owner but the wrong class.
    EXPECT_FALSE(Got("foreign", WM_SIZE));
    EXPECT_FALSE(Got("popup", WM_SIZE));
    // The floating frames come before the main window's tree.
    std::vector<std::string> sized = Receivers(WM_SIZE);
    ASSERT_FALSE(sized.empty());
    EXPECT_EQ("owned", sized.front());

    // An unknown name redraws nothing.
    g_spied.clear();
    EXPECT_FALSE(m_app.SelectSkinSetByName("Nonesuch"));
    EXPECT_TRUE(g_spied.empty());

    // The popup is a local object, so its window goes before the function returns. The frames go
    // before TearDown destroys their owners.
    popup.DestroyWindow();
    pOwned->DestroyWindow();
    pForeign->DestroyWindow();
}

}  // namespace
