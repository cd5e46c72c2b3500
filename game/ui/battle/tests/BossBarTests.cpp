// The boss bar: it follows the latest boss announced, shows 2 s of game time after the
// first one (once per view) with "ShowBossHpBar" and the hero bar's boss flag, fills
// every frame with a delayed fill behind, and hides at the wave's end. Closing the view
// clears the boss flag.

#include <gtest/gtest.h>

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UIBossHpBar.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// Announces spawned units through the "MonsterCreate" event and follows the bar through its
// delayed set-up, the wave's end and the closing of the view. This counter, fed by a listener that
// the fixture adds and removes, records how often "ShowBossHpBar" is sent. The other shared state
// is the static UiChrHp::showBoss, which tells the hero bar that a boss is up. Tests open the bar
// before announcing, since the event is how it learns of a boss.
int bossBarsShown = 0;
void OnShowBossHpBar(const EventArg&) { ++bossBarsShown; }

constexpr int32_t BossRow = 540;

class BossBarTest : public HudBarsTest {
protected:
    BossBarTest() {
        bossBarsShown = 0;
        GameEventCenter::AddListener("ShowBossHpBar", &OnShowBossHpBar);
    }
    // Removal names the same function that was added; a listener left behind would go on counting
    // in later tests.
    ~BossBarTest() override { GameEventCenter::RemoveListener("ShowBossHpBar", &OnShowBossHpBar); }

    UIBossHpBar* OpenBar() {
        UIBossHpBar* got = nullptr;
        XUI_Manager::Show<UIBossHpBar>([&got](UIBossHpBar* v) { got = v; });
        EXPECT_TRUE(StepUntil([&got] { return got != nullptr; }));
        return got;
    }
    MonsterBase* Spawn(MonsterIntensity intensity, int64_t hp = 1000) {
        MonsterBase* unit = kit.SpawnMonsterOfRow(BossRow, {.name = "Boss", .position = {0, 0, 8}, .hp = hp});
        // The intensity is set only after the spawn, so a unit is announced afterwards, once its
        // rank is final.
        if (unit) unit->SetIntensity(intensity);
        return unit;
    }
    static void Announce(MonsterBase* unit) { GameEventCenter::Send("MonsterCreate", unit); }
    static bool Shown(UIBossHpBar* bar) { return bar->Bind()->Root->ActiveSelf(); }
};

TEST_F(BossBarTest, ABossShowsTheBarTwoSecondsLaterOncePerViewAndTheWaveEndHidesIt) {
    UIBossHpBar* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Shown(bar));
    MonsterBase* minion = Spawn(MonsterIntensity::Normal);
    MonsterBase* boss = Spawn(MonsterIntensity::Boss);
    ASSERT_TRUE(minion && boss);
    Announce(minion);
    // The boss already exists at this point, so this also shows that spawning alone does not make
    // the bar follow a unit.
    EXPECT_EQ(bar->Monster(), nullptr) << "an ordinary enemy changes nothing";
    Announce(boss);
    // An ordinary enemy announced after the boss must not take its place.
    Announce(minion);
    EXPECT_EQ(bar->Monster(), boss);
    // 1.9 s and then 2.1 s after the announcement bracket the 2 s delay.
    kit.StepSeconds(1.9f);
    EXPECT_FALSE(Shown(bar));
    EXPECT_FALSE(UiChrHp::showBoss);
    kit.StepSeconds(0.2f);
    EXPECT_TRUE(Shown(bar));
    EXPECT_EQ(bossBarsShown, 1);
    EXPECT_TRUE(UiChrHp::showBoss);
    EXPECT_EQ(bar->Bind()->Name->GetText(), boss->Deploy()->name);
    EXPECT_FALSE(bar->Bind()->HpNumber->CanvasGroupIsActive) << "the numbers stay hidden";

    GameEventCenter::Send("WaveEnd");
    EXPECT_FALSE(Shown(bar));
    EXPECT_FALSE(UiChrHp::showBoss);

    // A boss of a later wave is followed but gets no bar.
    MonsterBase* second = Spawn(MonsterIntensity::Boss);
    ASSERT_NE(second, nullptr);
    Announce(second);
    kit.StepSeconds(2.5f);
    EXPECT_EQ(bar->Monster(), second);
    EXPECT_FALSE(Shown(bar));
    EXPECT_EQ(bossBarsShown, 1);
}

TEST_F(BossBarTest, TheFillFollowsEveryFrameAndTheDelayedFillCatchesUpInAFifthOfASecond) {
    UIBossHpBar* bar = OpenBar();
    MonsterBase* boss = Spawn(MonsterIntensity::Boss);
    ASSERT_TRUE(bar && boss);
    // 600 of 1000 hit points, so the bar has to open at 0.6 and not at full.
    boss->AttrMgr()->SetHp(600);  // hurt before the bar shows
    Announce(boss);
    kit.StepSeconds(2.1f);
    ASSERT_TRUE(Shown(bar));
    EXPECT_FLOAT_EQ(bar->Bind()->HpBar->FillAmount(), 0.6f);
    // 0.3 s is longer than the 0.2 s the delayed fill needs, so it must have arrived by then.
    kit.StepSeconds(0.3f);
    EXPECT_NEAR(bar->Bind()->HpFore->FillAmount(), 0.6f, 1e-4f);
    boss->AttrMgr()->SetHp(1000);  // healed back to full
    // One frame is enough for the front fill, which has no delay.
    kit.Step(1);
    EXPECT_FLOAT_EQ(bar->Bind()->HpBar->FillAmount(), 1.0f);
    kit.StepSeconds(0.3f);
    EXPECT_NEAR(bar->Bind()->HpFore->FillAmount(), 1.0f, 1e-4f);
}

TEST_F(BossBarTest, ABossWithoutItsInfoRowKeepsThePortraitAndABossGoneBeforeTheSetUpShowsNothing) {
    UIBossHpBar* bar = OpenBar();
    MonsterBase* boss = Spawn(MonsterIntensity::Boss);
    ASSERT_TRUE(bar && boss);
    const auto portrait = bar->Bind()->MonsterHead->Sprite();
    const int32_t id = boss->Deploy()->id;
    // The id stays altered until the set-up has run, and is put back before another boss is
    // spawned from the same row.
    boss->Deploy()->id = 549;  // no monster_info row has this id
    Announce(boss);
    kit.StepSeconds(2.1f);
    boss->Deploy()->id = id;
    EXPECT_TRUE(Shown(bar));
    EXPECT_EQ(bar->Bind()->MonsterHead->Sprite(), portrait);

    UIBossHpBar* other = OpenBar();
    MonsterBase* gone = Spawn(MonsterIntensity::Boss);
    ASSERT_TRUE(other && gone);
    GameEventCenter::Send("WaveEnd");
    GameEventCenter::Send("MonsterCreate", gone);
    // The unit goes while the 2 s delay is still running, so the set-up finds no boss and must
    // leave the bar hidden and not inited.
    engine::Object::Destroy(gone->GetGameObject());
    kit.StepSeconds(2.1f);
    EXPECT_FALSE(other->Inited());
    EXPECT_FALSE(Shown(other));
}

TEST_F(BossBarTest, ClosingTheViewDuringTheBossWaveClearsTheBossFlag) {
    UIBossHpBar* bar = OpenBar();
    MonsterBase* boss = Spawn(MonsterIntensity::Boss);
    ASSERT_TRUE(bar && boss);
    Announce(boss);
    kit.StepSeconds(2.1f);
    ASSERT_TRUE(UiChrHp::showBoss);
    XUI_Manager::Close(bar, nullptr);
    // The flag is static and outlives the view, so closing has to clear it even though no
    // "WaveEnd" was sent.
    kit.Step(2);
    EXPECT_FALSE(UiChrHp::showBoss) << "the next mission's hero bar must not stay up";
}

}  // namespace
