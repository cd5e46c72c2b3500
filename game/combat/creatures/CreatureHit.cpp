/*
 * Turns a hit id and the geometry of a hit into what is seen: an effect at the impact and, for a
 * death, a second effect, a push vector and a fall. PlayHit and PlayDie are the entries; both
 * fetch the row by id and take the direction from GetAttackDir. PlayDie works out the force once
 * and hands it to the fall that matches the victim's runtime type. No state is kept between calls,
 * so the falls that need the row look it up again by id.
 */
#include "game/combat/creatures/CreatureHit.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/CreatureHitDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"

namespace {

using EDeadActionType = ThirdPersonParam::EDeadActionType;

// Hits whose push starts at the victim's surface facing the attacker.
bool FromAttackerSide(EDamageType type) {
    // A damage type that is not listed falls to the default and is pushed from the raw attack
    // position, so a new shooter type has to be added here.
    switch (type) {
        case EDamageType::Normal:
        case EDamageType::Bullet:
        case EDamageType::ExtraBullet:
        case EDamageType::FireBuff:
        case EDamageType::PoisonBuff:
        case EDamageType::ElectricBuff:
        case EDamageType::IceBuff:
        case EDamageType::BuffHitKillAoe:
        case EDamageType::PhysicsBuff: return true;
        default: return false;
    }
}

// One name drawn uniformly from the row's list for the material; none when the list is
// missing or empty.
std::optional<std::string> DrawEffect(CreatureHitEffectDeploy* effectRow, ::EntityMaterial material) {
    const std::vector<std::string>* names = CreatureHitEffectDeploy::GetMeterialEffect(material, effectRow);
    if (!names || names->empty()) return std::nullopt;
    // The list's size is passed as the upper bound, so this relies on the integer Range excluding
    // it.
    return (*names)[engine::Random::Range(0, static_cast<int32_t>(names->size()))];
}

}  // namespace

CreatureHitDeploy* CreatureHit::GetRow(int32_t hitId) {
    HOTFIX_STATIC(CreatureHit, GetRow, hitId);
    return TableMgr::GetDeploy<CreatureHitDeploy>(hitId);
}

void CreatureHit::LogMissing(int32_t hitId) {
    HOTFIX_STATIC(CreatureHit, LogMissing, hitId);
    Dbg::LogError("HitId在CreatureHit.tab中找不到:" + std::to_string(hitId));
}

// Example: victim centred at (0, 1, 0) with radius 0.5, shooter 4 units along +x at the same
// height. The surface point has x = 0.5, so the raw vector is (-0.5, offsetY, 0): offsetY 0 gives
// (-1, 0, 0), offsetY 0.5 gives about (-0.71, 0.71, 0). The lift is weighed against the horizontal
// distance, so the same offset pushes more steeply the closer the point is to the centre.
engine::Vector3 CreatureHit::GetAttackDir(Creature* beHitter, Creature* attacker, EDamageType damageType,
                                          const engine::Vector3& attackPos, float offsetY) {
    HOTFIX_STATIC(CreatureHit, GetAttackDir, beHitter, attacker, damageType, attackPos, offsetY);
    const engine::Vector3 center = beHitter->Center();
    engine::Vector3 point = attackPos;
    // A creature that hits itself has no direction to its attacker, and a dead attacker has no
    // position to read; both cases keep attackPos.
    if (engine::IsAlive(attacker) && attacker != beHitter && FromAttackerSide(damageType)) {
        const engine::Vector3 toAttacker =
            (attacker->GetTransform()->Position() - beHitter->GetTransform()->Position()).Normalized();
        // The direction is normalised with its height, so a higher attacker moves the point
        // inwards: 3 across and 4 up puts it at 0.6 of the radius. Only the horizontal pull
        // towards the centre matters afterwards.
        const engine::Vector3 surface = center + toAttacker * beHitter->ColliderRadius();
        point.x = surface.x;
        point.z = surface.z;
    }
    return engine::Vector3(center.x - point.x, offsetY, center.z - point.z).Normalized();
}

void CreatureHit::PlayHit(int32_t hitId, Creature* beHitter, Creature* attacker, EDamageType damageType,
                          const engine::Vector3& attackPos) {
    HOTFIX_STATIC(CreatureHit, PlayHit, hitId, beHitter, attacker, damageType, attackPos);
    if (!engine::IsAlive(beHitter)) return;
    CreatureHitDeploy* row = GetRow(hitId);
    if (!row) {
        LogMissing(hitId);
        return;
    }
    // Offset 0 keeps the direction horizontal; only deaths use the row's lift.
    const engine::Vector3 direction = GetAttackDir(beHitter, attacker, damageType, attackPos, 0);
    PlayHitEffect(row, beHitter, attackPos, direction);
}

void CreatureHit::PlayHitEffect(CreatureHitDeploy* deploy, Creature* creature, const engine::Vector3& attackPos,
                                const engine::Vector3& attackDir) {
    HOTFIX_STATIC(CreatureHit, PlayHitEffect, deploy, creature, attackPos, attackDir);
    if (!deploy || deploy->hitEffectId < 1) return;
    std::optional<std::string> name = DrawEffect(deploy->HitEffectDeploy(), creature->EntityMaterial());
    if (!name) return;
    // The callback holds its own copies of the position and direction, so it does not depend on
    // the creature or on this call's arguments when it runs.
    EffectFactory::CreateEffect(
        *name,
        [attackPos, attackDir](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            effect->GetTransform()->SetPosition(attackPos);
            // The direction's components taken as Euler angles: close to no rotation.
            effect->GetTransform()->SetRotation(engine::Quaternion::Euler(attackDir));
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, attackPos, false);
}

void CreatureHit::PlayDie(int32_t hitId, Creature* beHitter, Creature* attacker, EDamageType damageType,
                          const engine::Vector3& attackPos) {
    HOTFIX_STATIC(CreatureHit, PlayDie, hitId, beHitter, attacker, damageType, attackPos);
    if (!engine::IsAlive(beHitter)) return;
    engine::Vector3 dieForce = engine::Vector3::Zero;
    if (CreatureHitDeploy* row = GetRow(hitId)) {
        const engine::Vector3 direction = GetAttackDir(beHitter, attacker, damageType, attackPos, row->dieForceOffsetY);
        // The direction has unit length, so the drawn strength is the length of the push: a draw
        // of 150 along (-1, 0, 0) gives (-150, 0, 0). The player's own body gets length 1 whatever
        // the row says.
        float strength = engine::Random::Range(row->dieForceMin, row->dieForceMax);
        if (beHitter->CheckIsSelf()) strength = 1;
        dieForce = direction * strength;
        PlayDieEffect(row, beHitter);
    } else if (hitId != 0) {
        // Id 0 asks for a plain fall and is no error; any other id without a row is logged, and
        // the fall below still runs with a zero force.
        LogMissing(hitId);
    }
    // The order of the tests decides: a creature that is an IHuman takes the humanoid fall even if
    // a later test would match too.
    if (auto* human = dynamic_cast<IHuman*>(beHitter)) PlayDieHuman(hitId, human, attacker, dieForce, attackPos);
    else if (auto* zombie = dynamic_cast<MonsterZombie*>(beHitter))
        PlayDieZombie(hitId, zombie, attacker, dieForce, attackPos);
    else PlayDieNormal(beHitter, dieForce);
}

void CreatureHit::PlayDieEffect(CreatureHitDeploy* deploy, Creature* creature) {
    HOTFIX_STATIC(CreatureHit, PlayDieEffect, deploy, creature);
    if (!deploy || deploy->dieEffectId < 1) return;
    std::optional<std::string> name = DrawEffect(deploy->DieEffectDeploy(), creature->EntityMaterial());
    if (!name) return;
    // Where the body is now: the effect stays there whatever the body does meanwhile.
    engine::Transform* center = creature->GetCommonSlot(CommonSlot::Center);
    const engine::Vector3 position = center->Position();
    const engine::Quaternion rotation = center->Rotation();
    const engine::Vector3 scale = creature->GetTransform()->LocalScale();
    // Position, rotation and scale are captured as values rather than through the creature, which
    // may have moved or gone by the time the callback runs.
    EffectFactory::CreateEffect(
        *name,
        [position, rotation, scale](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            engine::Transform* t = effect->GetTransform();
            t->SetLocalScale(scale);
            t->SetPosition(position);
            t->SetRotation(rotation);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, position, false);
}

void CreatureHit::PlayDieHuman(int32_t hitId, IHuman* human, Creature* attacker, const engine::Vector3& dieForce,
                               const engine::Vector3& attackPos) {
    HOTFIX_STATIC(CreatureHit, PlayDieHuman, hitId, human, attacker, dieForce, attackPos);
    ThirdPersonController* controller = human->ActionController();
    if (!controller) return;
    if (hitId == 0) {
        controller->PlayDead(false, engine::Vector3::Zero, EDeadActionType::Left);
        return;
    }
    CreatureHitDeploy* row = GetRow(hitId);
    if (!row) {
        // The body falls even without a row, to the left and without force; the log comes on top
        // of the fall and does not replace it.
        controller->PlayDead(false, engine::Vector3::Zero, EDeadActionType::Left);
        LogMissing(hitId);
        return;
    }
    EDeadActionType deadType = static_cast<EDeadActionType>(row->dieActionType);
    // A positive action type in the row is used as it is; 0 or less lets the geometry choose the
    // side.
    if (row->dieActionType <= 0) {
        // Points from the body's centre to the impact, so a positive y below means a hit above the
        // centre. The light-push test reads the row's minimum and not the drawn strength: a row of
        // 100 to 300 still counts as light when 280 was drawn.
        const engine::Vector3 toAttack = (attackPos - human->GetCreature()->Center()).Normalized();
        const engine::Vector3 forward = human->TransForm()->Forward();
        deadType = GameUtility::CheckForwardInLeft(forward, toAttack) ? EDeadActionType::Left : EDeadActionType::Right;
        // A light push from above and in front of a humanoid facing its attacker throws it
        // on its back.
        if (row->dieForceMin < 150 && toAttack.y > 0 && engine::IsAlive(attacker) &&
            engine::Vector3::Angle(forward, -attacker->GetTransform()->Forward()) < 45)
            deadType = EDeadActionType::Back;
    }
    controller->PlayDead(row->HitHead, dieForce, deadType);
}

void CreatureHit::PlayDieZombie(int32_t hitId, MonsterZombie* zombie, Creature* attacker,
                                const engine::Vector3& dieForce, const engine::Vector3& attackPos) {
    HOTFIX_STATIC(CreatureHit, PlayDieZombie, hitId, zombie, attacker, dieForce, attackPos);
    ZombieActionMgr* mgr = zombie->AnimatorMgr();
    if (hitId == 0) {
        mgr->PlayDead(engine::Vector3::Zero);
        return;
    }
    // The row itself is not used here; its presence only decides whether the computed force may be
    // applied.
    if (!GetRow(hitId)) {
        mgr->PlayDead(engine::Vector3::Zero);
        LogMissing(hitId);
        return;
    }
    // A zombie marked for immediate destruction skips the fall, and the force is dropped with it.
    if (zombie->ImmediateDestroy()) mgr->Dead();
    else mgr->PlayDead(dieForce);
}

void CreatureHit::PlayDieNormal(Creature* beHitter, const engine::Vector3& dieForce) {
    HOTFIX_STATIC(CreatureHit, PlayDieNormal, beHitter, dieForce);
    // Needs no hit id: without a row the force arrives here as zero and is still passed on.
    beHitter->AddDieForce(dieForce);
}
