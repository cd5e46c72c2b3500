/*
 * Carries out a grenade's explosion. SetDeploy comes first and loads the action row that supplies
 * the effect, hit id and buff; Action then runs the blast at the entity's position. It plays the
 * effect, reports the blast, hits creatures and breakable chunks, and passes the damage sum and
 * the victims to AfterCalcDamage, the hook through which a subclass adds its own step. Last, the
 * grenade is taken off the current wave and BombAction is called.
 */
#include "game/weapons/explosives/BaseGrenadesAction.h"

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BulletDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/ShotTrace.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesEntity.h"

ENGINE_REGISTER(BaseGrenadesAction) { r.Family(BaseGrenadesAction::Family); }
ENGINE_REGISTER(NormalBoomAction) { r.Family(BaseGrenadesAction::Family); }
ENGINE_REGISTER(DoodadGrenadesAction) { r.Family(BaseGrenadesAction::Family); }

// GetDeploy is virtual, so the subclass decides which table the id is looked up in. HitId is reset
// as well when the row is missing, so no value of an earlier row survives.
void BaseGrenadesAction::SetDeploy(int32_t id) {
    HOTFIX(BaseGrenadesAction, SetDeploy, id);
    _deploy = GetDeploy(id);
    if (!_deploy) Dbg::LogError("grenade action " + std::string(GetType().Name()) + ": no row " + std::to_string(id));
    HitId = _deploy ? _deploy->hitId : 0;
}

void BaseGrenadesAction::Action(IHuman* chr, GrenadesData* data) {
    HOTFIX(BaseGrenadesAction, Action, chr, data);
    // Set before anything else, since OnBombAction and GetDamageParam take the attacker from
    // Master and not from a parameter.
    Master = chr;
    // Runs before _data is assigned, so an override still sees the record of the previous Action
    // there.
    SetGrenadesThrowData();
    _data = data;
    GrenadesEntity* entity = data ? data->Entity.Get() : nullptr;
    // Without an entity there is no blast position, so everything below is skipped, including the
    // wave removal and BombAction.
    if (!entity) return;
    const engine::Vector3 pos = entity->GetTransform()->Position();
    if (_deploy) PlayBombEffect(_deploy->bombEffect, pos);
    Blast::Send(pos, data->Range);
    float sum = 0;
    const std::vector<Creature*> list = OnBombAction(pos, data, sum);
    AfterCalcDamage(sum, list, data);
    // Done whether or not anyone was hit, so a grenade that misses does not stay listed with the
    // wave.
    if (MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave) wave->RemoveExtraWaveEndObject(data);
    if (BombAction) BombAction();
}

void BaseGrenadesAction::PlayBombEffect(const std::string& path, const engine::Vector3& pos) {
    HOTFIX(BaseGrenadesAction, PlayBombEffect, path, pos);
    EffectFactory::PlayAt(path, pos);
}

std::vector<Creature*> BaseGrenadesAction::OnBombAction(const engine::Vector3& pos, GrenadesData* data,
                                                        float& sumDamage) {
    HOTFIX(BaseGrenadesAction, OnBombAction, pos, data, sumDamage);
    // Cleared before the early return, so the caller reads 0 when the thrower is gone.
    sumDamage = 0;
    Creature* c = Master ? Master->GetCreature() : nullptr;
    if (!c || !engine::IsAlive(c) || !data) return {};
    std::vector<Creature*> creatures;
    std::vector<FracturedChunk*> chunks;
    GameUtility::FindCircleDamageWithPhysicBreak(pos, data->Range, creatures, chunks, c);
    // A hit may kill or remove other creatures of the list: each is looked at through its handle.
    std::vector<engine::Ref<Creature>> victims(creatures.begin(), creatures.end());
    std::vector<engine::Ref<FracturedChunk>> pieces(chunks.begin(), chunks.end());
    std::vector<Creature*> hit;
    for (const engine::Ref<Creature>& ref : victims) {
        Creature* victim = ref.Get();
        // Checked per victim: once the thrower is no longer alive, the remaining victims take
        // neither damage nor buff.
        if (!victim || !engine::IsAlive(c)) continue;
        DamageParam* param = GetDamageParam(data, victim, pos, victim->GetTransform()->Position());
        sumDamage += victim->Hit(c, HitId, pos, param, EDamageType::Grenades);
        // The handle is asked again because the hit just above may have removed the victim.
        if (_deploy && _deploy->BuffId > 0 && ref.Get())
            victim->BuffMgr()->Add(_deploy->BuffId, c, data->GetSourceAtk(c), nullptr);
        // Counts the victim as hit even if that hit removed it, so an AfterCalcDamage override
        // should check an entry before using it.
        hit.push_back(victim);
    }
    // The force comes from the grenade's own row, not from the action row in _deploy; without that
    // row it is 0, and the chunks are still reported as hit.
    const int32_t breakForce = data->Deploy ? data->Deploy->BreakForce : 0;
    for (const engine::Ref<FracturedChunk>& ref : pieces) {
        FracturedChunk* chunk = ref.Get();
        if (!chunk || !engine::IsAlive(c)) continue;
        if (FracturedObject* source = chunk->FracturedObjectSource.Get())
            source->OnHit(chunk, pos, breakForce, c->GetTransform(), EBreakForceType::Grenades, false);
    }
    return hit;
}

// The factor is the cover factor times the grenade's damage factor: with InCrouchFc 0.3 and
// DamageFactor 2, a victim crouching in cover gets 0.6. Outside cover, for a victim that is no
// IHuman, or without a grenade row, the cover factor stays 1. Neither position enters the result,
// so there is no falloff with distance.
DamageParam* BaseGrenadesAction::GetDamageParam(GrenadesData* data, Creature* victim, const engine::Vector3& bombPos,
                                                const engine::Vector3& victimPos) {
    HOTFIX(BaseGrenadesAction, GetDamageParam, data, victim, bombPos, victimPos);
    float fc = 1;
    auto* human = dynamic_cast<IHuman*>(victim);
    if (human && human->CurrCover() && data->Deploy) {
        ThirdPersonController* controller = human->ActionController();
        // A victim in cover without a controller counts as standing and gets InCoverFc.
        fc = controller && controller->InCrouch() ? data->Deploy->InCrouchFc : data->Deploy->InCoverFc;
    }
    Creature* c = Master ? Master->GetCreature() : nullptr;
    return DamageParamPool::Create(fc * data->DamageFactor, static_cast<uint64_t>(data->GetSourceAtk(c)), c);
}

GrenadesActionDeploy* NormalBoomAction::GetDeploy(int32_t id) {
    HOTFIX(NormalBoomAction, GetDeploy, id);
    return TableMgr::GetDeploy<NormalBoomActionDeploy>(id);
}

// Reads the same table as NormalBoomAction, so an id means the same row for both kinds.
GrenadesActionDeploy* DoodadGrenadesAction::GetDeploy(int32_t id) {
    HOTFIX(DoodadGrenadesAction, GetDeploy, id);
    return TableMgr::GetDeploy<NormalBoomActionDeploy>(id);
}

void DoodadGrenadesAction::AfterCalcDamage(float sumDamage, const std::vector<Creature*>& list, GrenadesData* data) {
    HOTFIX(DoodadGrenadesAction, AfterCalcDamage, sumDamage, list, data);
    BaseGrenadesAction::AfterCalcDamage(sumDamage, list, data);
    CreateDoodad();
}

void DoodadGrenadesAction::CreateDoodad() {
    HOTFIX(DoodadGrenadesAction, CreateDoodad);
    // The area object it leaves is not designed yet: the spot is read, nothing is made.
    GrenadesEntity* entity = _data ? _data->Entity.Get() : nullptr;
    if (entity) (void)entity->GetTransform()->Position();
}
