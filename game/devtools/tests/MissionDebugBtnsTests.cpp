// The in-mission debug strip on its bundled template: the background switch, the buttons'
// actions and their debug-build mark.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/devtools/UiBuffTestView.h"
#include "game/devtools/UiGunTestView.h"
#include "game/devtools/UiMissionDebugBtns.h"
#include "game/devtools/UiSkillTestView.h"
#include "game/devtools/UiWaveTestView.h"
#include "game/devtools/tests/TestViewsFixture.h"
#include "game/kernel/Dbg.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/platform/Platform.h"
#include "game/ui/framework/XUI_Image.h"

namespace {

// Shows the strip with the debug-build flag on, which its marked buttons need in order to appear.
// The release tests lower the flag in their own body, before ShowStrip. The destructor puts the
// three static flags back, since they would carry over into other tests.
class MissionDebugBtnsTest : public TestViewsTest {
protected:
    MissionDebugBtnsTest() { Dbg::isDebugBuild = true; }
    ~MissionDebugBtnsTest() override {
        BoxShootModeMgr::IsTestMode = false;
        Dbg::isDebugBuild = debugBuild;
        Platform::ForceShowDebugButton = false;
    }
    UiMissionDebugBtns* ShowStrip() {
        XUI_Manager::Show<UiMissionDebugBtns>(nullptr);
        return Open<UiMissionDebugBtns>();
    }
    // Both conditions count: an active canvas group whose alpha is 0.5 or less is still taken as
    // hidden.
    static bool BgShown(UiMissionDebugBtns* strip) {
        XUI_Image* bg = strip->Bind()->Bg.Get();
        return bg->CanvasGroupIsActive && bg->CanvasGroup()->Alpha() > 0.5f;
    }
    // Adds up the open flags, giving 0 to 4, so one number also shows that no other test view is
    // open.
    static int OpenTestViews() {
        return IsOpen<UiGunTestView>() + IsOpen<UiBuffTestView>() + IsOpen<UiWaveTestView>() +
               IsOpen<UiSkillTestView>();
    }
    const bool debugBuild = false;  // the tests' default
};

TEST_F(MissionDebugBtnsTest, TheBackgroundStartsHiddenAndFollowsShowBgOnceTheStripExists) {
    // The call must not create a strip, and it is not remembered either: the strip made next still
    // starts with its background hidden.
    UiMissionDebugBtns::ShowBg(true);  // no strip yet: nothing
    EXPECT_FALSE(XUI_Manager::GetInstance<UiMissionDebugBtns>());
    UiMissionDebugBtns* strip = ShowStrip();
    ASSERT_TRUE(strip && strip->Bind());
    EXPECT_FALSE(BgShown(strip));
    UiMissionDebugBtns::ShowBg(true);
    EXPECT_TRUE(BgShown(strip));
    UiMissionDebugBtns::ShowBg(false);
    EXPECT_FALSE(BgShown(strip));
}

TEST_F(MissionDebugBtnsTest, TheButtonsOpenTheTestListsAndTheDifficultyButtonDoesNothing) {
    StartMission();
    UiMissionDebugBtns* strip = ShowStrip();
    ASSERT_TRUE(strip && strip->Bind());
    UiMissionDebugBtnsBind* bind = strip->Bind();
    Press(bind->BtnDiff);
    // Five frames give a view time to appear, so the zero below is not just a check made too
    // early.
    for (int i = 0; i < 5; ++i) kit.Step(1);
    EXPECT_EQ(OpenTestViews(), 0);
    Press(bind->BtnGun);
    EXPECT_TRUE(Open<UiGunTestView>());
    Press(bind->BtnBuff);
    EXPECT_TRUE(Open<UiBuffTestView>());
    Press(bind->BtnWave);
    EXPECT_TRUE(Open<UiWaveTestView>());
    // Three, because each list stays open when the next one opens and the skill list was not asked
    // for.
    EXPECT_EQ(OpenTestViews(), 3);
}

TEST_F(MissionDebugBtnsTest, ReloadDropsEveryCachedTableAndTheBoxShootButtonFlipsTheTestFlag) {
    UiMissionDebugBtns* strip = ShowStrip();
    ASSERT_TRUE(strip && strip->Bind());
    // Reading one row loads the table, without which there would be nothing in the cache for the
    // reload to drop.
    ASSERT_TRUE(TableMgr::GetDeploy<ItemDeploy>(10001));
    const std::string items = *TableMgr::PathOf("ItemDeploy");
    ASSERT_TRUE(TableDatabase::IsCached(items));
    {
        // Lives in its own block, so that it captures only what the reload press logs.
        engine::LogCapture log;
        Press(strip->Bind()->ReloadTable);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "UnloadAll 配置表！！是否合理？"));
    }
    EXPECT_FALSE(TableDatabase::IsCached(items));
    EXPECT_TRUE(TableMgr::GetDeploy<ItemDeploy>(10001)) << "loaded again on its next use";

    // Set explicitly, so that the two presses must read true and then false.
    BoxShootModeMgr::IsTestMode = false;
    Press(strip->Bind()->boxShootButton);
    EXPECT_TRUE(BoxShootModeMgr::IsTestMode);
    Press(strip->Bind()->boxShootButton);
    EXPECT_FALSE(BoxShootModeMgr::IsTestMode);
}

// Every button carries the debug-build mark: a release build shows none of them unless the
// platform forces the debug buttons on.
TEST_F(MissionDebugBtnsTest, AReleaseBuildShowsNoButtonOfTheStrip) {
    // The fixture's constructor has raised the flag, so it is lowered before the strip is shown.
    Dbg::isDebugBuild = false;
    UiMissionDebugBtns* strip = ShowStrip();
    ASSERT_TRUE(strip && strip->Bind());
    UiMissionDebugBtnsBind* b = strip->Bind();
    // Goes through pointers to the bind's own references, so nothing is copied. A button added to
    // the strip has to be added here to be covered.
    for (const engine::Ref<XUI_Button>* button : {&b->BtnGun, &b->BtnBuff, &b->BtnDiff, &b->BtnWave, &b->ReloadTable,
                                                  &b->BtnSetting, &b->boxShootButton, &b->T1, &b->T2, &b->T3, &b->T4}) {
        ASSERT_TRUE(button->Get());
        // Ties the hidden state to the debug mark, so that a button hidden for some other reason
        // does not pass unnoticed.
        EXPECT_TRUE((*button)->isDebug);
        EXPECT_FALSE((*button)->GetActive());
    }
}

TEST_F(MissionDebugBtnsTest, AReleaseBuildForcedToShowDebugButtonsShowsTheStrip) {
    Dbg::isDebugBuild = false;
    // Both flags are set before the strip is shown. One button then stands for the rest, whose
    // marks the test above checks.
    Platform::ForceShowDebugButton = true;
    UiMissionDebugBtns* strip = ShowStrip();
    ASSERT_TRUE(strip && strip->Bind());
    EXPECT_TRUE(strip->Bind()->BtnGun->GetActive());
}

}  // namespace
