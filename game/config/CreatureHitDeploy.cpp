/*
 * Registers the hit, death and break effect records and finds the effect names for a struck
 * surface. A hit record leads to its effect rows through two links, while the static lookups go
 * straight from an id to a row of one of three tables with the same layout. Both routes use one
 * helper that picks the table, and the resulting row then goes to the material lookup.
 */
#include "game/config/CreatureHitDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableDatabase.h"

ENGINE_REGISTER(CreatureHitDeploy) {
    r.Field("id", &CreatureHitDeploy::id);
    r.Field("HitHead", &CreatureHitDeploy::HitHead);
    r.Field("hitEffectId", &CreatureHitDeploy::hitEffectId);
    r.Field("dieActionType", &CreatureHitDeploy::dieActionType);
    r.Field("dieEffectId", &CreatureHitDeploy::dieEffectId);
    r.Field("wallBloodId", &CreatureHitDeploy::wallBloodId);
    r.Field("dieForceMin", &CreatureHitDeploy::dieForceMin);
    r.Field("dieForceMax", &CreatureHitDeploy::dieForceMax);
    r.Field("dieForceOffsetY", &CreatureHitDeploy::dieForceOffsetY);
}

ENGINE_REGISTER(CreatureHitEffectDeploy) {
    r.Field("id", &CreatureHitEffectDeploy::id);
    r.Field("Default", &CreatureHitEffectDeploy::Default);
    r.Field("Armor", &CreatureHitEffectDeploy::Armor);
    r.Field("Flesh", &CreatureHitEffectDeploy::Flesh);
    r.Field("Concrete", &CreatureHitEffectDeploy::Concrete);
    r.Field("Dirt", &CreatureHitEffectDeploy::Dirt);
    r.Field("Glass", &CreatureHitEffectDeploy::Glass);
    r.Field("Gravel", &CreatureHitEffectDeploy::Gravel);
    r.Field("Metal", &CreatureHitEffectDeploy::Metal);
    r.Field("Sand", &CreatureHitEffectDeploy::Sand);
    r.Field("Water", &CreatureHitEffectDeploy::Water);
    r.Field("Wood", &CreatureHitEffectDeploy::Wood);
}

ENGINE_REGISTER(FracturedHitEffectDeploy) {
    // The key is an enum of chunk kinds here, a text in the next type and a number in the force
    // records.
    r.Field("id", &FracturedHitEffectDeploy::id);
    r.Field("path", &FracturedHitEffectDeploy::path);
}

ENGINE_REGISTER(FracturedDieEffectDeploy) {
    r.Field("id", &FracturedDieEffectDeploy::id);
    r.Field("path", &FracturedDieEffectDeploy::path);
}

ENGINE_REGISTER(FracturedForceDeploy) {
    r.Field("id", &FracturedForceDeploy::id);
    r.Field("Force", &FracturedForceDeploy::Force);
    r.Field("Radius", &FracturedForceDeploy::Radius);
    r.Field("CharacterOffset", &FracturedForceDeploy::CharacterOffset);
    r.Field("UpModify", &FracturedForceDeploy::UpModify);
}

namespace {

// Ids below 1 mean no effect, so the path is not loaded and an empty table is returned. A record
// whose hitEffectId is left at 0 therefore costs no table load.
TableT<CreatureHitEffectDeploy> EffectTable(const char* path, int32_t id) {
    if (id < 1) return TableT<CreatureHitEffectDeploy>();
    return TableDatabase::Load<CreatureHitEffectDeploy>(path);
}

}  // namespace

CreatureHitEffectDeploy* CreatureHitDeploy::HitEffectDeploy() {
    HOTFIX(CreatureHitDeploy, HitEffectDeploy);
    // The table is passed as a callable, so the link decides when to load it. The callable applies
    // the same id check as the static lookups.
    return _hitEffectDeploy.Get([this] { return EffectTable(CreatureHitEffectDeploy::HitEffectTable, hitEffectId); },
                                hitEffectId);
}

CreatureHitEffectDeploy* CreatureHitDeploy::DieEffectDeploy() {
    HOTFIX(CreatureHitDeploy, DieEffectDeploy);
    return _dieEffectDeploy.Get([this] { return EffectTable(CreatureHitEffectDeploy::DieEffectTable, dieEffectId); },
                                dieEffectId);
}

CreatureHitEffectDeploy* CreatureHitEffectDeploy::GetHitDeploy(int32_t id) {
    HOTFIX_STATIC(CreatureHitEffectDeploy, GetHitDeploy, id);
    // For an id below 1 the section is asked of the empty table, which yields null, so callers
    // must check the result.
    return EffectTable(HitEffectTable, id).GetSection(id);
}

CreatureHitEffectDeploy* CreatureHitEffectDeploy::GetDieEffect(int32_t id) {
    HOTFIX_STATIC(CreatureHitEffectDeploy, GetDieEffect, id);
    return EffectTable(DieEffectTable, id).GetSection(id);
}

CreatureHitEffectDeploy* CreatureHitEffectDeploy::GetBulletHitObstacleEffect(int32_t id) {
    HOTFIX_STATIC(CreatureHitEffectDeploy, GetBulletHitObstacleEffect, id);
    return EffectTable(BulletHitObstacleTable, id).GetSection(id);
}

// The result points into the row and must not outlive it. It can also be an empty list, when both
// the material's column and Default are empty, so check the size as well as the pointer before
// picking a name.
const std::vector<std::string>* CreatureHitEffectDeploy::GetMeterialEffect(::EntityMaterial material,
                                                                           const CreatureHitEffectDeploy* row) {
    HOTFIX_STATIC(CreatureHitEffectDeploy, GetMeterialEffect, material, row);
    if (!row) return nullptr;
    const std::vector<std::string>* column = nullptr;
    switch (material) {
        case ::EntityMaterial::Armor: column = &row->Armor; break;
        case ::EntityMaterial::Flesh:
        // Head materials have no columns of their own: Head shares Flesh and MetalHead shares
        // Metal. A MetalHead hit on a row with an empty Metal column thus ends at Default.
        case ::EntityMaterial::Head: column = &row->Flesh; break;
        case ::EntityMaterial::Concrete: column = &row->Concrete; break;
        case ::EntityMaterial::Dirt: column = &row->Dirt; break;
        case ::EntityMaterial::Glass: column = &row->Glass; break;
        case ::EntityMaterial::Gravel: column = &row->Gravel; break;
        case ::EntityMaterial::Metal:
        case ::EntityMaterial::MetalHead: column = &row->Metal; break;
        case ::EntityMaterial::Sand: column = &row->Sand; break;
        case ::EntityMaterial::Water: column = &row->Water; break;
        case ::EntityMaterial::Wood: column = &row->Wood; break;
        // Returning here keeps column non-null for the check after the switch, because every other
        // case sets it.
        default: return &row->Default;
    }
    return column->empty() ? &row->Default : column;
}
