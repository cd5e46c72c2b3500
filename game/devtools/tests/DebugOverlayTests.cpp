// The developer overlay of developer missions: the hot keys injected as key releases on a
// developer mission of the combat kit, and the columns its GUI pass draws.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/devtools/DebugMain.h"
#include "game/hero/Character.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/input/Operator.h"
#include "game/hero/input/PcOperator.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/Mission.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

using engine::Input;
using engine::KeyCode;

namespace {

// The labels of the last GUI pass whose text starts with the prefix.
std::vector<engine::GuiLabel> LabelsStartingWith(const std::string& prefix) {
    std::vector<engine::GuiLabel> out;
    // rfind with start 0 can match at index 0 alone, which makes this a starts-with test. An empty
    // prefix matches every label, and the touch-target test relies on that to fetch the whole
    // pass.
    for (const engine::GuiLabel& l : engine::Gui::Labels())
        if (l.text.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}
// Joins the labels one per line, to be printed when an expectation about a label fails.
std::string AllTexts() {
    std::string out;
    for (const engine::GuiLabel& l : engine::Gui::Labels()) out += l.text + "\n";
    return out;
}
bool Drawn(const std::string& prefix) { return !LabelsStartingWith(prefix).empty(); }

// A developer mission of the kit with its hero (1000 hit points) and the keyboard source
// on the mission's root, as the mission's own set-up installs it.
class DeveloperMission : public CombatTest {
protected:
    // The time scale and InShowChrState are static and survive from one test to the next, so they
    // are reset before anything is built. The key source goes onto the mission's object, so the
    // mission has to be started first, and the overlay is then taken from that source.
    DeveloperMission() {
        TimeScaleManager::ResetTimeScale();
        DebugMain::InShowChrState = false;
        hero = kit.SpawnCharacter({.name = "Hero", .hp = 1000});
        GamePlayer::SetActiveCharacter(hero);
        mission = kit.StartMission({.id = 1, .type = ESceneType::Debug, .waveCount = 3});
        source = mission->GetGameObject()->AddComponent<PcOperator>();
        overlay = source->DebugView();
    }
    ~DeveloperMission() override {
        // Puts back the process-wide state a test may have changed: patches, clock, state-bit
        // switch, active hero and operator kind. A test that ends with slow motion or the bits
        // switched on would otherwise leak into the next one.
        hp::RemoveAllPatches();
        TimeScaleManager::ResetTimeScale();
        DebugMain::InShowChrState = false;
        GamePlayer::SetActiveCharacter(nullptr);
        Operator::CurOperator = EOperator::Mobile;
    }
    // The key pressed on the next frame and released on the one after.
    void Tap(KeyCode key) {
        // A tap takes two frames, and the labels read after it are those of the frame in which the
        // key went up.
        Input::Timeline().Next().KeyDown(key);
        kit.Step();
        Input::Timeline().Next().KeyUp(key);
        kit.Step();
    }

    Character* hero = nullptr;
    Mission* mission = nullptr;
    PcOperator* source = nullptr;
    DebugMain* overlay = nullptr;
};

TEST_F(DeveloperMission, TheHotKeysActOnTheHeroTheEnemiesAndTheClock) {
    ASSERT_TRUE(hero);
    ASSERT_TRUE(overlay);
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 6}});
    // The ally differs from the enemy in its team, which is what the K step tells apart; the C
    // step heals both.
    MonsterBase* ally = kit.SpawnMonster({.name = "Ally", .position = {2, 0, 6}, .team = TeamType::Self});
    ASSERT_TRUE(enemy && ally);

    // The steps share one mission and run in this order. B, G and F each appear twice, and the
    // second check depends on the state the first tap left behind. C comes before K so that both
    // monsters are still alive when they are healed.
    const struct {
        KeyCode key;
        const char* what;
        std::function<void()> check;
    } steps[] = {
        {KeyCode::B, "B: invincible",
         [&] {
             EXPECT_TRUE(hero->BuffMgr()->HasBuffId(1));
             EXPECT_TRUE(overlay->inWudi);
             ASSERT_EQ(LabelsStartingWith("无敌中").size(), 1u);
             EXPECT_EQ(LabelsStartingWith("无敌中")[0].rect.y, 120);
         }},
        {KeyCode::B, "B again: buff 1 gone",
         [&] {
             EXPECT_FALSE(hero->BuffMgr()->HasBuffId(1));
             EXPECT_FALSE(overlay->inWudi);
             EXPECT_FALSE(Drawn("无敌中"));
         }},
        {KeyCode::G, "G: slow motion", [&] { EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForG, 0.1f); }},
        {KeyCode::G, "G again: normal speed", [&] { EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForG, 1.0f); }},
        {KeyCode::R, "R: 30 % of 1000 hit points", [&] { EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 700); }},
        {KeyCode::C, "C: every monster healed by 100", [&] {}},
        {KeyCode::K, "K: the enemies die, the hero's team is spared",
         [&] {
             // Both monsters stand in the same scene, so the ally's survival shows that K selects
             // by team and not by type.
             EXPECT_TRUE(enemy->InDie());
             EXPECT_FALSE(ally->InDie());
         }},
        {KeyCode::F, "F: the state bits",
         [&] {
             EXPECT_TRUE(DebugMain::InShowChrState);
             ASSERT_TRUE(Drawn("None:False"));
             EXPECT_EQ(LabelsStartingWith("None:")[0].rect.y, 15);
             EXPECT_EQ(LabelsStartingWith("InFire:")[0].rect.y, 30);
             ASSERT_TRUE(Drawn("InFight:True")) << "the source keeps the hero in a fight";
             EXPECT_EQ(LabelsStartingWith("InFight:")[0].style.fontSize, 18) << "true values in the attribute style";
             EXPECT_EQ(LabelsStartingWith("InFire:")[0].style.fontSize, 16) << "false values in the buff style";
             ASSERT_TRUE(Drawn("InReload："));
             // The rows are 15 apart starting at 15, so y = 285 makes this the nineteenth row. Its
             // text has a full-width colon, unlike "InFire:", and the prefix must be spelled the
             // same way to match.
             EXPECT_EQ(LabelsStartingWith("InReload：")[0].rect.y, 15 * 19);
         }},
        {KeyCode::F, "F again: no state bits", [&] { EXPECT_FALSE(Drawn("None:")); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // The hit points are set to 500 right before the tap, so that 600 afterwards proves a gain
        // of exactly 100. The comparison sits in the loop, next to this set-up, and the table's
        // check for C is therefore empty.
        if (s.key == KeyCode::C) {
            ally->AttrMgr()->SetHp(500);
            enemy->AttrMgr()->SetHp(500);
        }
        Tap(s.key);
        s.check();
        if (s.key == KeyCode::C) {
            EXPECT_EQ(ally->AttrMgr()->GetCurHp(), 600);
            EXPECT_EQ(enemy->AttrMgr()->GetCurHp(), 600);
        }
    }
}

// The second tap removes buff 1 by its id, whoever added it, so the hero does not stay invincible
// through the buff of the other source.
TEST_F(DeveloperMission, BRemovesABuffOneAnotherSourceAddedWhileInvincible) {
    Tap(KeyCode::B);
    MonsterBase* other = kit.SpawnMonster({.name = "Other", .team = TeamType::Self});
    hero->BuffMgr()->Add(1, other, 0, nullptr);
    Tap(KeyCode::B);
    EXPECT_FALSE(hero->BuffMgr()->HasBuffId(1));
}

TEST_F(DeveloperMission, TheAttributeColumnStartsItsHeroLinesAt125WithoutEquipmentBonuses) {
    // An empty loadout gives the column equipment data to read but no bonus to list, so no line is
    // pushed down and the positions below are the base layout.
    hero->EquipsData = std::make_shared<EquipsLoadedData>();
    Tap(KeyCode::V);
    EXPECT_TRUE(overlay->inProp);
    const struct {
        const char* prefix;
        float x, y;
    } lines[] = {
        {"玩家当前血量:1000 / 1000", 0, 75},
        {"英雄 atk ", 0, 125},
        {"英雄(%) atk ", 0, 150},
        {"总减伤:", 0, 195},
        {"枪械射速:", 0, 235},
        {"单发子弹伤害:", 0, 340},
        {"广告次数:", 0, 415},
        {"人提升:", 0, 435},
        {"掩体:", 0, 645},
        {"Mon hp:", 0, 665},
        {"最后一次攻击伤害:", 0, 715},
        {"----Buff减伤:", 0, 890},
        {"AllBuffDps:", 340, 100},
        {"AllBuffHp:", 340, 125},
        {"buff:", 340, 150},
        {"词条:", 340, 195},
    };
    // Each prefix has to match exactly one label. "英雄 atk " keeps its space after the first word
    // so that it does not also find the "英雄(%) atk " line.
    for (const auto& l : lines) {
        SCOPED_TRACE(l.prefix);
        const std::vector<engine::GuiLabel> found = LabelsStartingWith(l.prefix);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].rect.x, l.x);
        EXPECT_EQ(found[0].rect.y, l.y);
    }
    EXPECT_FALSE(Drawn("--装备血量(")) << "no equipment lines";

    // The second tap switches the column off again, and the labels of the last pass no longer hold
    // its first line.
    Tap(KeyCode::V);
    EXPECT_FALSE(overlay->inProp);
    EXPECT_FALSE(Drawn("玩家当前血量:"));
}

TEST_F(DeveloperMission, EquipmentBonusesAndBuffsPushTheirLinesDown) {
    auto loadout = std::make_shared<EquipsLoadedData>();
    auto helmet = std::make_shared<EquipedDataBase>();
    // The two items give three bonus lines: the helmet one for hit points and one for damage
    // reduction, the ring one for its attack share, where 0.125 is shown as 12.5%.
    helmet->Hp = 50;
    helmet->ReduceDmg = 7;
    auto ring = std::make_shared<EquipedDataBase>();
    ring->ExtraAtk = 0.125f;
    loadout->LoadedEquips[EEquipSlot::Helmet] = helmet;
    loadout->LoadedEquips[EEquipSlot::Ornaments1] = ring;
    hero->EquipsData = loadout;
    hero->BuffMgr()->Add(1, hero, 0, nullptr);
    Tap(KeyCode::V);
    const struct {
        const char* text;
        float y;
    } lines[] = {{"--装备血量(Helmet) : 50", 100},
                 {"--装备减伤(Helmet) : 7", 120},
                 {"--饰品攻击加成(Ornaments1) : 12.5%", 140},
                 {"英雄 atk ", 185}};
    // Each bonus line takes 20, so the three stand at 100, 120 and 140, and the hero line moves
    // from its base of 125 to 125 + 3 x 20 = 185.
    for (const auto& l : lines) {
        SCOPED_TRACE(l.text);
        ASSERT_EQ(LabelsStartingWith(l.text).size(), 1u) << AllTexts();
        EXPECT_EQ(LabelsStartingWith(l.text)[0].rect.y, l.y);
    }
    // The name is read from the buff's own row, so a renamed row does not break the test; the 1
    // stands for the single Add above.
    const std::string buffLine = "--" + hero->BuffMgr()->GetBuffById(1)->Deploy->name + "(1层)   ";
    ASSERT_EQ(LabelsStartingWith(buffLine).size(), 1u) << AllTexts();
    EXPECT_EQ(LabelsStartingWith(buffLine)[0].rect.x, 340);
    EXPECT_EQ(LabelsStartingWith(buffLine)[0].rect.y, 175);
    // Without buffs this heading stands at 195; the one buff line moves it down by 20.
    EXPECT_EQ(LabelsStartingWith("词条:")[0].rect.y, 215) << "below the one buff";
}

TEST_F(DeveloperMission, AZeroFireRateAndAOneWaveMissionShowZeroNotUndefinedNumbers) {
    // Neither the bullet damage (÷ the rate) nor the growth blend (÷ waves − 1) divides by zero.
    EXPECT_EQ(DebugMain::SingleBulletDamage(1.5f, 1000, 0.0f), 0);
    // A negative or NaN rate has to give 0 just like a zero one; NaN fails every ordered
    // comparison, so a plain "rate <= 0" test would let it through.
    EXPECT_EQ(DebugMain::SingleBulletDamage(1.5f, 1000, -2.0f), 0);
    EXPECT_EQ(DebugMain::SingleBulletDamage(1.5f, 1000, std::nanf("")), 0);
    // The regular case: 1.5 x 1000 / 4 = 375.
    EXPECT_EQ(DebugMain::SingleBulletDamage(1.5f, 1000, 4.0f), 375);
    EXPECT_EQ(DebugMain::WaveBlend(1, 1), 0.0f);
    EXPECT_EQ(DebugMain::WaveBlend(3, 0), 0.0f);
    // Wave 2 of 3 is (2 - 1) / (3 - 1) = 0.5, and wave 9 of 3 would be 8 / 2 = 4 without the clamp
    // to 1.
    EXPECT_EQ(DebugMain::WaveBlend(2, 3), 0.5f);
    EXPECT_EQ(DebugMain::WaveBlend(9, 3), 1.0f) << "clamped";

    // The row is changed after the mission was started with three waves, so the overlay has to
    // read the count while drawing. One wave makes the divisor waves - 1 zero.
    kit.MissionRow()->WaveCount = 1;
    hero->GunMgr()->MasterGun = engine::GameObject::Create("Gun")->AddComponent<Gun>();
    hero->GunMgr()->MasterGun->GunData = std::make_shared<GunData>();
    hero->GunMgr()->MasterGun->GunData->FireRate = 0;
    hero->GunMgr()->MasterGun->GunData->DamageFactor = 2;
    Tap(KeyCode::V);
    ASSERT_TRUE(Drawn("单发子弹伤害:0"));
    // Drawn compares a prefix, which "0.5" would satisfy too; comparing the whole text rules that
    // out.
    EXPECT_EQ(LabelsStartingWith("单发子弹伤害:")[0].text, "单发子弹伤害:0");
    ASSERT_TRUE(Drawn("人提升:"));
    const std::string growth = LabelsStartingWith("人提升:")[0].text;
    EXPECT_NE(growth.find("怪:1.00/1.00"), std::string::npos) << growth;
}

TEST_F(DeveloperMission, NothingOfTheAttributeColumnOutsideAMissionOrWithoutAHero) {
    Tap(KeyCode::V);
    ASSERT_TRUE(Drawn("玩家当前血量:"));
    // The column stays switched on through the whole test. The hero is removed first and then
    // given back, and the lines must return before the mission scene is left, so that each
    // disappearance has a single cause.
    GamePlayer::SetActiveCharacter(nullptr);
    // Labels belong to a GUI pass, so a frame has to run before a change of hero or scene shows in
    // them.
    kit.Step();
    EXPECT_FALSE(Drawn("玩家当前血量:"));
    EXPECT_FALSE(Drawn("AllBuffDps:"));
    GamePlayer::SetActiveCharacter(hero);
    kit.Step();
    ASSERT_TRUE(Drawn("玩家当前血量:"));
    GameScene::SceneLeave(mission);
    kit.Step();
    EXPECT_FALSE(Drawn("玩家当前血量:")) << "no mission scene";
    EXPECT_FALSE(Drawn("AllBuffDps:"));
}

TEST_F(DeveloperMission, ZCountsTheTouchTargetsOfEveryLayer) {
    XUIManagerBind* bind = TestUiRoot::Make();
    auto* tips = bind->CanvasList.at(XUI_Layer::Tips)->Get();
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->GetTransform()->SetParent(tips->GetTransform(), false);
    // Three widgets but two touch targets: the expected count of 2 shows that the third, with
    // raycastTarget off, is left out.
    for (bool target : {true, true, false}) {
        engine::GameObject* w = engine::GameObject::Create("W");
        w->GetTransform()->SetParent(popup->GetTransform(), false);
        w->AddComponent<XUI_Image>()->raycastTarget = target;
    }
    Tap(KeyCode::Z);
    ASSERT_TRUE(Drawn("Tips : 2"));
    const std::vector<engine::GuiLabel> lines = LabelsStartingWith("");
    std::vector<std::string> layers;
    // The counter lines are picked out by their column, x = 40, since other labels may be drawn in
    // the same pass. The comparison below fixes both the set of layers and their order.
    for (const engine::GuiLabel& l : lines)
        if (l.rect.x == 40) layers.push_back(l.text);
    EXPECT_EQ(layers, (std::vector<std::string>{"Bg : 0", "Splash : 0", "SelfHurt : 0", "Main : 0", "View3D : 0",
                                                "ViewTop : 0", "Tips : 2", "Guide : 0", "Loding : 0"}));
    EXPECT_EQ(LabelsStartingWith("Bg : ")[0].rect.y, 20);
    // Rows are 20 apart from y = 20, and Tips is the seventh layer: 20 + 6 x 20 = 140.
    EXPECT_EQ(LabelsStartingWith("Tips : ")[0].rect.y, 140);
    // The widgets themselves stay active here; the count has to drop because their parent is
    // hidden.
    popup->SetActive(false);
    kit.Step();
    EXPECT_TRUE(Drawn("Tips : 0")) << "a hidden pop-up's widgets no longer count";
    Tap(KeyCode::Z);
    EXPECT_FALSE(Drawn("Tips : "));
}

}  // namespace
