/*
 * Fills the bullet, trail and fire sound pools for one gun row ahead of its first shot, skipping
 * each lookup whose id is not positive.
 */
#include "game/weapons/guns/GunPools.h"

#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/weapons/bullets/BulletFactory.h"

void GunPools::Warm(GunDeploy* gun) {
    HOTFIX_STATIC(GunPools, Warm, gun);
    if (!gun) return;
    BulletFactory::Warm(gun->BulletId, Bullets);
    // The bullet row and the muzzle row can each name a ballistic effect, so a gun may make two
    // trail requests, each with the count Trails.
    if (const BulletDeploy* bullet = gun->BulletId > 0 ? TableMgr::GetDeploy<BulletDeploy>(gun->BulletId) : nullptr)
        EffectFactory::Warm(bullet->ballistic, Trails);
    if (const GunMuzzleDeploy* muzzle = gun->MuzzleId > 0 ? gun->MuzzleDeploy() : nullptr)
        EffectFactory::Warm(muzzle->Ballistic, Trails);
    if (const GunSoundDeploy* sounds = gun->SoundId > 0 ? GunSoundDeploy::GetDeploy(gun->SoundId) : nullptr)
        Sound::Warm(sounds->fire_sound);
}
