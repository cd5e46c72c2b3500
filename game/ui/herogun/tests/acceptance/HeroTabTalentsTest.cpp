// The hero tab of the headless main city on the bundled content and the controlled
// clock, with a profile holding talent points and diamonds: the tab opened from its
// bottom button, a talent unlocked with the level-changed view, a ten-step level-up
// that runs out of diamonds after three steps, and the street's second hero bought in
// the skin window.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/UiDump.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/G.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/StreetDataMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/herogun/UIHeroItem.h"
#include "game/ui/herogun/UIHeroReward.h"
#include "game/ui/herogun/UILevelChangedView.h"
#include "game/ui/herogun/UiHeroLevelUp.h"
#include "game/ui/herogun/UiHeroLevelUpItemBind.h"
#include "game/ui/herogun/UiHeroLevelUpNodeBind.h"
#include "game/ui/herogun/UiHeroSkinView.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/maincity/UiMainCityView.h"

namespace {

using Patch = hp::ScopedPatch;

// The listener is a plain function with nothing to capture, so its count lives at file scope. The
// test compares running totals counted from zero: 1 after the unlock, 2 after the ten-step run.
int abilityEvents = 0;
void OnAbility(const EventArg&) { ++abilityEvents; }

std::vector<std::string> Lines(const std::string& dump) {
    std::vector<std::string> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}
// The line must hold something other than spaces: on a blank one find_first_not_of gives npos and
// substr throws. Named tests for that before it calls this.
std::string Trimmed(const std::string& line) { return line.substr(line.find_first_not_of(' ')); }
// The dump lines of objects with that name, in order.
std::vector<std::string> Named(const std::string& dump, const std::string& name) {
    std::vector<std::string> out;
    // The name has to open the trimmed line and be followed by a space, so "Star1" does not pick
    // up a line that starts with "Star10". Matches are returned with their indentation.
    for (const std::string& line : Lines(dump))
        if (line.find_first_not_of(' ') != std::string::npos && Trimmed(line).rfind(name + " ", 0) == 0)
            out.push_back(line);
    return out;
}
std::string LayerDump(XUI_Layer layer) {
    // A layer without a canvas gives an empty string, on which Named finds no lines and Has finds
    // no text, so the caller's expectation fails instead of a null canvas being dumped.
    engine::RectTransform* canvas = XUI_Manager::GetCanvas(layer);
    return canvas ? engine::UiDump::Dump(canvas) : std::string();
}
bool Has(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

class HeroTabTalents : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, but TearDown still runs. The profile
    // is created before the equipment, mail, hero and street data, and the battle hero is selected
    // only after HeroDataMgr::Init.
    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        resources.StartDatabase();
        TestUiRoot::Make(true, {1080, 1920});
        PlayerDataMgr::ResetForTesting();
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        Sound::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        UiGoldPower::ResetForTesting();
        UiMainCityView::_isFirstInit = true;
        Net::Reset();
        // The fixture profile: street 1's hero in battle, talent points and diamonds.
        PlayerDataMgr::CreatePlayerData(7302, "talents");
        EquipDataMgr::CreateEmptyData(4);
        MailDataMgr::CreateMailData();
        HeroDataMgr::Init();
        StreetDataMgr::GetStreetInfo(1);
        ASSERT_TRUE(HeroDataMgr::SelectCurEquipHero(1001));
        // The unlock in part 2 is paid from these 500, and the test checks what is left against
        // the talent's own table cost.
        ItemMgr::AddItem(6, 500, "fixture");
        // 170 diamonds: three steps at 50 each leave 20, too little for a fourth. Part 3 expects
        // exactly that remainder.
        PlayerDataMgr::SetMoney(3 * 50 + 20);
        // The level draws of street 1's first talent are seeded to +1.
        AbilityDeploy::GetDeploy(1, 1)->add = {{1, 100}};
        GameEventCenter::AddListener("OnAbilityLevelUp", EventListener(&OnAbility));
    }
    // The instance table, the profile and the table source are shared by the whole process, so
    // they are cleared here. Unloading the tables also keeps the edited talent row from reaching a
    // later test.
    void TearDown() override {
        Net::Reset();
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    // The condition is tested before a frame is stepped, so one that already holds costs no frame.
    // It is evaluated once more for the return value, so it must bear repeated calls; this also
    // counts a condition that comes true on the last frame.
    bool StepUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1);
        return done();
    }
    void StepSeconds(float seconds) {
        // The small allowance keeps float rounding in the summed clock from costing an extra
        // frame: a wait of 0.3 ends once 0.2999 seconds have passed. Time moves in whole frames,
        // so a wait can run over by part of one.
        const float end = engine::Time::GameTime() + seconds - 1e-4f;
        while (engine::Time::GameTime() < end) engine.Step(1);
    }
    // The gold bar is up before the city starts to show. The result is null if the city has no
    // instance by the end, which the test asserts against.
    UiMainCityView* LoadCity() {
        UiGoldPower* bar = nullptr;
        XUI_Manager::Show<UiGoldPower>([&bar](UiGoldPower* v) { bar = v; });
        StepUntil([&] { return bar != nullptr; });
        bool done = false;
        engine::Routine show = UiMainCityView::Show([](float) {});
        // The routine and the flag are passed as parameters because a coroutine keeps its
        // parameters in its own frame. Captures would stay in the lambda object, which can be gone
        // when the coroutine resumes.
        auto wrap = [](engine::Routine inner, bool* flag) -> engine::Routine {
            co_await inner;
            *flag = true;
        };
        engine::Routines::StartOnWorld(wrap(std::move(show), &done));
        StepUntil([&] { return done; });
        return XUI_Manager::GetInstance<UiMainCityView>();
    }
    // Invokes the click handlers directly, with no pointer event, so it shows what a button does
    // and not that a player could reach it. A failed assertion leaves only this helper; the test
    // goes on after it.
    static void Press(const engine::Ref<XUI_Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }

    // Declared before the engine, so it is built first and destroyed last: the resources are still
    // there while the engine shuts down.
    BundledResources resources;
    engine::Engine engine{engine::EngineOptions{.fast = true}};
};

// The four parts run on one profile and build on each other: part 3 spends the diamonds from SetUp
// and counts events on from part 2, and part 4 starts from the item that is still being viewed.
TEST_F(HeroTabTalents, TabTalentsLevelUpsAndASkin) {
    std::vector<int32_t> checks;
    // Both patches note their arguments and then run the real body, so the game behaves as it
    // would without them. The vectors are declared before the patches that write to them and so
    // outlive them.
    Patch box("RechargeDataMgr.CheckNewTimingBox", [&](hp::Call& call) {
        checks.push_back(static_cast<int32_t>(call.Arg<ETimingBoxCheck>(0)));
        call.Body();
    });
    std::vector<std::pair<int32_t, int32_t>> pairs;
    Patch anim("UiHeroLevelUpItemBind.PlayLevelUpAnimOnce", [&](hp::Call& call) {
        pairs.emplace_back(call.Arg<int32_t>(0), call.Arg<int32_t>(1));
        call.Body();
    });

    // 1. The hero tab from its bottom button.
    UiMainCityView* city = LoadCity();
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(city->BtnHero);
    city->BtnHero->OnBtnClick();
    StepSeconds(0.6f);
    UiHeroView* tab = XUI_Manager::GetInstance<UiHeroView>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->InSwitchOn);
    std::string dump = LayerDump(XUI_Layer::Main);
    const std::vector<std::string> names = Named(dump, "heroNameText");
    std::vector<StreetListDeploy*> streets;
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) streets.push_back(row);
    // Fatal, because the loop below indexes names by street and would run past the end if there
    // were fewer names than streets.
    ASSERT_EQ(names.size(), streets.size()) << dump;
    for (size_t i = 0; i < streets.size(); ++i) {
        // The name is accepted either as the table holds it or as G::R returns it.
        const RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(StreetDataMgr::GetStreetInfo(streets[i]->id)->HeroId);
        EXPECT_TRUE(Has(names[i], hero->nick) || Has(names[i], G::R(hero->nick))) << names[i];
    }
    const std::vector<std::string> viewing = Named(dump, "viewingMark");
    ASSERT_EQ(viewing.size(), 1u) << "one item viewed";
    EXPECT_TRUE(tab->CurViewingItem()->BSelect());
    EXPECT_EQ(tab->CurViewingHeroInfo()->HeroId, 1001) << "the battle hero's street";
    EXPECT_TRUE(Has(dump, "Text(\"LV 1\"")) << dump;
    const std::string stars = engine::UiDump::Dump(tab->Bind()->HeroStar->GetTransform());
    // The three names are added up because the total matters, not which star object is shown.
    // After the unlock the same sum over the Tips layer has to be 2.
    EXPECT_EQ(Named(stars, "Star0").size() + Named(stars, "Star1").size() + Named(stars, "Star2").size(), 1u) << stars;
    // The Fight page the city opens on checks its occasion first, then the hero tab its own.
    EXPECT_EQ(checks, (std::vector<int32_t>{1, 2})) << "checkpoints EnterMainView, EnterHero";

    // 2. The talent window; talent 2 unlocked.
    Press(tab->Bind()->BtnLevelUp);
    ASSERT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UiHeroLevelUp>() != nullptr; }));
    UiHeroLevelUp* window = XUI_Manager::GetInstance<UiHeroLevelUp>();
    StepSeconds(0.3f);
    // Nodes counts from 0 and the detail's Index from 1, so Nodes[1] opens talent 2.
    Press(window->Bind()->Nodes[1]->Btn);
    UiHeroLevelUpItemBind* detail = window->Bind()->Item.Get();
    ASSERT_EQ(detail->Index(), 2);
    Press(detail->UnLock);
    EXPECT_EQ(ItemMgr::GetItemCount(6), 500 - AbilityDeploy::GetDeploy(1, 2)->unlockCost) << "points spent";
    EXPECT_EQ(abilityEvents, 1);
    UILevelChangedView* changed = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        engine::RectTransform* tips = XUI_Manager::GetCanvas(XUI_Layer::Tips);
        // The view is searched for under the Tips canvas, and the pointer is set afresh on each
        // call, so it stays null until the component is there.
        changed = tips ? tips->GetGameObject()->GetComponentInChildren<UILevelChangedView>() : nullptr;
        return changed != nullptr;
    }));
    UiHeroStarBind* newStars = changed->Bind()->HeroStar.Get();
    std::string tips = LayerDump(XUI_Layer::Tips);
    EXPECT_EQ(Named(tips, "Star0").size() + Named(tips, "Star1").size() + Named(tips, "Star2").size(), 2u) << tips;
    // The second star's scale is read three times: 0 when the view is found, still 0 after 0.4
    // seconds, and 1 after 0.9 in all. The delay and the pop-in must both fit between the last two
    // readings.
    EXPECT_EQ(newStars->StarObj[1]->GetTransform()->LocalScale().x, 0.0f);
    StepSeconds(0.4f);
    EXPECT_EQ(newStars->StarObj[1]->GetTransform()->LocalScale().x, 0.0f) << "not before half a second";
    StepSeconds(0.5f);
    EXPECT_NEAR(newStars->StarObj[1]->GetTransform()->LocalScale().x, 1.0f, 1e-4f) << "popped in";
    Press(changed->Bind()->Bg);
    StepSeconds(2.5f);
    Press(window->Bind()->CloseBtn);
    StepSeconds(0.3f);
    EXPECT_TRUE(Has(LayerDump(XUI_Layer::Main), "Text(\"LV 2\"")) << "the panel after the close";

    // 3. Ten steps of talent 1 with diamonds for three.
    pairs.clear();
    Press(tab->Bind()->BtnLevelUp);
    StepSeconds(0.3f);
    window = XUI_Manager::GetInstance<UiHeroLevelUp>();
    ASSERT_EQ(window->SelectedIndex(), 1) << "opens on node 1";
    // Marks where this run's log entries begin; earlier spending is in the same list.
    const size_t logsBefore = LogMgr::Events.size();
    Press(window->Bind()->Item->LvUp10);
    int spends = 0;
    for (size_t i = logsBefore; i < LogMgr::Events.size(); ++i)
        if (LogMgr::Events[i].name == "log_money" && Has(LogMgr::Events[i].pairs.back(), "levelup10")) ++spends;
    EXPECT_EQ(spends, 3);
    // 170 - 3 * 50 = 20, so the fourth step took nothing.
    EXPECT_EQ(PlayerDataMgr::Money(), 20);
    EXPECT_EQ(abilityEvents, 2) << "one event for the run";
    StepSeconds(7.0f);
    // With the draws seeded to +1, the levels go 1, 2, 3, 4, and each animation starts from the
    // level where the one before it ended.
    EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 3}, {3, 4}})) << "in order";
    Press(window->Bind()->CloseBtn);
    StepSeconds(0.3f);

    // 4. The skin window on street 1 buys its Money hero.
    PlayerDataMgr::SetMoney(520);
    // Held as a Ref and not as a raw pointer, so that the check after the purchase can tell
    // whether the item still exists.
    engine::Ref<UIHeroItem> oldItem = tab->CurViewingItem();
    ASSERT_TRUE(oldItem);
    ASSERT_EQ(oldItem->Bind()->selectedImage->CanvasGroup()->Alpha(), 1.0f);
    Press(tab->Bind()->BtnEquip);
    ASSERT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UiHeroSkinView>() != nullptr; }));
    UiHeroSkinView* skins = XUI_Manager::GetInstance<UiHeroSkinView>();
    StepSeconds(0.3f);
    Press(skins->Bind()->RightButton);
    ASSERT_EQ(skins->SelectedId(), 1002);
    ASSERT_EQ(TableMgr::GetDeploy<RoleDeploy>(1002)->wayToUnlock, EWayToUnlock::Money);
    Press(skins->Bind()->buyButton);
    EXPECT_EQ(PlayerDataMgr::Money(), 20) << "diamonds spent";
    EXPECT_EQ(HeroDataMgr::GetCurEquipHero(), 1002) << "the battle hero changed";
    ASSERT_TRUE(oldItem) << "the event reached the item shown";
    // No frame is stepped between the press and this check, so the mark has to change within the
    // click itself.
    EXPECT_EQ(oldItem->Bind()->selectedImage->CanvasGroup()->Alpha(), 0.0f) << "its mark followed the event";
    StepSeconds(0.3f);
    EXPECT_TRUE(Has(LayerDump(XUI_Layer::ViewTop), "UIHeroReward")) << "the new-hero pop-up";
    // The viewed item is asked for again instead of reusing oldItem, whose mark has just been seen
    // off; the one viewed now must show hero 1002 with its mark on.
    UIHeroItem* street1 = tab->CurViewingItem();
    ASSERT_NE(street1, nullptr);
    EXPECT_EQ(street1->HeroInfo()->HeroId, 1002);
    EXPECT_EQ(street1->Bind()->selectedImage->CanvasGroup()->Alpha(), 1.0f);
}

}  // namespace
