/*
 * Ties string names to the members of the gun records, then resolves what a gun row only refers
 * to. A row holds ids and raw text; the accessors turn RecoilId, MuzzleId and CartridgeId into
 * rows of other tables, Params into a parameter object, and GunType into a name. The links and the
 * parsed parameters go through helper members kept in the row itself, so these accessors are not
 * const. Several can return null, which callers have to check.
 */
#include "game/config/GunDeploy.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"

// The private link and cache members are left out on purpose: they hold state worked out from the
// registered columns, not data of their own. GunType and GunAnimatorType are enum members that
// share a name with their type, so inside the class the bare name means the member.
ENGINE_REGISTER(GunDeploy) {
    r.Field("id", &GunDeploy::id);
    r.Field("GunType", &GunDeploy::GunType);
    r.Field("GunAnimatorType", &GunDeploy::GunAnimatorType);
    r.Field("Name", &GunDeploy::Name);
    r.Field("PropsClass", &GunDeploy::PropsClass);
    r.Field("Model", &GunDeploy::Model);
    r.Field("UiModel", &GunDeploy::UiModel);
    r.Field("ArmsModel", &GunDeploy::ArmsModel);
    r.Field("FpsGunScale", &GunDeploy::FpsGunScale);
    r.Field("BanSwapBullet", &GunDeploy::BanSwapBullet);
    r.Field("BulletId", &GunDeploy::BulletId);
    r.Field("TakeOutTime", &GunDeploy::TakeOutTime);
    r.Field("MuzzleId", &GunDeploy::MuzzleId);
    r.Field("Params", &GunDeploy::Params);
    r.Field("SoundId", &GunDeploy::SoundId);
    r.Field("CartridgeId", &GunDeploy::CartridgeId);
    r.Field("RecoilId", &GunDeploy::RecoilId);
    r.Field("fireRate", &GunDeploy::fireRate);
    r.Field("damageFactor", &GunDeploy::damageFactor);
    r.Field("headDamageFac", &GunDeploy::headDamageFac);
    r.Field("clipCount", &GunDeploy::clipCount);
    r.Field("loadRate", &GunDeploy::loadRate);
    r.Field("sumClipCount", &GunDeploy::sumClipCount);
    r.Field("recoveryClipCd", &GunDeploy::recoveryClipCd);
    r.Field("bulletCost", &GunDeploy::bulletCost);
    r.Field("standSpeed", &GunDeploy::standSpeed);
    r.Field("crouchSpeed", &GunDeploy::crouchSpeed);
    r.Field("Fov", &GunDeploy::Fov);
    r.Field("ZoomInSpeed", &GunDeploy::ZoomInSpeed);
    r.Field("ZoomOutSpeed", &GunDeploy::ZoomOutSpeed);
    r.Field("ShakeSec", &GunDeploy::ShakeSec);
    r.Field("ShakeRadius", &GunDeploy::ShakeRadius);
    r.Field("HeadKillShakeSec", &GunDeploy::HeadKillShakeSec);
    r.Field("HeadKillShakeRadius", &GunDeploy::HeadKillShakeRadius);
    r.Field("HeadVertigo", &GunDeploy::HeadVertigo);
    r.Field("BodyVertigo", &GunDeploy::BodyVertigo);
    r.Field("VertigoTime", &GunDeploy::VertigoTime);
    r.Field("HitId", &GunDeploy::HitId);
    r.Field("HitIdHead", &GunDeploy::HitIdHead);
    r.Field("bUseAimTime", &GunDeploy::bUseAimTime);
    r.Field("SniperShootDelay", &GunDeploy::SniperShootDelay);
    r.Field("HitHeadCure", &GunDeploy::HitHeadCure);
    r.Field("HighReloadPercent", &GunDeploy::HighReloadPercent);
    r.Field("HighReloadDamage", &GunDeploy::HighReloadDamage);
    r.Field("ReloadFailSec", &GunDeploy::ReloadFailSec);
    r.Field("NoNeedTarget", &GunDeploy::NoNeedTarget);
}

// id takes the numeric value of the GunType enum, which is how GetGunType finds the row.
ENGINE_REGISTER(GunTypeDeploy) {
    r.Field("id", &GunTypeDeploy::id);
    r.Field("Text", &GunTypeDeploy::Text);
}

// aim_swim_radius and aim_swim_sec are float lists, unlike the single numbers around them. The
// spelling of accuracy_reocvery_speed is the registered name too, so changing the string changes
// the name under which the field is found.
ENGINE_REGISTER(GunRecoilDeploy) {
    r.Field("id", &GunRecoilDeploy::id);
    r.Field("up_base", &GunRecoilDeploy::up_base);
    r.Field("lateral_base", &GunRecoilDeploy::lateral_base);
    r.Field("up_modifier", &GunRecoilDeploy::up_modifier);
    r.Field("lateral_modifier", &GunRecoilDeploy::lateral_modifier);
    r.Field("up_max", &GunRecoilDeploy::up_max);
    r.Field("lateral_max", &GunRecoilDeploy::lateral_max);
    r.Field("direction_change", &GunRecoilDeploy::direction_change);
    r.Field("recover_smooth", &GunRecoilDeploy::recover_smooth);
    r.Field("stopshoot_smooth", &GunRecoilDeploy::stopshoot_smooth);
    r.Field("accuracy_base", &GunRecoilDeploy::accuracy_base);
    r.Field("accuracy_modifier", &GunRecoilDeploy::accuracy_modifier);
    r.Field("accuracy_max", &GunRecoilDeploy::accuracy_max);
    r.Field("accuracy_reocvery_speed", &GunRecoilDeploy::accuracy_reocvery_speed);
    r.Field("aim_swim_speed", &GunRecoilDeploy::aim_swim_speed);
    r.Field("aim_swim_radius", &GunRecoilDeploy::aim_swim_radius);
    r.Field("aim_swim_sec", &GunRecoilDeploy::aim_swim_sec);
    r.Field("aim_radius_base", &GunRecoilDeploy::aim_radius_base);
    r.Field("aim_radius_add", &GunRecoilDeploy::aim_radius_add);
    r.Field("aim_radius_max", &GunRecoilDeploy::aim_radius_max);
    r.Field("aim_radius_speed", &GunRecoilDeploy::aim_radius_speed);
}

ENGINE_REGISTER(GunMuzzleDeploy) {
    r.Field("id", &GunMuzzleDeploy::id);
    r.Field("MuzzleFlash", &GunMuzzleDeploy::MuzzleFlash);
    r.Field("Ballistic", &GunMuzzleDeploy::Ballistic);
    r.Field("BallisticClass", &GunMuzzleDeploy::BallisticClass);
}

ENGINE_REGISTER(GunCartridgeDeploy) {
    r.Field("id", &GunCartridgeDeploy::id);
    r.Field("Cartridge", &GunCartridgeDeploy::Cartridge);
    r.Field("CartridgePower", &GunCartridgeDeploy::CartridgePower);
    r.Field("ReloadEffect", &GunCartridgeDeploy::ReloadEffect);
}

ENGINE_REGISTER(AutoGunHitRateDeploy) {
    r.Field("id", &AutoGunHitRateDeploy::id);
    r.Field("hitRate", &AutoGunHitRateDeploy::hitRate);
    r.Field("hitHeadRate", &AutoGunHitRateDeploy::hitHeadRate);
}

// PropsClass, a class name held as text, is turned into a type that tells the cache which
// parameter class to use for Params. The text with the row id goes along to identify the row.
// Callers must allow for a null result.
Gun::Param* GunDeploy::GetParam() {
    HOTFIX(GunDeploy, GetParam);
    // A kind that reads its own parameters gets their defaults for an empty column; an empty
    // or bad column is reported once for the row.
    return _paramCache.GetOrDefault(Params, Common::GetType(PropsClass), "gun row " + std::to_string(id),
                                    [this](const std::string& error) {
                                        // The flag belongs to this row object, so repeated calls
                                        // on one bad row log a single line, while two bad rows log
                                        // one each. Nothing here clears it.
                                        if (_paramErrorReported) return;
                                        _paramErrorReported = true;
                                        Dbg::LogError(error);
                                    });
}

// The table is passed as a callable instead of being fetched first, which leaves it to DeployLink
// to decide when the table is needed. RecoilId is passed on every call, and the result is null
// when no row has that id.
GunRecoilDeploy* GunDeploy::RecoilDeploy() {
    HOTFIX(GunDeploy, RecoilDeploy);
    return _recoilDeploy.Get([] { return TableMgr::GetTable<GunRecoilDeploy>(); }, RecoilId);
}

// Same scheme as RecoilDeploy, with MuzzleId as the key into the muzzle table.
GunMuzzleDeploy* GunDeploy::MuzzleDeploy() {
    HOTFIX(GunDeploy, MuzzleDeploy);
    return _muzzleDeploy.Get([] { return TableMgr::GetTable<GunMuzzleDeploy>(); }, MuzzleId);
}

// Same scheme again, keyed by CartridgeId.
GunCartridgeDeploy* GunDeploy::CartridgeDeploy() {
    HOTFIX(GunDeploy, CartridgeDeploy);
    return _cartridgeDeploy.Get([] { return TableMgr::GetTable<GunCartridgeDeploy>(); }, CartridgeId);
}

std::string GunDeploy::GetGunType() {
    HOTFIX(GunDeploy, GetGunType);
    // The enum value doubles as the row id: a gun of type Sniper, which is 2, reads row 2 of the
    // type table.
    GunTypeDeploy* type = TableMgr::GetDeploy<GunTypeDeploy>(static_cast<int32_t>(GunType));
    // The fallback keeps callers free of a null check. The log names the gun and not the type,
    // since the gun row is where the reference comes from.
    if (!type) {
        engine::Log::Error("GetGunTypeDeploy == null, gunId:" + std::to_string(id));
        return "UNKNOWN";
    }
    // Text is returned as stored in the row, without a pass through G::R.
    return type->Text;
}
