/*
 * Binds the sound rows to their table columns and looks up the tables behind them. Fixed tables
 * come from TableMgr by record class, while the hit and footstep tables are loaded by a name that
 * another row holds in hit_table or footStepTable. Those names pass IsPlainTableName before
 * SubTable joins them to a folder and hands the path to TableDatabase.
 */
#include "game/config/SoundDeploy.h"

#include <string_view>

#include "engine/script/Hotfix.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER(SoundDeploy) {
    r.Field("id", &SoundDeploy::id);
    r.Field("resource", &SoundDeploy::resource);
    r.Field("volume", &SoundDeploy::volume);
}

// The id is an EntityMaterial, so its keys carry that enum type: a lookup with a plain int32_t
// finds nothing even when the number is the same.
ENGINE_REGISTER(EneityMeterialDeploy) {
    r.Field("id", &EneityMeterialDeploy::id);
    r.Field("material", &EneityMeterialDeploy::material);
}

ENGINE_REGISTER(CreatureSoundDeploy) {
    r.Field("id", &CreatureSoundDeploy::id);
    r.Field("footStepTable", &CreatureSoundDeploy::footStepTable);
    r.Field("hit", &CreatureSoundDeploy::hit);
    r.Field("dead", &CreatureSoundDeploy::dead);
    r.Field("born", &CreatureSoundDeploy::born);
    r.Field("loopSound", &CreatureSoundDeploy::loopSound);
}

// List cells may omit their outer brackets, because TableDatabase::SetField adds them; an empty
// cell leaves the list empty.
ENGINE_REGISTER(GunSoundDeploy) {
    r.Field("id", &GunSoundDeploy::id);
    r.Field("name", &GunSoundDeploy::name);
    r.Field("fire_sound", &GunSoundDeploy::fire_sound);
    r.Field("is_cover_fire", &GunSoundDeploy::is_cover_fire);
    r.Field("fire_empty_sound", &GunSoundDeploy::fire_empty_sound);
    r.Field("bounce_sound", &GunSoundDeploy::bounce_sound);
    r.Field("clip_eject_sound", &GunSoundDeploy::clip_eject_sound);
    r.Field("clip_handing", &GunSoundDeploy::clip_handing);
    r.Field("clip_insert_sound", &GunSoundDeploy::clip_insert_sound);
    r.Field("jammed_sound", &GunSoundDeploy::jammed_sound);
    r.Field("fire_cock_sound", &GunSoundDeploy::fire_cock_sound);
    r.Field("take_out", &GunSoundDeploy::take_out);
    r.Field("take_out_cock", &GunSoundDeploy::take_out_cock);
    r.Field("take_out_cock_delay", &GunSoundDeploy::take_out_cock_delay);
    r.Field("jammed_percent", &GunSoundDeploy::jammed_percent);
    r.Field("power_up", &GunSoundDeploy::power_up);
    r.Field("ToFps", &GunSoundDeploy::ToFps);
    r.Field("OutFps", &GunSoundDeploy::OutFps);
}

ENGINE_REGISTER(BulletSoundDeploy) {
    r.Field("id", &BulletSoundDeploy::id);
    r.Field("fly_sound", &BulletSoundDeploy::fly_sound);
    r.Field("whip_sound", &BulletSoundDeploy::whip_sound);
    r.Field("hit_table", &BulletSoundDeploy::hit_table);
    r.Field("whip_check_dist", &BulletSoundDeploy::whip_check_dist);
}

// There is no id column: rows are found by the effectName text, which has to match character for
// character.
ENGINE_REGISTER(EffectSoundDeploy) {
    r.Field("effectName", &EffectSoundDeploy::effectName);
    r.Field("soundId", &EffectSoundDeploy::soundId);
    r.Field("shakeScreenTime", &EffectSoundDeploy::shakeScreenTime);
    r.Field("shakeRadius", &EffectSoundDeploy::shakeRadius);
}

// The string "meterial" has to be spelled as in the table header; under another spelling the
// column finds no field.
ENGINE_REGISTER(BulletHitSoundDeploy) {
    r.Field("meterial", &BulletHitSoundDeploy::meterial);
    r.Field("hit_sounds", &BulletHitSoundDeploy::hit_sounds);
}

ENGINE_REGISTER(CreatureFootStepSoundDeploy) {
    r.Field("meterial", &CreatureFootStepSoundDeploy::meterial);
    r.Field("normal", &CreatureFootStepSoundDeploy::normal);
}

namespace {

// A table name taken from a cell names a table below its folder: no parent steps, no
// absolute or backslash paths, nothing empty.
bool IsPlainTableName(std::string_view name) {
    // A leading slash would make an absolute path, and a backslash can act as a separator on
    // Windows without being split below.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and sees an empty part. For "metal" the first part ends at 5, start becomes 6 and
    // the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        // The empty part also covers a doubled slash as in "a//b", and ".." is refused in any
        // position, so "x/../y" fails too.
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// The two strings are joined as they are, so folder has to end in a slash. A refused name, the
// empty one included, gives an empty table, so callers can treat it like a failed load.
template <class T>
TableT<T> SubTable(std::string_view folder, const std::string& tableName) {
    if (!IsPlainTableName(tableName)) {
        Dbg::LogError("bad sound table name: " + std::string(folder) + tableName);
        return TableT<T>();
    }
    return TableDatabase::Load<T>(std::string(folder) + tableName);
}

}  // namespace

CreatureSoundDeploy* CreatureSoundDeploy::GetDeploy(int32_t id) {
    HOTFIX_STATIC(CreatureSoundDeploy, GetDeploy, id);
    return TableMgr::GetDeploy<CreatureSoundDeploy>(id);
}

GunSoundDeploy* GunSoundDeploy::GetDeploy(int32_t id) {
    HOTFIX_STATIC(GunSoundDeploy, GetDeploy, id);
    return TableMgr::GetDeploy<GunSoundDeploy>(id);
}

TableT<BulletSoundDeploy> BulletSoundDeploy::GetTabel() {
    HOTFIX_STATIC(BulletSoundDeploy, GetTabel);
    return TableMgr::GetTable<BulletSoundDeploy>();
}

BulletSoundDeploy* BulletSoundDeploy::GetDeploy(int32_t id) {
    HOTFIX_STATIC(BulletSoundDeploy, GetDeploy, id);
    return GetTabel().GetSection(id);
}

TableT<BulletHitSoundDeploy> BulletSoundDeploy::GetBulletHitTable(const std::string& tableName) {
    HOTFIX_STATIC(BulletSoundDeploy, GetBulletHitTable, tableName);
    return SubTable<BulletHitSoundDeploy>("battle/sound/bullet/hit/", tableName);
}

TableT<EffectSoundDeploy> EffectSoundDeploy::GetTable() {
    HOTFIX_STATIC(EffectSoundDeploy, GetTable);
    return TableMgr::GetTable<EffectSoundDeploy>();
}

TableT<CreatureFootStepSoundDeploy> CreatureFootStepSoundDeploy::GetTable(const std::string& tableName) {
    HOTFIX_STATIC(CreatureFootStepSoundDeploy, GetTable, tableName);
    return SubTable<CreatureFootStepSoundDeploy>("battle/sound/creature/footstep/", tableName);
}
