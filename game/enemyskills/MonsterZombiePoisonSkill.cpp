/*
 * Cast notes the game time and shows the warning, Update waits for the lock time to pass, and Spit
 * runs the animation, the bullet request and the shot through two nested callbacks. StartLockTime
 * is the only switch between Cast and Update: positive means a spit is pending. The skill stops
 * itself when the bullet arrives.
 */
#include "game/enemyskills/MonsterZombiePoisonSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterZombie.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"

bool MonsterZombiePoisonSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterZombiePoisonSkill, Cast, skillData);
    if (!MonsterZombieSkill::Cast(skillData)) return false;
    MonsterZombie* z = Zombie();
    StartLockTime = engine::Time::GameTime();
    // Zombie() needs no check here, as the base cast refuses when it is null. This turn only faces
    // the target; the aim of the shot is taken later, in Update.
    z->TurnToTargetImmediate(z->Target() - SlotPosition(CommonSlot::HeadCollider));
    z->HudAtkWarn()->ShowWarn();
    return true;
}

void MonsterZombiePoisonSkill::Update() {
    HOTFIX(MonsterZombiePoisonSkill, Update);
    MonsterZombieSkill::Update();
    MonsterZombie* z = Zombie();
    // Both 0 (no cast yet) and -1 (already spat) mean that nothing is pending.
    if (!z || StartLockTime <= 0) return;
    const Param* p = Params();
    // With LockAimTime 2 and a cast at game time 10, the first update at 12 or later goes on to
    // spit.
    if (engine::Time::GameTime() - StartLockTime < (p ? p->LockAimTime : 0)) return;
    const engine::Vector3 from = SlotPosition(CommonSlot::HeadCollider);
    // Start and direction are measured now and stay fixed through SpitDelay, so the target can
    // step aside after this moment.
    Spit(from, z->Target() - from);
    // Without this the next update would find the time still past and spit again.
    StartLockTime = -1;
}

void MonsterZombiePoisonSkill::Spit(const engine::Vector3& from, const engine::Vector3& toward) {
    HOTFIX(MonsterZombiePoisonSkill, Spit, from, toward);
    MonsterZombie* z = Zombie();
    if (!z) return;
    z->AnimatorMgr()->DoSkill1(true);
    engine::Tweens::DelayedCall(
        SpitDelay, [self = Handle(), ref = engine::Ref<MonsterBase>(z), uid = z->UniqueId, from, toward] {
            auto* s = static_cast<MonsterZombiePoisonSkill*>(self.Get());
            // First check, after the wait: no bullet is asked for when the skill or this spawn of
            // the unit has gone.
            if (!s || !SameUnit(ref, uid)) return;
            BulletFactory::CreateBullet(SpitBulletId, s, [self, ref, uid, from, toward](BaseBullet* bullet) {
                auto* skill = static_cast<MonsterZombiePoisonSkill*>(self.Get());
                // Second check, because the unit can also go between the request and the arrival.
                // By then a bullet may exist and has to be handed back.
                if (!skill || !SameUnit(ref, uid)) {
                    if (engine::IsAlive(bullet)) BulletFactory::DestroyBullet(bullet, true);
                    return;
                }
                if (engine::IsAlive(bullet)) {
                    const float factor = skill->deploy ? skill->deploy->DamageFactor : 0;
                    bullet->NeedSplit = false;
                    bullet->SetTeamType(ref.Get()->TeamType);
                    GameObjectTools::SetLayer(bullet->GetTransform(), Layers::Monster);
                    if (const Param* p = skill->Params()) skill->PlayRandomSound(p->Sounds);
                    bullet->Shoot(from, toward, factor);
                }
                // Outside the bullet check on purpose of order: a request that brought no live
                // bullet still ends the skill.
                skill->StopSkill();
            });
        });
}

void MonsterZombiePoisonSkill::StopSkill() {
    HOTFIX(MonsterZombiePoisonSkill, StopSkill);
    MonsterZombieSkill::StopSkill();
    MonsterZombie* z = Zombie();
    if (!z) return;
    // The animation flag is cleared 1.2 s after the stop, through the unit alone, so it does not
    // depend on the skill still being there.
    engine::Tweens::DelayedCall(SpitFlagClearDelay, [ref = engine::Ref<MonsterBase>(z), uid = z->UniqueId] {
        if (SameUnit(ref, uid)) static_cast<MonsterZombie*>(ref.Get())->AnimatorMgr()->DoSkill1(false);
    });
}

ENGINE_REGISTER(MonsterZombiePoisonSkill) { r.Nested<MonsterZombiePoisonSkill::Param>(); }
ENGINE_REGISTER(MonsterZombiePoisonSkill::Param) {
    r.Field("LockAimTime", &MonsterZombiePoisonSkill::Param::LockAimTime);
    r.Field("BulletId", &MonsterZombiePoisonSkill::Param::BulletId);
    r.Field("Sounds", &MonsterZombiePoisonSkill::Param::Sounds);
}
