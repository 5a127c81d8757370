// The toolkit's docking inside the editor: its main frame keeps every bar on the
// framework's docking, and its three skin sets carry the real docking skins.
#include "framework/CMiniDockFrameWnd.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "toolkit/docking/COXSizeControlBar.h"
#include "toolkit/skins/COXCaptionBarSkin.h"
#include "toolkit/skins/COXMiniFrameSkin.h"
#include "toolkit/skins/COXShortcutBarSkin.h"
#include "toolkit/skins/COXSkinSet.h"

#include <gtest/gtest.h>

namespace
{
class DockingInEditorTest : public uitest::MainFrameFixture
{
};

TEST_F(DockingInEditorTest, TheMainFrameRefusesTheToolkitsOwnDragDocking)
{
    EXPECT_EQ(0, frame->SendMessage(WM_OX_QUERYTOOLBARDRAG, 0, 0));
}

TEST_F(DockingInEditorTest, EachSkinSetCarriesItsCaptionBarMiniFrameAndShortcutBarSkins)
{
    CMiniDockFrameWnd* pMini = frame->CreateFloatingFrame(CBRS_ALIGN_TOP);
    ASSERT_NE(pMini, nullptr);
    COXSizeControlBar bar;   // no window: the caption layout reads its style and flags only
    struct
    {
        const char* name;
        int nSpacing;
        int nClientTop;      // 5-pixel border plus the caption strip
        BOOL bOwnClose;      // the skin draws the mini frame's close button itself
        bool bShadowGroups;  // Classic groups take the button shadow colour
    } cases[] = {
        { "Classic", 2, 21, FALSE, true },
        { "Office XP", 3, 21, TRUE, false },
        { "Office 2003", 3, 29, TRUE, false },
    };
    for (auto& c : cases)
    {
        ASSERT_TRUE(app->SelectSkinSetByName(c.name)) << c.name;
        COXSkinSet* pSet = app->GetCurrentSkinSet();
        ASSERT_NE(pSet->GetCaptionBarSkin(), nullptr) << c.name;
        ASSERT_NE(pSet->GetMiniFrameSkin(), nullptr) << c.name;
        ASSERT_NE(pSet->GetShortcutBarSkin(), nullptr) << c.name;
        EXPECT_EQ(c.nSpacing, pSet->GetCaptionBarSkin()->GetButtonSpacing()) << c.name;
        CRect rect(0, 0, 200, 100);
        pSet->GetCaptionBarSkin()->AdjustClientRect(rect, &bar);
        EXPECT_EQ(c.nClientTop, rect.top) << c.name;
        EXPECT_EQ(c.bOwnClose, pSet->GetMiniFrameSkin()->DrawCloseButton(pMini) ? TRUE : FALSE) << c.name;
        COLORREF crGroup = pSet->GetShortcutBarSkin()->GetGroupBkColor(frame);
        EXPECT_EQ(c.bShadowGroups, crGroup == ::GetSysColor(COLOR_BTNSHADOW)) << c.name;
    }
    pMini->DestroyWindow();
}
} // namespace
