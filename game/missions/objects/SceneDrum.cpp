/*
 * Turns the death of a linked destructible object into an explosion. The death handler switches
 * off the drum's collider, plays the effect, then has OnBombAction hit creatures first and
 * breakable chunks second, with the active hero as attacker throughout. Damage figures come from
 * GetDamageParam, which uses either the hero's attack or that of a monster at the level found by
 * MonsterLevel. A reset of the object only switches the collider back on, making the drum ready
 * for another death.
 */
#include "game/missions/objects/SceneDrum.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/modes/EndlessMgr.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(SceneDrum) {
    r.Field("FracturedObject", &SceneDrum::FracturedObject)
        .Field("Range", &SceneDrum::Range)
        .Field("HitId", &SceneDrum::HitId)
        .Field("BreakForce", &SceneDrum::BreakForce)
        .Field("AtkFactor", &SceneDrum::AtkFactor)
        .Field("UseCharacterAtk", &SceneDrum::UseCharacterAtk);
}

namespace {
const char* const BombEffect = "effect/explode/baozha_huo9.prefab";
}  // namespace

void SceneDrum::OnCreate() {
    HOTFIX(SceneDrum, OnCreate);
    _collider = GetComponent<engine::Collider>();
    ::FracturedObject* body = FracturedObject.Get();
    // Without a linked object there is nothing to subscribe to, and the drum does not explode by
    // itself.
    if (!body) return;
    // OnDestroyed unsubscribes through this reference, so a later change of the FracturedObject
    // field cannot leave handlers that capture a destroyed drum.
    _subscribed = body;
    _onDieId = body->OnDie.Add([this] { OnFracturedObjectDie(); });
    _onResetId = body->OnReset.Add([this] { OnFracturedObjectReset(); });
}

void SceneDrum::OnEnable() { HOTFIX(SceneDrum, OnEnable); }

void SceneDrum::OnDisable() { HOTFIX(SceneDrum, OnDisable); }

void SceneDrum::OnDestroyed() {
    HOTFIX(SceneDrum, OnDestroyed);
    if (::FracturedObject* body = _subscribed.Get()) {
        body->OnDie.Remove(_onDieId);
        body->OnReset.Remove(_onResetId);
    }
    _subscribed = nullptr;
}

void SceneDrum::OnFracturedObjectDie() {
    HOTFIX(SceneDrum, OnFracturedObjectDie);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    const engine::Vector3 p = GetTransform()->Position();
    PlayBombEffect(p);
    OnBombAction(p);
}

void SceneDrum::OnFracturedObjectReset() {
    HOTFIX(SceneDrum, OnFracturedObjectReset);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void SceneDrum::PlayBombEffect(const engine::Vector3& bornPos) {
    HOTFIX(SceneDrum, PlayBombEffect, bornPos);
    // The position is captured by value, so the callback needs neither the drum nor the caller's
    // vector. The effect itself may be gone by then, hence the check.
    EffectFactory::CreateEffect(BombEffect, [bornPos](Effect* effect) {
        if (!engine::IsAlive(effect)) return;
        effect->GetTransform()->SetPosition(bornPos);
        effect->AutoDestory(true);
        effect->Play(nullptr, true);
    });
}

void SceneDrum::OnBombAction(const engine::Vector3& bombPos) {
    HOTFIX(SceneDrum, OnBombAction, bombPos);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) {
        // Every hit is credited to the hero: without one nothing is hit.
        engine::Log::Errorf("SceneDrum {}: exploded with no hero, nothing hit", Name());
        return;
    }
    // Watches the hero during the loop, since the raw pointer alone cannot show that the hero has
    // been destroyed.
    const engine::Ref<Creature> master(hero);
    for (Creature* victim : GameUtility::FindCircleDamage<Creature>(bombPos, Range, hero)) {
        // Each victim gets a parameter object of its own. A null one means the active hero is
        // gone, which holds for the remaining victims too, so the loop ends.
        DamageParam* param = GetDamageParam();
        if (!param) break;
        victim->Hit(hero, HitId, bombPos, param, EDamageType::Grenades);
        // A hit's reactions may take the hero away.
        if (!master.Get()) return;
    }
    const engine::Vector3 at = GetTransform()->Position();
    // The chunk search is centred on the drum's position read again here, not on bombPos.
    for (FracturedChunk* chunk : GameUtility::FindCirclePhysicsBreak(at, Range, true)) {
        ::FracturedObject* owner = chunk ? chunk->FracturedObjectSource.Get() : nullptr;
        if (!owner) continue;
        // The object behind a chunk takes BreakForce as its damage, apart from the attack figures
        // used on creatures. An object with several chunks in the result is hit once for each.
        owner->OnHit(chunk, at, BreakForce, hero->GetTransform(), EBreakForceType::Bullet, false);
        if (FightTriggerMgr* trigger = hero->Trigger()) trigger->OnHitCover(chunk, hero);
    }
}

DamageParam* SceneDrum::GetDamageParam() {
    HOTFIX(SceneDrum, GetDamageParam);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return nullptr;
    // AtkFactor is handed on beside the attack value and not multiplied in here; the hero is the
    // source in both cases, even when the attack is a monster's.
    if (UseCharacterAtk) return DamageParamPool::Create(AtkFactor, static_cast<uint64_t>(hero->GetAtkSource()), hero);
    const int64_t atk = DifficultyMgr::GetMonsterProp(MonsterLevel(), false).ATK;
    return DamageParamPool::Create(AtkFactor, static_cast<uint64_t>(atk), hero);
}

// Endless missions ask their own manager and are settled before the table lookup, so they need no
// row. Other missions take the level of the row for their id and the current wave. With no
// mission, no mission data or no current wave the level is 1.
int32_t SceneDrum::MonsterLevel() {
    HOTFIX_STATIC(SceneDrum, MonsterLevel);
    Mission* mission = Mission::ActiveMission();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    if (!deploy || !wave) return 1;
    if (deploy->SceneType == ESceneType::Endless) return mission->EndlessMgr()->GetMonsterLevel();
    if (MissionPropDeploy* prop = MissionPropDeploy::GetDeploy(deploy->id, wave->WaveId)) return prop->level;
    // The drum needs a prop row for every wave it may explode in; without one it falls
    // back to the first level.
    engine::Log::Errorf("SceneDrum: no prop row for mission {} wave {}", deploy->id, wave->WaveId);
    return 1;
}
