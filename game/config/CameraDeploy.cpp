/*
 * Registers the columns of the battle presentation records and offers two static shortcuts into
 * their tables. Both shortcuts go through TableMgr::GetDeploy on every call and keep no pointer of
 * their own between calls. Inst uses a fixed key, while GetPath takes the key from its caller and
 * turns a missing row into an empty optional.
 */
#include "game/config/CameraDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"

ENGINE_REGISTER(CameraDeploy) {
    r.Field("id", &CameraDeploy::id);
    r.Field("aimSpeedX", &CameraDeploy::aimSpeedX);
    r.Field("aimSpeedY", &CameraDeploy::aimSpeedY);
    r.Field("fPow", &CameraDeploy::fPow);
    r.Field("DefaultFov", &CameraDeploy::DefaultFov);
    r.Field("AimFov", &CameraDeploy::AimFov);
    // The string repeats the member's exact spelling; changing one of them alone makes the column
    // name and the member name differ.
    r.Field("DefualtXOffset", &CameraDeploy::DefualtXOffset);
    r.Field("NotFightXOffset", &CameraDeploy::NotFightXOffset);
    r.Field("DefaultDistance", &CameraDeploy::DefaultDistance);
    r.Field("AimDistance", &CameraDeploy::AimDistance);
    r.Field("DefaultAnchorY", &CameraDeploy::DefaultAnchorY);
    r.Field("ZoomInSpeed", &CameraDeploy::ZoomInSpeed);
    r.Field("ZoomOutSpeed", &CameraDeploy::ZoomOutSpeed);
    r.Field("LookMonsterSpeed", &CameraDeploy::LookMonsterSpeed);
}

ENGINE_REGISTER(ScreenHitRedDeploy) {
    r.Field("id", &ScreenHitRedDeploy::id);
    r.Field("hpPercent", &ScreenHitRedDeploy::hpPercent);
    r.Field("bLoop", &ScreenHitRedDeploy::bLoop);
    r.Field("amount", &ScreenHitRedDeploy::amount);
    r.Field("loopMinAmount", &ScreenHitRedDeploy::loopMinAmount);
    r.Field("minAmount", &ScreenHitRedDeploy::minAmount);
    r.Field("distorition", &ScreenHitRedDeploy::distorition);
    r.Field("autoFade", &ScreenHitRedDeploy::autoFade);
    r.Field("fadeSpeed", &ScreenHitRedDeploy::fadeSpeed);
    r.Field("light", &ScreenHitRedDeploy::light);
    r.Field("ShakeRedius", &ScreenHitRedDeploy::ShakeRedius);
    r.Field("ShakeSec", &ScreenHitRedDeploy::ShakeSec);
}

ENGINE_REGISTER(BattleEffectDeploy) {
    r.Field("id", &BattleEffectDeploy::id);
    r.Field("path", &BattleEffectDeploy::path);
}

ENGINE_REGISTER(SelfTalkDeploy) {
    r.Field("id", &SelfTalkDeploy::id);
    r.Field("talk", &SelfTalkDeploy::talk);
}

ENGINE_REGISTER(BeforeFightDeploy) {
    r.Field("id", &BeforeFightDeploy::id);
    r.Field("ItemId", &BeforeFightDeploy::ItemId);
}

ENGINE_REGISTER(AutoCommonDeploy) {
    r.Field("id", &AutoCommonDeploy::id);
    r.Field("AutoAttackSpeed", &AutoCommonDeploy::AutoAttackSpeed);
    r.Field("AutoSelectSpeed", &AutoCommonDeploy::AutoSelectSpeed);
    r.Field("AutoAimSpeed", &AutoCommonDeploy::AutoAimSpeed);
}

CameraDeploy* CameraDeploy::Inst() {
    HOTFIX_STATIC(CameraDeploy, Inst);
    // The key is fixed, so other rows of this table are never reached through Inst.
    return TableMgr::GetDeploy<CameraDeploy>(1);
}

std::optional<std::string> BattleEffectDeploy::GetPath(int32_t type) {
    HOTFIX_STATIC(BattleEffectDeploy, GetPath, type);
    BattleEffectDeploy* row = TableMgr::GetDeploy<BattleEffectDeploy>(type);
    // No value means that there is no row; a row whose path column is empty still returns a value,
    // the empty string.
    if (!row) return std::nullopt;
    // The path is copied into the result, so the caller's string does not depend on the row.
    return row->path;
}
