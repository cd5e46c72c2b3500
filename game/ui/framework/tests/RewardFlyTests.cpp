// Reward icons flying from the layer's centre to the currency bar, the battle gold
// counter and the main city's tab buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/MultiFlyAnimation.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/maincity/UiMainCityBg.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/maincity/testing/GoldBarCalls.h"

// Added to each copy of a run: keeps where the copy was when it went.
class ArrivalProbe : public engine::Component {
    ENGINE_COMPONENT(ArrivalProbe, engine::Component)
public:
    // Static because each probe is destroyed together with its copy, and the positions are read
    // afterwards. SetUp clears it, as does each round of a looped test.
    static inline std::vector<engine::Vector3> Arrivals;
    // A copy is destroyed when it arrives, so its position at that moment is where it landed.
    void OnDestroyed() override { Arrivals.push_back(GetTransform()->Position()); }
};
ENGINE_REGISTER_COMPONENT(ArrivalProbe) {}

namespace {

// Flies icons over a test UI root with a fixed frame length, so a number of steps is an exact
// time. Much of the state touched here is static, which is why both SetUp and TearDown reset so
// much.
class RewardFly : public ::testing::Test {
protected:
    void SetUp() override {
        TableSource::SetReader(TableSource::Folder("content"));
        TestUiRoot::Make();
        engine_.Step(1);
        canvas_ = XUI_Manager::GetCanvas(XUI_Layer::ViewTop);
        UiGoldPower::ResetForTesting();
        Sound::ResetForTesting();
        // The spacing of the item sound is kept in a static. A time left by an earlier test could
        // hold back the sound in this one.
        MultiFlyAnimation::_soundInterval.SetLastTime(0);
        ArrivalProbe::Arrivals.clear();
    }
    void TearDown() override {
        // Only the battle counter test adds this entry; for the others the erase does nothing.
        // Left in place, it would point to a destroyed component.
        XUI_Manager::InstDic.erase(&UiBattleGold::StaticType());
        ResourcesDatabase::ResetForTesting();  // the coin sound's load may still be pending
        // The pause test sets the scale to 0, and the scale is global, so later tests would stand
        // still.
        engine::Time::SetTimeScale(1);
        TableSource::ResetReader();
        // Tests change rows of the loaded item table, so the tables are dropped and the next test
        // reads them anew.
        TableDatabase::UnLoadAll();
    }
    // The layer's children made by the flight: the template and its copies.
    std::vector<engine::Transform*> Flying() const {
        std::vector<engine::Transform*> out;
        for (int i = 0; i < canvas_->ChildCount(); ++i) {
            engine::Transform* c = canvas_->GetChild(i);
            // Matches by prefix so that the copies are found along with the template. Objects
            // already marked as destroyed can still hang under the layer and are left out.
            if (c->GetGameObject()->Name().starts_with("flyRootObject") && !c->GetGameObject()->IsDestroyed()) {
                out.push_back(c);
            }
        }
        return out;
    }
    // Probes the copies (the active ones; the template is hidden once they exist).
    int ProbeCopies() {
        // Has to be called while the copies are still flying, since a probe records only what
        // happens after it is added. Returns how many copies it found.
        int n = 0;
        for (engine::Transform* t : Flying()) {
            if (!t->GetGameObject()->ActiveSelf()) continue;
            t->GetGameObject()->AddComponent<ArrivalProbe>();
            ++n;
        }
        return n;
    }
    static void ExpectAllAt(engine::Vector3 target, size_t count) {
        // A failed assertion here leaves only this helper, and the calling test goes on. Only x
        // and y are compared below, within 0.01.
        ASSERT_EQ(ArrivalProbe::Arrivals.size(), count);
        for (engine::Vector3 p : ArrivalProbe::Arrivals) {
            EXPECT_NEAR(p.x, target.x, 0.01f);
            EXPECT_NEAR(p.y, target.y, 0.01f);
        }
    }
    static ItemDeploy* Row(int32_t id) { return TableMgr::GetDeploy<ItemDeploy>(id); }

    // Each step is 0.05 s, so 20 steps make one second.
    engine::Engine engine_{engine::EngineOptions{.fast = true, .frameStep = 0.05}};
    engine::RectTransform* canvas_ = nullptr;
    GoldBarCalls bar;
    UiSoundCalls uiSounds;
};

// Each arriving copy pulses the bar, while the coin sound and the count-up come once for the whole
// run.
TEST_F(RewardFly, GoldGoesToTheBarPulsingOnEachArrivalThenCountsUp) {
    GlidexUtility::PlayAnimation(1, 3, XUI_Layer::ViewTop, false);
    EXPECT_EQ(ProbeCopies(), 3);
    engine_.Step(40);  // 2 s
    ExpectAllAt(UiGoldPower::Gold(), 3);
    EXPECT_EQ(bar.goldPulse.calls, 3);
    EXPECT_EQ(bar.coinSound.calls, 1);
    EXPECT_TRUE(UiGoldPower::Playing);
    // A single count-up of the full amount, 3, and not three of 1.
    EXPECT_EQ(bar.goldCountUps, std::vector<int64_t>{3});
    EXPECT_TRUE(Flying().empty());
}

// Brackets the end of the run from both sides: not finished after 39 frames, finished after 43.
TEST_F(RewardFly, TenCopiesOfABigAmountReachTheBattleCounterIn2Point1Seconds) {
    engine::RectTransform* battle = engine::RectTransform::Create("UiBattleGold",
                                                                  XUI_Manager::GetCanvas(XUI_Layer::Main));
    battle->SetPosition(engine::Vector3(600, -200, 0));
    // Entered by hand so that the flight finds a battle counter. With one present, gold flies to
    // its position and not to the currency bar.
    XUI_Manager::InstDic[&UiBattleGold::StaticType()] = battle->GetGameObject()->AddComponent<UiBattleGold>();
    battle->GetGameObject()->SetActive(false);  // a hidden cached instance counts

    GlidexUtility::PlayAnimation(1, 250, XUI_Layer::ViewTop, false);
    // An amount of 250 is shown by ten copies; the number of icons is capped while the amount is
    // not.
    ASSERT_EQ(Flying().size(), 11u);  // the hidden template and ten copies
    EXPECT_EQ(ProbeCopies(), 10);
    engine_.Step(1);
    EXPECT_EQ(Flying().size(), 11u);  // the template waits for every copy to appear
    engine_.Step(38);                 // 1.95 s
    // 39 frames of 0.05 s have passed. Some copies may have landed, but the last has not, so the
    // count-up must not have begun.
    EXPECT_LT(bar.goldPulse.calls, 10);
    EXPECT_TRUE(bar.goldCountUps.empty());
    engine_.Step(4);  // 2.15 s
    ExpectAllAt({600, -200, 0}, 10);
    // The counter gets the whole 250 at the end, although only ten icons flew.
    EXPECT_EQ(bar.goldCountUps, std::vector<int64_t>{250});
    EXPECT_TRUE(Flying().empty());
}

// The target depends on the item's id and type. Each case also checks how its icon is built: its
// size and whether it has a rarity backing.
TEST_F(RewardFly, ItemsRouteToTheirTabButtonsOrNowhere) {
    ASSERT_NE(Row(40001), nullptr);
    ASSERT_NE(Row(40002), nullptr);
    // The types are set here so that the expected routes do not depend on what the content tables
    // say.
    Row(40001)->type = EItemType::Consume;
    Row(40002)->type = EItemType::RandomGun;
    // Zero copies marks an item with no place to fly to; its target is then not looked at.
    struct Case {
        int32_t id;
        int copies;
        bool rarity;
        engine::Vector3 target;
    };
    for (Case c : {Case{30001, 2, false, UiMainCityView::Equip()}, Case{40001, 2, false, UiMainCityView::Fight()},
                   Case{10001, 1, true, UiMainCityView::Equip()}, Case{20001, 2, true, UiMainCityView::Equip()},
                   Case{40002, 0, true, {}}, Case{2, 2, false, UiGoldPower::Money()}}) {
        SCOPED_TRACE(c.id);
        ArrivalProbe::Arrivals.clear();
        // The case without copies still asks for one, because an amount of 0 would return before
        // the template is made, and the template is inspected below.
        GlidexUtility::PlayAnimation(c.id, c.copies > 0 ? c.copies : 1, XUI_Layer::ViewTop, false);
        std::vector<engine::Transform*> made = Flying();
        ASSERT_FALSE(made.empty());
        engine::Transform* tmpl = made.front();  // drawn beneath the layer: its first child
        EXPECT_EQ(tmpl->GetSiblingIndex(), 0);
        EXPECT_EQ(tmpl->Find("rarity") != nullptr, c.rarity);
        // Children are drawn in order, so the rarity backing has to come first to lie behind the
        // icon.
        if (c.rarity) EXPECT_EQ(tmpl->GetChild(0)->GetGameObject()->Name(), "rarity");
        const float iconSize = static_cast<engine::RectTransform*>(tmpl->Find("icon"))->SizeDelta().x;
        // Only item 20001 of these cases gets the smaller icon of 50; the others use 67.
        EXPECT_FLOAT_EQ(iconSize, c.id == 20001 ? 50.0f : 67.0f);
        if (c.copies > 0) EXPECT_EQ(ProbeCopies(), c.copies);
        engine_.Step(40);
        // 40 steps are 2 s, long enough for one or two copies to land and for the template to be
        // removed.
        if (c.copies > 0) ExpectAllAt(c.target, static_cast<size_t>(c.copies));
        EXPECT_TRUE(Flying().empty());
    }
    // Item 6 goes to the hero tab unless its type has a place of its own.
    for (auto [type, target] : {std::pair{EItemType::Consume, UiMainCityView::Fight()},
                                std::pair{EItemType::CommonItem, UiMainCityView::Hero()}}) {
        auto row = std::make_unique<ItemDeploy>();
        row->id = 6;
        row->type = type;
        // The table takes ownership of the row, so `row` is empty afterwards and each round builds
        // a new one.
        TableMgr::GetTable<ItemDeploy>().SetSection(6, std::move(row));
        ArrivalProbe::Arrivals.clear();
        GlidexUtility::PlayAnimation(6, 1, XUI_Layer::ViewTop, false);
        EXPECT_EQ(ProbeCopies(), 1);
        engine_.Step(40);
        ExpectAllAt(target, 1);
    }
}

// Both requests have to end without leaving a template on the layer or starting a count-up. The
// unknown id is also reported in the record log.
TEST_F(RewardFly, NothingFliesForNoAmountOrAnUnknownItem) {
    GlidexUtility::PlayAnimation(1, 0, XUI_Layer::ViewTop, false);
    Dbg::GetRecordLog();
    GlidexUtility::PlayAnimation(987654, 5, XUI_Layer::ViewTop, false);
    EXPECT_NE(Dbg::GetRecordLog().find("987654"), std::string::npos);
    // 2.5 s is longer than a full run of ten copies takes, so a late arrival would be seen.
    engine_.Step(50);
    EXPECT_TRUE(Flying().empty());
    EXPECT_TRUE(bar.goldCountUps.empty());
    EXPECT_EQ(bar.goldPulse.calls, 0);
}

TEST_F(RewardFly, RunCapsItsCopiesAndCallsBackInOrder) {
    // Given the name that Flying() looks for, so the original is counted along with its copies.
    engine::RectTransform* icon = engine::RectTransform::Create("flyRootObject", canvas_);
    std::vector<std::string> calls;
    MultiFlyAnimation fly;
    // The callbacks write to `calls` by reference, so both it and `fly` have to stay alive until
    // the steps below are done.
    fly.OnAllStartFly = [&] { calls.push_back("allStart"); };
    fly.OnOneFlyFinish = [&] { calls.push_back("one"); };
    fly.OnFirstFlyFinish = [&] { calls.push_back("first"); };
    fly.OnAllFlyFinish = [&] { calls.push_back("all"); };
    // Asks for 40 copies, more than a run will make, to show the cap.
    fly.DoMultiFlyAnimation(icon->GetGameObject(), {70, 70}, canvas_, {0, 0, 0}, 40, {-80, 80, -80, 80}, 0, 1.5f,
                            false);
    EXPECT_EQ(Flying().size(), 16u);  // the original and 15 copies
    engine_.Step(60);
    // One allStart, fifteen one, one first and one all make 18. "first" follows the first "one",
    // so the other fourteen fill places 3 to 16 and "all" comes last.
    ASSERT_EQ(calls.size(), 18u);
    EXPECT_EQ(calls[0], "allStart");
    EXPECT_EQ(calls[1], "one");
    EXPECT_EQ(calls[2], "first");
    EXPECT_EQ(calls[16], "one");
    EXPECT_EQ(calls[17], "all");
}

// Unscaled copies keep flying while the game is paused; the item sound, spaced on game
// time, then plays once.
TEST_F(RewardFly, IndependentCopiesFlyThroughAPauseWithOneItemSound) {
    // Two steps give 0.1 s of game time. SetUp put the last sound at 0 and the clock is about to
    // stop, so without them the first arrival would find no time passed and stay silent.
    engine_.Step(2);  // some game time has passed since the last item sound
    engine::Time::SetTimeScale(0);
    // The last argument makes the flight run on unscaled time; with false the copies would not
    // move at scale 0.
    GlidexUtility::PlayAnimation(1, 5, XUI_Layer::ViewTop, true);
    // 45 steps are 2.25 s of real time, enough for all five to land.
    engine_.Step(45);
    EXPECT_EQ(bar.goldCountUps, std::vector<int64_t>{5});
    // Five copies arrive, but game time stands still between them, so the spacing lets only the
    // first one sound.
    EXPECT_EQ(uiSounds.Count(21005), 1u);
}

}  // namespace
