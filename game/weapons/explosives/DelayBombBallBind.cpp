/*
 * Times one blast on a bomb object. Init records the struck creature and starts the Explosion
 * coroutine; OnUpdate then keeps the bomb beside that creature until the coroutine deals the
 * damage and destroys the object. The creature, its transform and the master can go during the
 * delay, so they are held as engine::Ref and resolved with Get when used. Place the bomb before
 * calling Init, which reads its position, and call Init once, since another call would start a
 * second countdown.
 */
#include "game/weapons/explosives/DelayBombBallBind.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/presentation/EffectFactory.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(DelayBombBallBind) {}

void DelayBombBallBind::Init(float delay, Creature* master, float damageFac, int64_t atk, BulletDeploy* deploy,
                             Creature* beHitter) {
    HOTFIX(DelayBombBallBind, Init, delay, master, damageFac, atk, deploy, beHitter);
    _beHitter = beHitter;
    if (engine::IsAlive(beHitter)) {
        // Kinematic, because OnUpdate writes the position itself and physics would otherwise move
        // the bomb as well.
        if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
        _father = beHitter->GetTransform();
        // With the bomb at (3, 1, 0) and the creature at (2, 0, 0) the offset is (1, 1, 0); when
        // the creature reaches (5, 0, 0), OnUpdate puts the bomb at (6, 1, 0).
        _localPos = GetTransform()->Position() - beHitter->GetTransform()->Position();
    }
    engine::Routines::Start(*this, Explosion(delay, master, damageFac, atk, deploy));
}

void DelayBombBallBind::OnUpdate() {
    HOTFIX(DelayBombBallBind, OnUpdate);
    if (engine::Transform* father = _father.Get()) GetTransform()->SetPosition(father->Position() + _localPos);
}

engine::Routine DelayBombBallBind::Explosion(float delay, engine::Ref<Creature> master, float damageFac, int64_t atk,
                                             BulletDeploy* deploy) {
    HOTFIX_ROUTINE(DelayBombBallBind, Explosion, delay, master, damageFac, atk, deploy);
    co_await engine::WaitSeconds(delay);
    // Read after the wait, so the blast is centred where the bomb has been carried, not where it
    // struck.
    const Vector3 point = GetTransform()->Position();
    if (!deploy) {
        Dbg::LogError("delayed bomb without a bullet row: it goes without a blast");
        DestroyMe();
        co_return;
    }
    EffectFactory::PlayAt(deploy->bombEffect, point);
    // Without its master the bomb has no attacker to hit with: the blast shows, nothing is hurt.
    if (Creature* attacker = master.Get()) {
        std::vector<Creature*> creatures;
        std::vector<FracturedChunk*> chunks;
        GameUtility::FindCircleDamageWithPhysicBreak(point, deploy->bombRange, creatures, chunks, attacker);
        for (Creature* creature : creatures) {
            // Resolved again before each hit, since an earlier hit may have removed the master;
            // without an attacker the rest are skipped.
            if (!(attacker = master.Get())) break;
            // The list was gathered before the first hit, so a creature in it may be gone by its
            // turn.
            if (!engine::IsAlive(creature)) continue;
            DamageParam* p = DamageParamPool::Create(damageFac, static_cast<uint64_t>(atk), attacker);
            if (p) creature->Hit(attacker, deploy->hitId, point, p, EDamageType::Grenades);
        }
        for (FracturedChunk* chunk : chunks) {
            if (!(attacker = master.Get())) break;
            if (!engine::IsAlive(chunk)) continue;
            if (FracturedObject* source = chunk->FracturedObjectSource.Get())
                source->OnHit(chunk, point, deploy->BreakForce, attacker->GetTransform(), EBreakForceType::Grenades,
                              false);
        }
    }
    DestroyMe();
}

void DelayBombBallBind::DestroyMe() {
    HOTFIX(DelayBombBallBind, DestroyMe);
    engine::Object::Destroy(GetGameObject());
}
