/*
 * Ties a bound part and its father together in both directions. Letting the part go makes it die
 * first and only then runs the base unbinding, and the death code uses the binding to find the
 * father, kill it and set off the blast. The unit's Param gives the blast its radius and the
 * deploy row its strength. The tutorial check at the end of the death does not depend on a father.
 */
#include "game/enemies/MonsterGas.h"

#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/storage/PlayerDataMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterGas) { r.Nested<MonsterGas::Param>(); }
ENGINE_REGISTER(MonsterGas::Param) {
    r.Field("Range", &MonsterGas::Param::Range);
    r.Field("FatherDeadBoom", &MonsterGas::Param::FatherDeadBoom);
}

MonsterGas::Param* MonsterGas::Params() const {
    HOTFIX(MonsterGas, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

void MonsterGas::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterGas, InitAlways, enableRigibody);
    MonsterBase::InitAlways(enableRigibody);
    ImmuneMgr()->Set(EImmuneState::DeBuff, true);
}

void MonsterGas::UnBindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterGas, UnBindFatherMonster, father);
    // Dies while still bound, so its death still sees the father.
    HitMgr()->SelfDie(0, true, false);
    MonsterBase::UnBindFatherMonster(father);
}

void MonsterGas::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterGas, OnEnterDie, type);
    Param* p = Params();
    MonsterDeploy* row = Deploy();
    MonsterBase* father = FatherMonster.Get();
    // A living father goes down with the part. One already dying counts only with FatherDeadBoom,
    // and a part without a Param treats that as false.
    if (father && (!father->InDie() || (p && p->FatherDeadBoom))) {
        // Copied before the kill, so the blast centre does not depend on what the death does to
        // the father.
        const engine::Vector3 at = father->GetTransform()->Position();
        father->HitMgr()->DirectDie(EDamageType::DirectDie, false);
        if (Creature* hero = GamePlayer::ActiveCharacter()) {
            const float atk = row ? row->ATK : 0.0f;
            // The product is cut to a whole number: ATK 1.5 with a source of 25 gives 37.5, so 37.
            // Without a row the explosion still goes off, with damage 0.
            const auto damage = engine::TruncToI64(atk * static_cast<float>(GetAtkSource()));
            hero->DoExplosionDamage(at, p ? p->Range : 0.0f, "", damage, EDamageType::Grenades, nullptr);
        }
    }
    // The weak-point tutorial of its mission and wave, once in the profile's life.
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* missionRow = mission ? mission->MissionDeploy() : nullptr;
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    if (row && row->WeakPointScale > 0 && missionRow && missionRow->id == TutorialMissionId && wave &&
        wave->WaveId == TutorialWaveId &&
        !PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::ShowShotFireMonster))
        PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::ShowShotFireMonster);
    MonsterBase::OnEnterDie(type);
}
