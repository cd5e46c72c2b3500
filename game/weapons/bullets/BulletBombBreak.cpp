/*
 * Passes an explosion on to the destructible chunks in its range, one OnHit per chunk, followed by
 * the master's cover trigger. The master is needed throughout, both for the force factor and as
 * the attacker, so the loop stops once it is gone.
 */
#include "game/weapons/bullets/BulletBombBreak.h"

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/weapons/bullets/BaseBullet.h"

void BulletBombBreak::BreakChunks(BaseBullet* bullet) {
    HOTFIX_STATIC(BulletBombBreak, BreakChunks, bullet);
    if (!engine::IsAlive(bullet)) return;
    Creature* master = bullet->MasterCreature();
    if (!master) return;
    const engine::Vector3 at = bullet->GetTransform()->Position();
    const int32_t breakForce = bullet->Deploy() ? bullet->Deploy()->BreakForce : 0;
    for (FracturedChunk* chunk : GameUtility::FindCirclePhysicsBreak(at, bullet->BombRange(), false)) {
        // An earlier hit in this loop may have destroyed this chunk.
        if (!engine::IsAlive(chunk)) continue;
        FracturedObject* source = chunk->FracturedObjectSource.Get();
        if (!source) continue;
        // Fetched anew for each chunk, since the hits and triggers before it can remove the
        // master.
        master = bullet->MasterCreature();
        if (!master) return;
        const float f = FightTriggerMgr::CheckCanTrigger(bullet->GetDamageType())
                            ? master->Trigger()->OnCalcBulletBreakForceFac()
                            : 0.0f;
        // The fraction is cut off: BreakForce 33 with f = 0.5 gives 49.5, so 49.
        const auto force = engine::TruncToI32((1.0f + f) * static_cast<float>(breakForce));
        source->OnHit(chunk, at, force, master->GetTransform(), EBreakForceType::Bullet, false);
        master->Trigger()->OnHitCover(chunk, master);
    }
}
