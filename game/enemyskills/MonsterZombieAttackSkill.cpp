/*
 * Cast checks for a hero and hands over to Attack, which asks the factory for the bullet. The rest
 * runs in callbacks: OnBulletArrived prepares the bullet and starts the swing, and a delayed call
 * shoots it, runs DelayAction and stops the skill. Start point and direction are fixed in Attack
 * and carried through both callbacks. Each callback looks its objects up again, because skill,
 * unit or bullet may have gone while it waited.
 */
#include "game/enemyskills/MonsterZombieAttackSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterZombie.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"

bool MonsterZombieAttackSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterZombieAttackSkill, Cast, skillData);
    if (!MonsterZombieSkill::Cast(skillData)) return false;
    // The base cast has already succeeded here, so the skill must be stopped before refusing. That
    // stop is the full StopSkill below, with its sound and its delayed style reset.
    if (!master->GetMaxhatredEnemy()) {
        StopSkill();
        return false;
    }
    Attack();
    return true;
}

void MonsterZombieAttackSkill::Attack() {
    HOTFIX(MonsterZombieAttackSkill, Attack);
    MonsterZombie* z = Zombie();
    Creature* hero = z ? z->GetMaxhatredEnemy() : nullptr;
    if (!hero) return;
    const engine::Vector3 from = SlotPosition(CommonSlot::Center);
    // The aim is taken once, before the swing. A hero who moves during DelayTime is not followed.
    const engine::Vector3 toward = hero->GetTransform()->Position() - z->GetTransform()->Position();
    z->StopMove();
    z->TurnToTargetImmediate(toward);
    BulletFactory::CreateBullet(StrikeBulletId, this, [self = Handle(), from, toward](BaseBullet* bullet) {
        auto* s = static_cast<MonsterZombieAttackSkill*>(self.Get());
        // Nobody is left to shoot the bullet, so it is handed back here rather than left lying in
        // the scene.
        if (!s) {
            if (engine::IsAlive(bullet)) BulletFactory::DestroyBullet(bullet, true);
            return;
        }
        s->OnBulletArrived(bullet, from, toward);
    });
}

void MonsterZombieAttackSkill::OnBulletArrived(BaseBullet* bullet, const engine::Vector3& from,
                                               const engine::Vector3& toward) {
    HOTFIX(MonsterZombieAttackSkill, OnBulletArrived, bullet, from, toward);
    MonsterZombie* z = Zombie();
    // Either side may be missing. A bullet that did arrive is handed back, and the skill is
    // stopped since no strike will come to stop it.
    if (!engine::IsAlive(bullet) || !z) {
        if (engine::IsAlive(bullet)) BulletFactory::DestroyBullet(bullet, true);
        StopSkill();
        return;
    }
    bullet->NeedSplit = false;
    bullet->SetTeamType(z->TeamType);
    // The damage factor is read now and carried into the delayed call; without a deploy row it is
    // 0.
    const float factor = deploy ? deploy->DamageFactor : 0;
    GameObjectTools::SetLayer(bullet->GetTransform(), Layers::Monster);
    // The upper bound is exclusive, so this gives 1, 2 or 3; 0 is the value StopSkill uses to end
    // the style.
    z->AnimatorMgr()->DoAttack(engine::Random::Range(1, 4));
    const Param* p = Params();
    engine::Tweens::DelayedCall(p ? p->DelayTime : 0,
                                [self = Handle(), ref = engine::Ref<MonsterBase>(z), uid = z->UniqueId,
                                 held = engine::Ref<BaseBullet>(bullet), from, toward, factor] {
                                    BaseBullet* b = held.Get();
                                    auto* s = static_cast<MonsterZombieAttackSkill*>(self.Get());
                                    // The id is compared as well as the reference, so a unit
                                    // object reused for another spawn does not count as the old
                                    // one.
                                    if (!s || !SameUnit(ref, uid)) {
                                        // The skill went with its unit: the bullet goes back unshot.
                                        if (engine::IsAlive(b) && !b->InCache) BulletFactory::DestroyBullet(b, true);
                                        return;
                                    }
                                    // A bullet lost during the swing only skips the shot;
                                    // DelayAction and the stop still follow, so the skill does not
                                    // hang in its cast.
                                    if (engine::IsAlive(b)) b->Shoot(from, toward, factor);
                                    s->DelayAction();
                                    s->StopSkill();
                                });
}

void MonsterZombieAttackSkill::StopSkill() {
    HOTFIX(MonsterZombieAttackSkill, StopSkill);
    MonsterZombieSkill::StopSkill();
    if (const Param* p = Params()) PlayRandomSound(p->Sounds);
    MonsterZombie* z = Zombie();
    if (!z) return;
    // The callback holds the unit and not the skill, so the reset still comes when the skill is
    // gone but the unit remains.
    engine::Tweens::DelayedCall(StyleResetDelay, [ref = engine::Ref<MonsterBase>(z), uid = z->UniqueId] {
        if (!SameUnit(ref, uid)) return;
        auto* unit = static_cast<MonsterZombie*>(ref.Get());
        unit->AnimatorMgr()->DoAttack(0);
        unit->StopMove();
    });
}

ENGINE_REGISTER(MonsterZombieAttackSkill) { r.Nested<MonsterZombieAttackSkill::Param>(); }
ENGINE_REGISTER(MonsterZombieAttackSkill::Param) {
    r.Field("DelayTime", &MonsterZombieAttackSkill::Param::DelayTime);
    r.Field("Sounds", &MonsterZombieAttackSkill::Param::Sounds);
}
