// The battle HUD of the bundled missions, entered through the scene flow and the
// mission's start-up on the controlled clock: the views each scene type opens, in order,
// and the root's plates; in mission 1 the first wave waiting for the new-enemy button,
// the tracking arrow of every new enemy, a gold pick-up pulsing the counter, and the
// mission's success closing every view the HUD opened.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/modes/EndlessMgr.h"
#include "game/ui/battle/UIMonsterArrow.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"

namespace {

using Names = std::vector<std::string>;

struct Seen {
    std::vector<bool> buttonReadyAtWaveStart;
    std::vector<engine::Ref<MonsterBase>> created;
};
Seen* seen = nullptr;

void OnWaveStart(const EventArg&) {
    seen->buttonReadyAtWaveStart.push_back(UIMonsterInfoBtn::IsUIMonsterInfoBtnReady());
}
void OnMonsterCreate(const EventArg& arg) {
    if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit) seen->created.emplace_back(*unit);
}

bool Shown(const engine::Component* widget) { return engine::CanvasGroup::EffectiveAlpha(widget->GetGameObject()) > 0; }

class MissionHudPerSceneType : public MissionContentFixture {
protected:
    void SetUp() override {
        launcherUiRoot = true;
        MissionContentFixture::SetUp();
        seen = &log;
        GameEventCenter::AddListener(GameEventName::WaveStart, &OnWaveStart);
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        GameWorld::CRC32 = 1;
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::WaveStart, &OnWaveStart);
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        MissionContentFixture::TearDown();
        GameWorld::CRC32 = 0;
        seen = nullptr;
    }
    static Names Opened() {
        Names out;
        for (const engine::Ref<XUI_Instance>& v : UiMissionView::AllMissionUi)
            out.push_back(v.Get() ? v.Get()->GetType().Name() : "(gone)");
        return out;
    }
    static std::vector<bool> Plates() {
        UIMissionViewBind* b = XUI_Manager::GetInstance<UiMissionView>()->Bind();
        return {Shown(b->Bg.Get()), Shown(b->GoldBg.Get()), Shown(b->Setting.Get())};
    }

    Seen log;
};

const Names kNormal = {"UiMissionView", "UiChrHp2D",   "UIWaveProgress",   "UiMissionDebugBtns", "UiBattleGold",
                       "UIBossHpBar",   "UiFpsMemory", "UIMissionRollBtn", "UIBattleExp",        "UiGunList",
                       "UiReloadBtn",   "UiSkillBtn",  "UIMonsterInfoBtn"};
const Names kEndless = {"UiMissionView", "UiChrHp2D",   "UIWaveProgress",   "UiMissionDebugBtns",
                        "UIBossHpBar",   "UiFpsMemory", "UIMissionRollBtn", "UIBattleEndless",
                        "UiGunList",     "UiReloadBtn", "UiSkillBtn",       "UIMonsterInfoBtn"};

}  // namespace

TEST_F(MissionHudPerSceneType, MissionOneOpensTheNormalHudAndClosesItOnSuccess) {
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    Mission* mission = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            mission = Mission::ActiveMission();
            return mission && Mission::InitFinish && MissionWaveMgr::WaveMgr() &&
                   MissionWaveMgr::WaveMgr()->StartedWave == 1;
        },
        900));
    EXPECT_EQ(Opened(), kNormal);
    EXPECT_EQ(Plates(), (std::vector<bool>{true, true, true}));
    // The first wave started only once the new-enemy button was up.
    ASSERT_FALSE(log.buttonReadyAtWaveStart.empty());
    EXPECT_TRUE(log.buttonReadyAtWaveStart.front());

    // Every enemy of the wave that the hero may damage is tracked by an arrow.
    ASSERT_TRUE(StepUntil([&] { return !log.created.empty(); }, 300));
    Step(1);
    for (const engine::Ref<MonsterBase>& ref : log.created) {
        MonsterBase* unit = ref.Get();
        ASSERT_TRUE(unit);
        int arrows = 0;
        for (UIMonsterArrow* a : engine::GameObject::FindObjectsOfType<UIMonsterArrow>())
            arrows += a->Master.Get() == unit;
        EXPECT_EQ(arrows, 1) << unit->Name();
    }

    // A gold pick-up pulses the counter's icon.
    UiBattleGold* gold = UiBattleGold::GetInstance();
    ASSERT_TRUE(gold && gold->Bind());
    mission->DropMgr()->AddMonsterGold(5);
    Step(2);
    EXPECT_GT(gold->Bind()->IconTrans->LocalScale().x, 1.0f);
    Step(15);
    EXPECT_FLOAT_EQ(gold->Bind()->IconTrans->LocalScale().x, 1.0f);

    // The fight to its win: every enemy dies a moment after it appears.
    std::vector<engine::Ref<XUI_Instance>> views = UiMissionView::AllMissionUi;
    for (int i = 0; i < 30 * 180 && mission->SucceededAt.empty(); ++i) {
        Step(1);
        for (const engine::Ref<MonsterBase>& ref : log.created) {
            MonsterBase* unit = ref.Get();
            if (unit && !unit->InDie() && !unit->InCache && unit->GetType().Name() != "DropItemCreator")
                unit->HitMgr()->DirectDie(EDamageType::DirectDie, true);
        }
    }
    ASSERT_FALSE(mission->SucceededAt.empty()) << "mission 1 was never won";
    Step(1);
    EXPECT_TRUE(UiMissionView::AllMissionUi.empty());
    for (const engine::Ref<XUI_Instance>& v : views) {
        if (XUI_Instance* view = v.Get()) EXPECT_FALSE(view->InOpen()) << view->GetType().Name();
    }
}

TEST_F(MissionHudPerSceneType, TheEndlessMissionOpensItsModeHudWithoutTheGoldCounter) {
    Step(40);
    SceneLoader::EnterMission(60, 101, 1000, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            Mission* m = Mission::ActiveMission();
            return m && Mission::InitFinish && UIMonsterInfoBtn::IsUIMonsterInfoBtnReady();
        },
        900));
    EXPECT_EQ(Opened(), kEndless);
    EXPECT_EQ(Plates(), (std::vector<bool>{true, false, true}));
    GameEventCenter::Send("WaveEnd", EventArg{});
    EXPECT_EQ(Plates(), (std::vector<bool>{true, false, true})) << "the wave's end leaves the gold plate hidden";
}
