#include "game/missions/MissionAutoAttackMgr.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/CameraDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/CharacterShootMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/MobileOperator.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/battle/UiGunStorage.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/SnipeGun.h"
#include "game/weapons/guns/StorageGun.h"

using engine::Vector3;

namespace {

Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

// The tutorial's head-only enemies: their body collider is switched off, so a shot can meet the
// head alone.
bool HeadOnly(MonsterBase* monster) {
    const engine::Transform* body = monster->GetCommonSlot(CommonSlot::BodyCollider);
    return body && body != monster->GetTransform() && !body->GetGameObject()->ActiveSelf();
}

// Nothing of the obstacle layers between origin and the unit's head along the camera's line
// of sight to it; trigger volumes do not block.
bool LineIsFree(const Vector3& origin, const Vector3& direction, float distance) {
    return !engine::Physics::Raycast(origin, direction, nullptr, distance, LayersMask::Obstacle,
                                     engine::QueryTriggers::Ignore);
}

}  // namespace

void MissionAutoAttackMgr::Update() {
    HOTFIX_STATIC(MissionAutoAttackMgr, Update);
    Character* hero = Hero();
    const float now = engine::Time::GameTime();
    if (now > lastUpdateTime + updateInterval) {
        lastUpdateTime = now;
        if (hero) ChooseTarget(hero);
    }
    if (hero) LogicUpdate(hero);
}

Vector3 MissionAutoAttackMgr::GetMonsteHeadPos(MonsterBase* monster) {
    HOTFIX_STATIC(MissionAutoAttackMgr, GetMonsteHeadPos, monster);
    if (engine::Collider* head = monster->FirstHeadCollider()) return head->GetTransform()->Position();
    return monster->Center();
}

Vector3 MissionAutoAttackMgr::GetMonsterPrethoracicPos(MonsterBase* monster) {
    HOTFIX_STATIC(MissionAutoAttackMgr, GetMonsterPrethoracicPos, monster);
    // A unit authored without its chest slot is aimed at its centre rather than dropped.
    if (engine::Transform* chest = monster->GetCommonSlot(CommonSlot::AutoAttackAim)) return chest->Position();
    return monster->Center();
}

void MissionAutoAttackMgr::Reset() {
    HOTFIX_STATIC(MissionAutoAttackMgr, Reset);
    lastUpdateTime = 0;
    nearestMonster = nullptr;
    readyStopFireTime = -1;
    readyStarFireTime = -1;
    lastBulletCount = 0;
    AimHead = false;
    forceStopFireTime = 0;
    bSetForceStopFire = false;
}

bool MissionAutoAttackMgr::IsValidTarget(Character* hero, MonsterBase* monster) {
    HOTFIX_STATIC(MissionAutoAttackMgr, IsValidTarget, hero, monster);
    if (!monster || monster->InCache || monster->InDie()) return false;
    // The hero's own summons (its drones) are units of the registry too: fire held on them
    // would never hurt them, and one hanging at the hero's side holds the camera there.
    if (!GameUtility::CanDamage(hero, monster)) return false;
    // Not an enemy, kept from automatic fire, or one its bullets do not hit (a boss behind
    // its guards: aiming at it would hold the fire there for good).
    if (monster->ImmuneMgr()->Has(EImmuneState::NotEnemy | EImmuneState::DontBeAuto | EImmuneState::BulletHit))
        return false;
    const MonsterDeploy* row = monster->Deploy();
    return row && row->calcWaveCount > 0 && !monster->InCover();
}

void MissionAutoAttackMgr::ChooseTarget(Character* hero) {
    HOTFIX_STATIC(MissionAutoAttackMgr, ChooseTarget, hero);
    engine::Camera* camera = CameraMain::MainCamera();
    if (!camera) {
        nearestMonster = nullptr;
        return;
    }
    const Vector3 cameraPos = camera->GetTransform()->Position();
    const Vector3 heroPos = hero->GetTransform()->Position();
    float distanceSq = 0;
    // First rule: the camera sees the unit's head.
    MonsterBase* target = MonsterBase::EntitySet.FindNearest(heroPos, distanceSq, [&](MonsterBase* m) {
        if (!IsValidTarget(hero, m)) return false;
        const Vector3 toHead = GetMonsteHeadPos(m) - cameraPos;
        return LineIsFree(cameraPos, toHead, toHead.Magnitude());
    });
    // Second rule: the hero's head sees it along the camera's line of sight.
    if (!target) {
        if (engine::Transform* head = hero->GetCommonSlot(CommonSlot::HeadCollider)) {
            const Vector3 eye = head->Position();
            target = MonsterBase::EntitySet.FindNearest(heroPos, distanceSq, [&](MonsterBase* m) {
                if (!IsValidTarget(hero, m)) return false;
                const Vector3 toHead = GetMonsteHeadPos(m) - cameraPos;
                return LineIsFree(eye, toHead, toHead.Magnitude());
            });
        }
    }
    nearestMonster = target;
    if (!target) return;
    const AutoCommonDeploy* common = TableMgr::GetDeploy<AutoCommonDeploy>(1);
    if (!common || common->AutoAimSpeed <= 0) return;
    const float angle = Vector3::Angle(camera->GetTransform()->Forward(),
                                       target->GetTransform()->Position() - cameraPos);
    CameraMain::SetAutoAttackRSpeed(angle / common->AutoAimSpeed);
}

void MissionAutoAttackMgr::LogicUpdate(Character* hero) {
    HOTFIX_STATIC(MissionAutoAttackMgr, LogicUpdate, hero);
    const float now = engine::Time::GameTime();
    ::GunMgr* guns = hero->GunMgr();
    Gun* gun = guns ? guns->GetMasterGun() : nullptr;
    MonsterBase* target = nearestMonster.Get();
    const int32_t clip = guns ? guns->GetCurBulletCount() : 0;
    // While the mission walks the hero along a path, each step ends aiming on a touch screen:
    // aiming anew every frame would flip the hero between its run and its slower aiming walk
    // at every step. Fire waits for the arrival.
    CharacterAutoMoveMgr* walk = hero->AutoMovedMgr();
    const bool walking = walk && walk->AutoMoving;
    const bool canFire = clip > 0 && target && gun && !gun->InReload() && hero->StateMgr()->Has(EChrState::InFight) &&
                         !walking && now < forceStopFireTime;
    if (!canFire) {
        readyStarFireTime = -1;
        if (readyStopFireTime <= 0) readyStopFireTime = now;
        if (now - readyStopFireTime > stopFireDelay) {
            hero->ShootMgr()->EndAiming();
            hero->ShootMgr()->StopShoot();
            bSetForceStopFire = false;
            forceStopFireTime = std::numeric_limits<float>::max();
        }
        return;
    }
    readyStopFireTime = -1;
    if (clip != lastBulletCount) {
        lastBulletCount = clip;
        const AutoGunHitRateDeploy* row = TableMgr::GetDeploy<AutoGunHitRateDeploy>(static_cast<int32_t>(gun->GunType));
        const MonsterDeploy* targetRow = target->Deploy();
        if (row && targetRow && targetRow->bAutoHitRate) {
            AimHead = engine::Random::Range(0, 100) <= row->hitHeadRate;
            gun->HitRateMgr()->SetHitRate(static_cast<float>(row->hitRate) / 100.0f);
        } else {
            AimHead = false;
            gun->HitRateMgr()->SetHitRate(1.0f);
        }
    }
    CameraMain::SetAutoAttackPos(AimHead || HeadOnly(target) ? GetMonsteHeadPos(target)
                                                             : GetMonsterPrethoracicPos(target));
    if (readyStarFireTime <= 0) readyStarFireTime = now;
    bool hold = false;
    if (const auto* shield = dynamic_cast<MonsterShieldHuman*>(target)) {
        const MonsterDeploy* row = shield->Deploy();
        hold = row && !row->normalAiGroup.empty() && !shield->bExposedHead;
    }
    if (now - readyStarFireTime > starFireDelay && !hold) {
        hero->ShootMgr()->StartAiming();
        UpdateFire(hero);
    }
}

void MissionAutoAttackMgr::UpdateFire(Character* hero) {
    HOTFIX_STATIC(MissionAutoAttackMgr, UpdateFire, hero);
    if (!hero->StateMgr()->Has(EChrState::Aiming)) return;
    MobileOperator* touch = MobileOperator::Instance();
    if (!touch || !touch->CheckCanShoot()) {
        Operator::StopShoot(hero);
        return;
    }
    Operator::StartShoot(hero);
    Gun* gun = hero->GunMgr()->GetMasterGun();
    if ((dynamic_cast<SnipeGun*>(gun) || dynamic_cast<StorageGun*>(gun)) && !bSetForceStopFire) {
        bSetForceStopFire = true;
        forceStopFireTime = engine::Time::GameTime() + burstSeconds;
    }
}
