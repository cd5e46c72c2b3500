// Acceptance: a human enemy throws the bundled grenade at the local hero, 8 units away
// and crouching in cover, on the controlled clock, the kit's scene, a wave and the bundled
// tables and models. The grenade is made from its row's model with the shared creature
// row and a share of the thrower's hp, held 0.3 s, flies 1 s on its arc, blinks faster
// with a beep per showing under its warning circle, holds the wave and explodes at
// max(flight, fuse): the hero is hit once by the thrower's grenade with the cover factor.
// A second grenade, shot down by the hero in flight, blasts the enemies around it as the
// hero's explosion and then explodes as its thrower's grenade.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHit.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BulletDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/weapons/explosives/BaseGrenadesAction.h"
#include "game/weapons/explosives/GrenadesDamageEffect.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesEntity.h"
#include "game/weapons/explosives/GrenadesMgr.h"

namespace {

constexpr int32_t Frag = 1;
// The frag grenade item (its grenade row is Frag).
constexpr int32_t FragItem = 30001;

class GrenadeThrownAndExplodes : public CombatTest {
protected:
    ~GrenadeThrownAndExplodes() override {
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    // Steps until the thrower's newest grenade exists.
    GrenadesEntity* WaitForEntity(MonsterHuman* thrower) {
        for (int i = 0; i < 10; ++i) {
            const auto& list = thrower->GrenadesMgr()->ThrowingData();
            if (!list.empty() && list.back()->Entity.Get()) return list.back()->Entity.Get();
            kit.Step();
        }
        return nullptr;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    MissionWaveRoot wave;
};

TEST_F(GrenadeThrownAndExplodes, EnemyGrenadeHitsTheHeroInCoverAndAShotDownGrenadeBlastsForTheHero) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    engine::GameObject::Create("Mission")->AddComponent<Mission>();
    MissionWaveMgr::WaveMgr()->CurWave = &wave;

    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}, .hp = 100000, .attack = 50});
    hero->SetCurrCover(CombatTestKit::AnyCover());
    // Crouched: the mission is not set up, so the hero's frame never reads its animator's
    // cover pose; the run between covers crouches it by its state bit alone.
    hero->StateMgr()->Set(EChrState::InCoverMove, true);
    GamePlayer::SetActiveCharacter(hero);
    MonsterHuman* thrower = kit.SpawnMonsterHuman(
        {.name = "Thrower", .position = {0, 0, 8}, .hp = 1000, .attack = 100});
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->GetTransform()->SetParent(thrower->GetTransform(), false);
    hand->GetTransform()->SetLocalPosition({0.3f, 1.5f, 0});
    thrower->GetComponent<CommonSlotBind>()->Grenades = hand->GetTransform();
    kit.recorder.Track(hero);
    kit.recorder.Track(thrower);
    kit.Step();

    const GrenadesDeploy* row = TableMgr::GetDeploy<GrenadesDeploy>(Frag);
    ASSERT_TRUE(row);
    const NormalBoomActionDeploy* action = TableMgr::GetDeploy<NormalBoomActionDeploy>(row->ActionId);
    ASSERT_TRUE(action);

    // ---- The throw: the entity from the row's model, held in the hand ----
    int bombs = 0;
    const float requested = engine::Time::GameTime();
    thrower->ThrowGrenades(FragItem, hero->GetTransform()->Position(), [&] { ++bombs; });
    GrenadesEntity* grenade = WaitForEntity(thrower);
    ASSERT_TRUE(grenade);
    engine::Ref<GrenadesEntity> ref = grenade;
    GrenadesData* data = grenade->Data();
    EXPECT_EQ(grenade->GetGameObject()->Name().rfind("frag", 0), 0u) << grenade->GetGameObject()->Name();
    ASSERT_TRUE(grenade->Deploy());
    EXPECT_EQ(grenade->Deploy()->id, 99999);
    EXPECT_EQ(grenade->AttrMgr()->GetCurHp(), engine::TruncToI64(1000.0f * row->HpPer));
    EXPECT_GT(grenade->AttrMgr()->GetCurHp(), 0);
    EXPECT_EQ(grenade->GetTransform()->Parent(), hand->GetTransform());
    EXPECT_EQ(wave.ExtraWaveEndObjects(), std::vector<const void*>{data});
    EXPECT_TRUE(thrower->StateMgr()->Has(EChrState::Grenades));

    // ---- Held 0.3 s, then released onto the arc of 1 s ----
    while (!grenade->ThrownOut()) kit.Step();
    const float released = engine::Time::GameTime();
    EXPECT_NEAR(released - requested, 0.3f, 0.021f);
    EXPECT_FALSE(thrower->StateMgr()->Has(EChrState::Grenades));
    EXPECT_FLOAT_EQ(grenade->MaxTime, 1.0f);
    const float handHeight = grenade->StartThrowPos.y;
    EXPECT_NEAR(handHeight, 1.5f, 1e-3f);
    EXPECT_NEAR(grenade->MoveForce.z, -8.0f, 1e-4f);
    EXPECT_NEAR(grenade->MoveForce.y, 2.5f - handHeight, 1e-4f);

    // The warning circle of an enemy's grenade, under the grenade.
    ASSERT_TRUE(grenade->GrenadesWarnIfMade());
    Effect* circle = grenade->GrenadesWarnIfMade()->Circle();
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetGameObject()->Name(), UIMonsterGrenadesWarn::CirclePath);
    EXPECT_EQ(circle->GetTransform()->Parent(), grenade->GetTransform());

    // ---- Flight, marker and blast, frame by frame ----
    Sound::Plays.clear();
    std::vector<float> beeps;
    ASSERT_TRUE(grenade->DamageEffect() && grenade->DamageEffect()->GetEffect());
    engine::Ref<Effect> marker = grenade->DamageEffect()->GetEffect();
    EXPECT_EQ(marker->GetTransform()->LocalScale(), engine::Vector3(data->Range, 0, data->Range));
    bool markerShown = marker->GetGameObject()->ActiveSelf();
    float landedAt = -1;
    float blastAt = -1;
    kit.recorder.Clear();
    while (engine::Time::GameTime() - released < 4) {
        kit.Step();
        const float now = engine::Time::GameTime();
        int frameBeeps = 0;
        for (const Sound::PlayRecord& p : Sound::Plays)
            if (p.soundId == GrenadesMgr::SoundBeepId) {
                beeps.push_back(now);
                ++frameBeeps;
            }
        Sound::Plays.clear();
        // One beep exactly when the marker shows again (the blast frame gives the marker back).
        if (Effect* m = marker.Get()) {
            const bool shown = m->GetGameObject()->ActiveSelf();
            EXPECT_EQ(frameBeeps, !markerShown && shown ? 1 : 0) << now;
            markerShown = shown;
        }
        if (!ref.Get()) {
            blastAt = now;
            break;
        }
        // On the arc while it flies.
        const float t = now - grenade->startThrowTime;
        if (landedAt < 0 && !grenade->Landed()) {
            const engine::Vector3 expected = grenade->StartThrowPos + grenade->MoveForce * t +
                                             engine::Vector3(0, -2.5f * t * t, 0);
            EXPECT_NEAR((grenade->GetTransform()->Position() - expected).Magnitude(), 0.0f, 1e-3f) << t;
        }
        if (landedAt < 0 && grenade->Landed()) landedAt = now;
        EXPECT_EQ(wave.ExtraWaveEndObjects().size(), 1u) << "the grenade holds the wave";
        EXPECT_NEAR(circle->GetTransform()->LocalScale().x,
                    (grenade->GetTransform()->Position() - hero->GetTransform()->Position()).Magnitude() / 10, 1e-3f);
    }
    ASSERT_GT(landedAt, 0);
    ASSERT_GT(blastAt, 0);
    EXPECT_NEAR(landedAt - released, 1.0f, 0.021f);
    EXPECT_NEAR(blastAt - released, std::max(1.0f, data->DelayTime), 0.021f);

    // The marker blinks faster as the fuse runs out, one beep per showing.
    ASSERT_GE(beeps.size(), 4u);
    // Shown every other blink; a blink is due in the first frame past its 0.2 s.
    EXPECT_NEAR(beeps[1] - beeps[0], 0.44f, 0.021f);
    EXPECT_LT(beeps.back() - beeps[beeps.size() - 2], 0.25f);
    for (size_t i = 2; i < beeps.size(); ++i) EXPECT_LE(beeps[i] - beeps[i - 1], beeps[i - 1] - beeps[i - 2] + 1e-4f);

    // The hero, once: the thrower's grenade, the action's hit id, crouching in cover.
    const int64_t expected = engine::TruncToI64(
        static_cast<float>(static_cast<double>(row->InCrouchFc * data->DamageFactor) * 100.0));
    const std::vector<std::string> trace = kit.recorder.Trace();
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], "hit Hero by=Thrower type=8 hurt=" + std::to_string(expected) +
                            " shield=0 crit=0 head=0 id=" + std::to_string(action->hitId));
    EXPECT_TRUE(wave.ExtraWaveEndObjects().empty());
    EXPECT_TRUE(thrower->GrenadesMgr()->ThrowingData().empty());
    EXPECT_EQ(bombs, 1);

    // ---- A second grenade, shot down by the hero in flight ----
    MonsterBase* bystander = kit.SpawnMonster({.name = "Bystander", .position = {1, 0, 4}, .hp = 100000});
    kit.recorder.Track(bystander);
    kit.Step();
    thrower->ThrowGrenades(FragItem, hero->GetTransform()->Position(), [&] { ++bombs; });
    grenade = WaitForEntity(thrower);
    ASSERT_TRUE(grenade);
    ref = grenade;
    while (!grenade->ThrownOut()) kit.Step();
    kit.StepSeconds(0.5f);
    ASSERT_TRUE(ref.Get());
    ASSERT_FALSE(grenade->Landed());
    const int64_t grenadeAtk = grenade->GetAtkSource();
    EXPECT_EQ(grenadeAtk, 100);
    kit.recorder.Clear();
    grenade->Hit(hero, 1, hero->GetTransform()->Position(), DamageParamPool::Create(10, hero->GetAtk(), hero),
                 EDamageType::Bullet);
    ASSERT_TRUE(grenade->InDie());
    // The death blast: the hero's explosion on its enemies around, DeadBoomAtk x the grenade's attack.
    const std::string heroBlast = "type=8 hurt=" + std::to_string(engine::TruncToI64(row->DeadBoomAtk * 100.0f));
    // (The kill line is the hero's kill hook for the grenade itself.)
    const std::string explosionId = " shield=0 crit=0 head=0 id=" + std::to_string(CreatureHit::DefaultExplosionHitId);
    EXPECT_EQ(Sorted(kit.recorder.Trace()),
              Sorted({"hit Bystander by=Hero " + heroBlast + explosionId,
                      "hit Thrower by=Hero " + heroBlast + explosionId, "killed frag by=Hero type=3"}));
    // Then, the next frame, the blast of the thrower's grenade: the hero again.
    kit.recorder.Clear();
    kit.Step();
    EXPECT_FALSE(ref.Get());
    const std::vector<std::string> second = kit.recorder.Trace();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].rfind("hit Hero by=Thrower type=8 ", 0), 0u) << second[0];
    EXPECT_TRUE(wave.ExtraWaveEndObjects().empty());
    EXPECT_TRUE(thrower->GrenadesMgr()->ThrowingData().empty());
    EXPECT_EQ(bombs, 2);
}

}  // namespace
