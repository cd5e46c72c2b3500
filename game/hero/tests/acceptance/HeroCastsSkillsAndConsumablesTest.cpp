// The hero's skill and consumables as a mission gets them: the real hero spawned from the
// bundled tables on the kit's scene and controlled clock, an attack boost and the
// automatic-attack consumable chosen in the mission record, three bundled gunmen on screen
// ahead. The mission's start applies the consumables; then the hero's own skill, the
// slash, is cast and runs its sequence in real time under bullet time, kills the three,
// and recharges; a shield picked up in its place cancels an enemy bullet on the hero.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/ConsumeItemMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/hero/skills/CharacterSkillShield.h"
#include "game/hero/skills/CharacterSkillSlash.h"
#include "game/hero/tests/ConsumeUseRecorder.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/presentation/EffectFactory.h"  // the shield keeps its effects by handle
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/ui/battle/UISkillAnimation.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

constexpr int32_t AttackBoostItem = 60003;  // buff 8, Factor 0.5
constexpr int32_t AutoAttackItem = 60004;
constexpr int32_t GunmanRow = 1;
constexpr int32_t ShieldItem = 40006;

// The skill casts the hero's triggers were told of.
class CastProbe : public FightTriggerBase {
public:
    void AfterCastSkill(CharacterSkillData* skill) override { casts.push_back(skill); }
    std::vector<CharacterSkillData*> casts;
};

TEST(HeroCastsSkillsAndConsumables, ConsumablesThenTheSlashKillsThreeAndRechargesThenAShieldCancelsABullet) {
    BuffAddRecorder adds;
    HurtNumberCalls hurtCalls;
    CombatTestKit kit(CombatTest::SeedOf("HeroCastsSkillsAndConsumables"));
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 1.5f, -2});
    cam->AddComponent<engine::Camera>();
    Character* hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    std::vector<MonsterBase*> enemies;
    for (int i = 0; i < 3; ++i) {
        MonsterBase* m = kit.SpawnMonsterOfRow(
            GunmanRow, {.name = "Gunman" + std::to_string(i), .position = {i * 2.0f - 2, 0, 10}, .hp = 300});
        ASSERT_TRUE(m);
        EXPECT_TRUE(CameraMain::WorldPosInInScreen(m->GetTransform()->Position(), 0, 0));
        enemies.push_back(m);
    }
    std::vector<std::unique_ptr<HitCapture>> hits;
    for (MonsterBase* m : enemies) hits.push_back(std::make_unique<HitCapture>(m));
    CastProbe probe;
    hero->BuffMgr()->GetFightTriggers().Add(&probe);
    battlelog::Record();
    std::vector<std::string> banners;
    hp::ScopedPatch banner("UISkillAnimation.Show", [&](hp::Call& call) {
        banners.push_back(call.Arg<std::string>(0));
        call.Body();
    });

    // ---- The mission's start: the consumables ----
    HeroDataMgr::HeroInfo* info = HeroDataMgr::GetHeroInfoById(CombatTestKit::HeroRowId);
    ASSERT_TRUE(info);
    info->PassivityAttrData.ConsumeItem_ATK_AddFactor = 0.2f;
    MissionDataMgr::CreateMissionData(1, 1, 1);
    MissionDataMgr::Data().ConsumeData = {{AttackBoostItem, 1}, {AutoAttackItem, 1}};
    // Each mark of the record for its paced write, seen by its hook, which then runs its body.
    hp::ScopedPatch saves("MissionDataMgr.SaveMissionData", [](hp::Call& call) { call.Body(); });
    hp::ScopedPatch attackSwitch("UiAutoAttackBtn.TryShow", [](hp::Call& call) { call.Body(); });
    hp::ScopedPatch selectSwitch("UiAutoSelectBtn.TryShow", [](hp::Call& call) { call.Body(); });
    ConsumeUseRecorder uses(hero, adds);
    ConsumeItemMgr::OnEnterMission(hero, ESceneType::Normal);
    EXPECT_EQ(uses.uses, (std::vector<std::string>{"60003 x1 1 buffs 0", "60004 x1 1 buffs 1"}))
        << "each use is reported before it is applied";
    const std::vector<BuffAddRecorder::AddedBuff>& added = adds.Of(hero);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].BuffId, 8);
    float changeFactor = 0;
    ASSERT_TRUE(added[0].DynamicParam);
    added[0].DynamicParam->ReadBuffAttrParam(EBuffAttrType::AddAtk, EBuffAttrParam::ChangeFactor, changeFactor);
    EXPECT_FLOAT_EQ(changeFactor, 0.5f * (1 + 0.2f));
    EXPECT_TRUE(MissionDataMgr::Data().AutoAttack);
    EXPECT_TRUE(MissionDataMgr::Data().AutoChoose);
    EXPECT_EQ(attackSwitch.calls, 1) << "the record allows the switches: they show";
    EXPECT_EQ(selectSwitch.calls, 1);
    EXPECT_TRUE(MissionDataMgr::Data().ConsumeData.empty());
    EXPECT_EQ(saves.calls, 1);
    info->PassivityAttrData = {};

    // ---- The slash: ready on the first update ----
    Mission::InitFinish = true;
    CharacterSkillMgr* skills = hero->SkillMgr();
    CharacterSkillData* slash = skills->GetSkill(EEquipSlot::Skill);
    ASSERT_TRUE(slash);
    ASSERT_TRUE(dynamic_cast<CharacterSkillSlash*>(slash->Skill.get())) << "hero 1001's skill item names the slash";
    const auto& prm = *static_cast<CharacterSkillSlash*>(slash->Skill.get())->GetParams();
    EXPECT_EQ(slash->CurrLayer, 0);
    kit.Step();
    EXPECT_EQ(slash->Skill->GetCurrLayer(), 1);
    EXPECT_TRUE(skills->CheckCanCast(slash));

    skills->CastSkill(slash);
    const float castAt = engine::Time::GameTime();
    const double castReal = engine::Time::RealtimeSinceStartup();
    ASSERT_EQ(battlelog::Lines("log_castskill").size(), 1u);
    EXPECT_EQ(battlelog::Lines("log_castskill")[0].Int("skillid"), 40001);
    EXPECT_EQ(probe.casts, std::vector<CharacterSkillData*>{slash});
    EXPECT_EQ(banners, std::vector<std::string>{slash->Deploy->Name});
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::SkillSlash));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    EXPECT_EQ(slash->CurrLayer, 0);

    // The dashes hurt nobody; the closing beats hit each of the three with the skill's hit.
    const float dashes = prm.FirstWait + 3 * prm.ActTime;
    while (engine::Time::RealtimeSinceStartup() - castReal < dashes - 0.03) kit.Step();
    for (auto& h : hits) EXPECT_TRUE(h->entries.empty());
    for (MonsterBase* m : enemies) EXPECT_FALSE(m->InDie());
    while (hero->StateMgr()->Has(EChrState::SkillSlash)) kit.Step();
    const double length = engine::Time::RealtimeSinceStartup() - castReal;
    EXPECT_NEAR(length, dashes + 0.1 + 3 * 0.1 + prm.EndWait, 0.05);
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(hits[i]->entries.size(), 1u);
        EXPECT_EQ(hits[i]->entries[0].type, EDamageType::CharacterSkill);
        EXPECT_TRUE(enemies[i]->InDie()) << "the bundled numbers make the slash lethal";
    }
    EXPECT_FALSE(TimeScaleManager::_inBulletTime);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);

    // A charge comes back one effective cool-down after the cast.
    const float coolDown = slash->Skill->GetSkillCDTime();
    EXPECT_FLOAT_EQ(coolDown, slash->Deploy->Cd);
    while (slash->CurrLayer == 0 && engine::Time::GameTime() - castAt < coolDown + 1) kit.Step();
    EXPECT_EQ(slash->CurrLayer, 1);
    EXPECT_NEAR(engine::Time::GameTime() - castAt, coolDown, 0.05f);

    // ---- A picked-up shield cancels an enemy bullet ----
    skills->PickUpSkill(EquipDataMgr::CreateSkillData(ShieldItem, 1), EEquipSlot::Skill);
    CharacterSkillData* shield = skills->GetSkill(EEquipSlot::Skill);
    ASSERT_TRUE(shield);
    ASSERT_TRUE(dynamic_cast<CharacterSkillShield*>(shield->Skill.get()));
    EXPECT_EQ(skills->GetFightTriggers().Count(), 1u) << "the slash left the trigger list";
    kit.Step();
    ASSERT_TRUE(skills->CheckCanCast(shield));
    skills->CastSkill(shield);
    ASSERT_TRUE(shield->InCast);
    MonsterBase* shooter = kit.SpawnMonsterOfRow(GunmanRow, {.name = "Shooter", .position = {0, 0, 10}, .attack = 500});
    ASSERT_TRUE(shooter);
    const int64_t hp = hero->AttrMgr()->GetCurHp();
    hurtCalls.numbers.clear();
    hero->Hit(shooter, 1, shooter->Center(), DamageParamPool::Create(1, shooter->GetAtk(), shooter),
              EDamageType::Bullet);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), hp);
    ASSERT_FALSE(hurtCalls.numbers.empty());
    EXPECT_EQ(hurtCalls.numbers.back().value, 0);
    EXPECT_EQ(hurtCalls.numbers.back().creature.Get(), hero);

    Mission::InitFinish = false;
    GamePlayer::SetActiveCharacter(nullptr);
}

}  // namespace
