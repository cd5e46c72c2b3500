#pragma once
// Gun records: the gun with its linked recoil, muzzle and cartridge rows, the gun type
// names and the automatic-play hit rates.
//
//   GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(gunId);
//   if (GunRecoilDeploy* recoil = gun->RecoilDeploy()) ...
//   Gun::Param* p = gun->GetParam();   // Params parsed for the class named in PropsClass

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/TypeInfo.h"
#include "game/config/DeployLink.h"
#include "game/config/JsonParamCache.h"
#include "game/kernel/Conditionable.h"
#include "game/weapons/guns/Gun.h"

enum class GunType : int32_t {
    None = 0,
    AssaultRifle = 1,
    Sniper = 2,
    SubmachineGun = 3,
    Pistol = 4,
    RocketGun = 5,
    Shotgun = 6,
    Energy = 7,
};
ENGINE_ENUM(GunType, None, AssaultRifle, Sniper, SubmachineGun, Pistol, RocketGun, Shotgun, Energy)

enum class GunAnimatorType : int32_t { None = 0, Rifle = 1, Pistol = 2, RocketGun = 3, Gatlin = 4 };
ENGINE_ENUM(GunAnimatorType, None, Rifle, Pistol, RocketGun, Gatlin)

class GunRecoilDeploy;
class GunMuzzleDeploy;
class GunCartridgeDeploy;

// A gun. Table "battle/gun/gunList".
class GunDeploy : public Conditionable {
    ENGINE_TYPE(GunDeploy, Conditionable)
public:
    int32_t id = 0;
    ::GunType GunType{};
    ::GunAnimatorType GunAnimatorType{};
    std::string Name;
    std::string PropsClass;
    std::string Model;
    std::string UiModel;
    std::string ArmsModel;
    float FpsGunScale = 0;
    bool BanSwapBullet = false;
    int32_t BulletId = 0;
    float TakeOutTime = 0;
    int32_t MuzzleId = 0;
    std::string Params;
    int32_t SoundId = 0;
    int32_t CartridgeId = 0;
    int32_t RecoilId = 0;
    float fireRate = 0;
    float damageFactor = 0;
    float headDamageFac = 0;
    float clipCount = 0;
    float loadRate = 0;
    int32_t sumClipCount = 0;
    float recoveryClipCd = 0;
    int32_t bulletCost = 0;
    float standSpeed = 0;
    float crouchSpeed = 0;
    float Fov = 0;
    float ZoomInSpeed = 0;
    float ZoomOutSpeed = 0;
    float ShakeSec = 0;
    float ShakeRadius = 0;
    float HeadKillShakeSec = 0;
    float HeadKillShakeRadius = 0;
    int64_t HeadVertigo = 0;
    int64_t BodyVertigo = 0;
    float VertigoTime = 0;
    int32_t HitId = 0;
    int32_t HitIdHead = 0;
    bool bUseAimTime = false;
    float SniperShootDelay = 0;
    float HitHeadCure = 0;
    std::vector<float> HighReloadPercent;
    float HighReloadDamage = 0;
    float ReloadFailSec = 0;
    bool NoNeedTarget = false;

    // Params parsed into the parameter class of the class named in PropsClass; the defaults
    // of that class when the column is empty (null for a class without parameters of its
    // own, and for a bad column, which is reported once).
    Gun::Param* GetParam();
    // The linked rows of RecoilId, MuzzleId and CartridgeId; null when missing.
    GunRecoilDeploy* RecoilDeploy();
    GunMuzzleDeploy* MuzzleDeploy();
    GunCartridgeDeploy* CartridgeDeploy();
    // The name of the gun's type; "UNKNOWN" (logged) when the type has no row.
    std::string GetGunType();

private:
    DeployLink<GunMuzzleDeploy> _muzzleDeploy;
    DeployLink<GunCartridgeDeploy> _cartridgeDeploy;
    DeployLink<GunRecoilDeploy> _recoilDeploy;
    JsonParamCache<Gun::Param> _paramCache;
    bool _paramErrorReported = false;
};

// The shown name of a gun type, keyed by GunType values. Table "battle/gun/gunType".
class GunTypeDeploy : public Conditionable {
    ENGINE_TYPE(GunTypeDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Text;
};

// Recoil, spread and aim sway. Table "battle/gun/gunRecoil".
class GunRecoilDeploy : public Conditionable {
    ENGINE_TYPE(GunRecoilDeploy, Conditionable)
public:
    int32_t id = 0;
    float up_base = 0;
    float lateral_base = 0;
    float up_modifier = 0;
    float lateral_modifier = 0;
    float up_max = 0;
    float lateral_max = 0;
    int32_t direction_change = 0;
    float recover_smooth = 0;
    bool stopshoot_smooth = false;
    float accuracy_base = 0;
    float accuracy_modifier = 0;
    float accuracy_max = 0;
    float accuracy_reocvery_speed = 0;
    float aim_swim_speed = 0;
    std::vector<float> aim_swim_radius;
    std::vector<float> aim_swim_sec;
    float aim_radius_base = 0;
    float aim_radius_add = 0;
    float aim_radius_max = 0;
    float aim_radius_speed = 0;
};

// Muzzle flash and ballistic trail. Table "battle/gun/gun_muzzle".
class GunMuzzleDeploy : public Conditionable {
    ENGINE_TYPE(GunMuzzleDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string MuzzleFlash;
    std::string Ballistic;
    std::string BallisticClass;
};

// Ejected cartridge and reload effect. Table "battle/gun/gunCartridge".
class GunCartridgeDeploy : public Conditionable {
    ENGINE_TYPE(GunCartridgeDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Cartridge;
    float CartridgePower = 0;
    std::string ReloadEffect;
};

// Hit rates of automatic play. Table "battle/autoplay/autoGunHitRate".
class AutoGunHitRateDeploy : public Conditionable {
    ENGINE_TYPE(AutoGunHitRateDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t hitRate = 0;
    int32_t hitHeadRate = 0;
};
