/*
 * Runs the punch in two stages. Cast fixes the start point and direction, turns the unit and
 * starts the animation; the animation event wired in Init then calls AnimationAtk, which requests
 * the bullet. The bullet arrives in a callback that shoots it along the values stored by Cast, so
 * the punch does not follow a hero who has moved since. Update ends the skill by timer, whether or
 * not the punch frame came.
 */
#include "game/enemyskills/MonsterBoxerHitCoverSkill.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"
#include "game/hero/ThirdPersonController.h"
#include "game/missions/objects/SceneCover.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"

void MonsterBoxerHitCoverSkill::Init() {
    HOTFIX(MonsterBoxerHitCoverSkill, Init);
    MonsterZombieSkill::Init();
    if (MonsterZombie* z = Zombie()) {
        if (ThirdPersonAnimatorEvent* events = z->AnimatorMgr()->AnimatorEvent.Get()) {
            // The handler holds a handle, not a bare pointer, so an event that fires after the
            // skill is destroyed does nothing.
            events->action1 = [self = Handle()] {
                if (auto* s = static_cast<MonsterBoxerHitCoverSkill*>(self.Get())) s->AnimationAtk();
            };
        }
    }
    const Param* p = Params();
    _skillTime = DelayTimer(p ? p->SkillTime : 0);
}

bool MonsterBoxerHitCoverSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterBoxerHitCoverSkill, Cast, skillData);
    if (!MonsterZombieSkill::Cast(skillData)) return false;
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    SceneCover* cover = engine::IsAlive(hero) ? hero->CurrCover() : nullptr;
    // The base cast has already succeeded here, so a refusal must stop the skill as well as return
    // false.
    if (!engine::IsAlive(cover) || cover->Disable()) {
        StopSkill();
        return false;
    }
    MonsterZombie* z = Zombie();
    _from = z->Center();
    // The difference is left unnormalised: hero at (4, 0, 3) and unit at (1, 0, 3) give (3, 0, 0).
    _toward = hero->GetTransform()->Position() - z->GetTransform()->Position();
    z->StopMove();
    z->TurnToTargetImmediate(_toward);
    _skillTime.Reset();
    _skillTime.Start();
    z->PlayAnimation(PunchAnimation);
    return true;
}

void MonsterBoxerHitCoverSkill::Update() {
    HOTFIX(MonsterBoxerHitCoverSkill, Update);
    MonsterZombieSkill::Update();
    if (_skillTime.IsEnd()) StopSkill();
}

void MonsterBoxerHitCoverSkill::AnimationAtk() {
    HOTFIX(MonsterBoxerHitCoverSkill, AnimationAtk);
    MonsterZombie* z = Zombie();
    if (!z) return;
    if (const Param* p = Params()) {
        PlayRandomSound(p->Sounds);
        ShakeCamera(p->ShakeSec, p->ShakeRadius);
    }
    BulletFactory::CreateBullet(PunchBulletId, this, [self = Handle()](BaseBullet* bullet) {
        auto* s = static_cast<MonsterBoxerHitCoverSkill*>(self.Get());
        MonsterZombie* unit = s ? s->Zombie() : nullptr;
        // With the skill or its unit gone there is nobody to shoot for, so a delivered bullet is
        // destroyed rather than left idle.
        if (!unit) {
            if (engine::IsAlive(bullet)) BulletFactory::DestroyBullet(bullet, true);
            return;
        }
        // Without a bullet the skill ends now instead of waiting for the timer.
        if (!engine::IsAlive(bullet)) {
            s->StopSkill();
            return;
        }
        bullet->NeedSplit = false;
        bullet->SetTeamType(unit->TeamType);
        bullet->Shoot(s->_from, s->_toward, 0);
    });
}

ENGINE_REGISTER(MonsterBoxerHitCoverSkill) { r.Nested<MonsterBoxerHitCoverSkill::Param>(); }
ENGINE_REGISTER(MonsterBoxerHitCoverSkill::Param) {
    r.Field("SkillTime", &MonsterBoxerHitCoverSkill::Param::SkillTime);
    r.Field("ShakeSec", &MonsterBoxerHitCoverSkill::Param::ShakeSec);
    r.Field("ShakeRadius", &MonsterBoxerHitCoverSkill::Param::ShakeRadius);
    r.Field("Sounds", &MonsterBoxerHitCoverSkill::Param::Sounds);
}
