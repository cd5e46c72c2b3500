/*
 * Fires bullets on behalf of the unit in Master. CreateBullet asks BulletFactory for a bullet and
 * finishes the launch in a callback: team, aim, shot, effect, then the caller's action. Master may
 * be gone by the time it is read, so the attack, team and factor each have a fallback.
 */
#include "game/weapons/guns/MonsterGun.h"

#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterGun) {}

int64_t MonsterGun::GetAtk() {
    HOTFIX(MonsterGun, GetAtk);
    MonsterBase* master = Master.Get();
    return master ? master->GetAtk() : 0;
}

void MonsterGun::CreateBullet(int32_t bulletId, float damageFactor, bool split, const std::vector<int32_t>& debuffIds,
                              float debuffChance, BulletAction action) {
    HOTFIX(MonsterGun, CreateBullet, bulletId, damageFactor, split, debuffIds, debuffChance, action);
    // The unit's ATK is the damage factor; the request's factor, debuffs and the gun data's
    // factor are not used.
    engine::Ref<MonsterGun> self = this;
    // The callback holds a Ref as well as the copied values, so a gun destroyed before the bullet
    // arrives is noticed below and the bullet is left unlaunched.
    BulletFactory::CreateBullet(bulletId, this, [self, split, action = std::move(action)](BaseBullet* bullet) {
        MonsterGun* gun = self.Get();
        if (!gun || !engine::IsAlive(bullet)) return;
        bullet->NeedSplit = split;
        MonsterBase* master = gun->Master.Get();
        if (master) bullet->SetTeamType(master->TeamType);
        const engine::Vector3 toward = gun->HitRateMgr()->GetShootToward(gun->MuzzleMgr()->SetShootToward(), nullptr);
        MonsterDeploy* row = master ? master->Deploy() : nullptr;
        // A row with ATK 2.5 gives a factor of 2.5; without a unit or its row the factor is 1.
        bullet->Shoot(gun->MuzzleMgr()->MuzzlePos(), toward, row ? row->ATK : 1.0f);
        gun->PlayShootEffect(bullet);
        if (action) action(bullet);
    });
}

void MonsterGun::OnPreDestroy() {
    HOTFIX(MonsterGun, OnPreDestroy);
    Gun::OnPreDestroy();
}
