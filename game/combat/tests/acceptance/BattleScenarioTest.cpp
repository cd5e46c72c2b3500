// Acceptance: one fight through every combat layer, headless on the controlled clock, the
// kit's scene, a wave and the bundled tables and models. The local hero enters with the
// bundled attack passive and the rocket launcher in Weapon1 carrying the bundled strong
// critical affix; a human enemy 20 units away throws its grenade at the hero crouching in
// cover; the hero aims and holds the trigger. Every rocket kicks once and hits with the
// formula's damage plus the passive's add-damage, times the affix factor on the hits the
// seeded random source makes critical (those show the gun item's icon); the clip empties,
// the reload starts by itself and a new press fires again; the enemy dies with the hero
// as killer; the grenade blasts at max(flight, fuse) and hits the hero with the crouch
// factor; at the end the wave holds nothing, every hit record and rocket is back in its
// pool and the hero lives on with its hit points less the blast.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/passives/PassivitySkillMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/BulletDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/presentation/testing/CameraCalls.h"
#include "game/progress/ItemSourceData.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesEntity.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

constexpr int32_t Rocket = 4;
constexpr int32_t Frag = 1;
// The frag grenade item (its grenade row is Frag).
constexpr int32_t FragItem = 30001;
// Bundled rows: the attack passive and the strong critical affix.
constexpr int32_t AttackPassive = 1;
constexpr int32_t StrongCritAffix = 9;
// The bundled launcher item (its icon shows on the critical numbers).
constexpr int32_t LauncherItem = 10004;

// The shots and reloads the hero's events announced (listeners are plain functions).
std::vector<float> shots;
int reloads = 0;

class BattleScenario : public CombatTest {
protected:
    ~BattleScenario() override {
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
        GamePlayer::SetActiveCharacter(nullptr);
        Mission::InitFinish = false;
    }
    MissionWaveRoot wave;
};

TEST_F(BattleScenario, PassiveAffixRocketsGrenadeAndTheKill) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    engine::GameObject::Create("Mission")->AddComponent<Mission>();
    Mission::InitFinish = true;
    MissionWaveMgr::WaveMgr()->CurWave = &wave;

    const GunDeploy* gunRow = TableMgr::GetDeploy<GunDeploy>(Rocket);
    const GrenadesDeploy* fragRow = TableMgr::GetDeploy<GrenadesDeploy>(Frag);
    const BattleWordDeploy* affixRow = TableMgr::GetDeploy<BattleWordDeploy>(StrongCritAffix);
    PassivitySkillDeploy* passiveRow = TableMgr::GetDeploy<PassivitySkillDeploy>(AttackPassive);
    ASSERT_TRUE(gunRow && fragRow && affixRow && passiveRow);
    ASSERT_EQ(affixRow->WordClass, "Word_CirtDamage");
    ASSERT_EQ(passiveRow->Class, "Passivity_AddAtk");

    // ---- The hero: the passive, then the launcher with its affix ----
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
    GamePlayer::SetActiveCharacter(hero);
    ASSERT_TRUE(hero->EquipsData);
    auto flat = std::make_shared<AttrData>();
    flat->Hp = 100000;
    flat->Atk = 400;
    hero->SetChrAttrData(flat, std::make_shared<AttrPercentData>());
    hero->EquipsData->BattlePassivitys = {{1001, 1, passiveRow}};
    auto item = std::make_shared<ItemSourceData>();
    item->Id = 9004;
    item->ItemId = LauncherItem;
    item->Tid = Rocket;
    item->RandomWords = {StrongCritAffix};
    auto launcherData = std::make_shared<GunData>();
    launcherData->SetData(item);
    hero->EquipsData->LoadedEquips[EEquipSlot::Weapon1] = launcherData;
    hero->InitAlways(false);
    ASSERT_TRUE(hero->PassivitySkillMgr()->Get(AttackPassive));
    const int64_t fullHp = hero->AttrMgr()->GetFullHp();
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), fullHp);
    hero->SetCurrCover(CombatTestKit::AnyCover());
    // Crouched behind the cover: the base layer plays a cover state from the next frame.
    hero->ActionController()->animator()->ForceTag(0, "InCover");
    TestRule* heroHooks = kit.AddRule(hero);

    // The set-up equips the loadout's guns.
    GunMgr* guns = hero->GunMgr();
    for (int i = 0; i < 30 && !guns->GetMasterGun(); ++i) kit.Step();
    Gun* launcher = guns->GetMasterGun();
    ASSERT_TRUE(launcher);
    ASSERT_EQ(hero->BattleWordMgr()->GetAllWordList().size(), 1u) << "the held gun's affix is live";
    EXPECT_EQ(launcher->MaxClipCount(), 4);

    // ---- The enemy: 20 units away, a hand to throw from; its hit points outlast the
    // first clip even when every rocket of it is critical (x2, and the passive's 5%) ----
    const double rocket = static_cast<double>(
                              engine::TruncToI64(static_cast<float>(hero->GetAtk()) / gunRow->fireRate)) *
                          gunRow->damageFactor;
    const int64_t enemyHp = engine::TruncToI64(rocket * 8.5) + 1;
    MonsterHuman* enemy = kit.SpawnMonsterHuman(
        {.name = "Enemy", .position = {0, 0, 20}, .hp = enemyHp, .attack = 100});
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->GetTransform()->SetParent(enemy->GetTransform(), false);
    hand->GetTransform()->SetLocalPosition({0.3f, 1.5f, 0});
    enemy->GetComponent<CommonSlotBind>()->Grenades = hand->GetTransform();
    HitCapture hitLog(enemy);
    kit.recorder.Track(hero);
    kit.recorder.Track(enemy);

    shots.clear();
    reloads = 0;
    const GameEventCenter::EventListener onShoot([](const EventArg&) { shots.push_back(engine::Time::GameTime()); });
    const GameEventCenter::EventListener onReload([](const EventArg&) { ++reloads; });
    GameEventCenter::AddListener("LocalCharacterShoot", onShoot);
    GameEventCenter::AddListener("LocalCharacterStartReload", onReload);
    kit.Step();

    // ---- The throw; the hero opens fire once the grenade has blown (a rocket would
    // otherwise shoot it down on its arc) ----
    enemy->ThrowGrenades(FragItem, hero->GetTransform()->Position(), nullptr);
    GrenadesEntity* grenade = nullptr;
    for (int i = 0; i < 10 && !grenade; ++i) {
        const auto& list = enemy->GrenadesMgr()->ThrowingData();
        if (!list.empty()) grenade = list.back()->Entity.Get();
        if (!grenade) kit.Step();
    }
    ASSERT_TRUE(grenade);
    engine::Ref<GrenadesEntity> grenadeRef = grenade;
    const float fuse = grenade->Data()->DelayTime;
    const float grenadeFactor = grenade->Data()->DamageFactor;
    EXPECT_EQ(wave.ExtraWaveEndObjects().size(), 1u) << "the grenade holds the wave";
    while (!grenade->ThrownOut()) kit.Step();
    const float released = engine::Time::GameTime();
    const float flight = grenade->MaxTime;
    kit.recorder.Clear();
    while (grenadeRef.Get() && engine::Time::GameTime() - released < 10) kit.Step();
    ASSERT_FALSE(grenadeRef.Get());
    const float blastAt = engine::Time::GameTime();

    engine::Transform* aim = enemy->GetCommSlotObj(CommonSlot::AutoAttackAim);
    CameraMain::SetTargetHit(true, aim ? aim->Position() : enemy->Center());
    CameraRecoilCalls camera;
    guns->StartFire();

    // Step until the enemy dies; press again after every reload.
    int reloadsSeen = 0;
    size_t shotsBeforeSecondPress = 0;
    const float start = engine::Time::GameTime();
    while (!enemy->InDie() && engine::Time::GameTime() - start < 60) {
        kit.Step();
        if (reloads > reloadsSeen && launcher->ClipCount() == launcher->MaxClipCount()) {
            // The reload released the held trigger: nothing fires until a new press.
            const size_t before = shots.size();
            kit.StepSeconds(0.5f);
            EXPECT_EQ(shots.size(), before) << "no shot between the reload and a new press";
            if (reloadsSeen == 0) shotsBeforeSecondPress = shots.size();
            reloadsSeen = reloads;
            guns->StartFire();
        }
    }
    ASSERT_TRUE(enemy->InDie()) << "the rockets kill the enemy within 60 s";
    guns->StopFire();
    kit.StepSeconds(3.0f);  // the last rockets land and go back

    // One kick per rocket; the clip of four emptied, reloaded by itself, fired on a new press.
    ASSERT_GE(shots.size(), 5u);
    EXPECT_EQ(camera.kicks.size(), shots.size()) << "one kick per shot";
    EXPECT_EQ(shotsBeforeSecondPress, 4u) << "four rockets empty the clip";
    EXPECT_GE(reloads, 1);
    for (size_t i = 1; i < std::min<size_t>(shots.size(), 4); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 1.0f / gunRow->fireRate, 0.021f);

    // Every rocket hit: attack / FireRate from the hero, the passive's add-damage on the
    // base, times the affix factor when critical (then with the launcher item's icon).
    ASSERT_GE(hitLog.entries.size(), 5u);
    const float passiveFactor = 0.05f;  // the bundled row's AddFactor at level 1
    const int64_t atk = engine::TruncToI64(static_cast<float>(hero->GetAtk()) / gunRow->fireRate);
    int crits = 0;
    int64_t dealt = 0;
    for (const HitCapture::Entry& e : hitLog.entries) {
        SCOPED_TRACE("hit " + std::to_string(&e - hitLog.entries.data()));
        EXPECT_EQ(e.type, EDamageType::Bullet);
        EXPECT_EQ(e.atk, atk);
        double v = static_cast<double>(e.atk) * e.factor;
        const int64_t add = engine::TruncToI64(passiveFactor * static_cast<float>(engine::TruncToI64(v)));
        EXPECT_GT(add, 0);
        v += static_cast<double>(add);
        if (e.crit) {
            ++crits;
            v *= 2.0f;  // the row's DamageFactor
            EXPECT_EQ(e.icon, LauncherItem);
        }
        EXPECT_EQ(e.hurt, engine::TruncToI64(v));
        dealt += e.hurt;
    }
    EXPECT_GT(crits, 0) << "the seeded source makes some hits critical";
    EXPECT_LT(crits, static_cast<int>(hitLog.entries.size())) << "and some not";
    EXPECT_GE(dealt, enemyHp);
    EXPECT_EQ(enemy->HitMgr()->Killer(), hero);
    EXPECT_EQ(heroHooks->afterKilledEnemy, 1);
    const std::vector<std::string> trace = kit.recorder.Trace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "die Enemy killer=Hero"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "killed Enemy by=Hero type=3"), trace.end());

    // The blast at max(flight, fuse) after the release, the hero hit once in crouch cover.
    EXPECT_NEAR(blastAt - released, std::max(flight, fuse), 0.021f);
    const int64_t blast = engine::TruncToI64(
        static_cast<float>(static_cast<double>(fragRow->InCrouchFc * grenadeFactor) * 100.0));
    int heroHits = 0;
    for (const std::string& line : trace)
        if (line.rfind("hit Hero ", 0) == 0) {
            ++heroHits;
            EXPECT_EQ(line.rfind("hit Hero by=Enemy type=8 hurt=" + std::to_string(blast) + " ", 0), 0u) << line;
        }
    EXPECT_EQ(heroHits, 1);
    EXPECT_TRUE(wave.ExtraWaveEndObjects().empty());
    EXPECT_TRUE(enemy->GrenadesMgr()->ThrowingData().empty());

    // Everything back: every hit record in its pool, every rocket waiting in the factory.
    for (const HitCapture::Entry& e : hitLog.entries) EXPECT_TRUE(e.record->InPool);
    std::set<const BaseBullet*> waiting;
    for (const auto& [id, holder] : BulletFactory::CachePool())
        for (const engine::Ref<BaseBullet>& b : holder->Queue) waiting.insert(b.Get());
    int rockets = 0;
    for (BaseBullet* b : engine::GameObject::FindObjectsOfType<BaseBullet>(true)) {
        ++rockets;
        EXPECT_TRUE(waiting.count(b)) << b->GetGameObject()->Name() << " is still out";
    }
    EXPECT_GT(rockets, 0);

    EXPECT_FALSE(hero->InDie());
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), fullHp - blast);

    GameEventCenter::RemoveListener("LocalCharacterShoot", onShoot);
    GameEventCenter::RemoveListener("LocalCharacterStartReload", onReload);
    GunFactory::ClearAll();
    BulletFactory::ClearAll();
}

}  // namespace
