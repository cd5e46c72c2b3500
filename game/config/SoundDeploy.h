#pragma once
// Sound records: the sounds themselves, the surface material names, and the sound plans
// of creatures, guns, bullets and effects, with the per-plan hit and footstep tables.
// Sound columns hold SoundDeploy ids; the sound system plays one of them.
//
//   GunSoundDeploy* s = GunSoundDeploy::GetDeploy(gun->SoundId);
//   TableT<BulletHitSoundDeploy> hits = BulletSoundDeploy::GetBulletHitTable(b->hit_table);

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/config/TableT.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/Conditionable.h"

// A sound. Table "battle/sound/sound".
class SoundDeploy : public Conditionable {
    ENGINE_TYPE(SoundDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string resource;
    float volume = 0;
};

// The name of a surface material. Table "battle/sound/_eneity_material", keyed by
// EntityMaterial values.
class EneityMeterialDeploy : public Conditionable {
    ENGINE_TYPE(EneityMeterialDeploy, Conditionable)
public:
    ::EntityMaterial id{};
    std::string material;
};

// A creature's sounds. Table "battle/sound/creature/creature_sound".
class CreatureSoundDeploy : public Conditionable {
    ENGINE_TYPE(CreatureSoundDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string footStepTable;
    std::vector<int32_t> hit;
    std::vector<int32_t> dead;
    std::vector<int32_t> born;
    std::vector<int32_t> loopSound;

    // The row of id; null when the table or the row is missing.
    static CreatureSoundDeploy* GetDeploy(int32_t id);
};

// A gun's sounds. Table "battle/sound/gun/gun_sound".
class GunSoundDeploy : public Conditionable {
    ENGINE_TYPE(GunSoundDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::vector<int32_t> fire_sound;
    int32_t is_cover_fire = 0;
    std::vector<int32_t> fire_empty_sound;
    std::vector<int32_t> bounce_sound;
    std::vector<int32_t> clip_eject_sound;
    std::vector<int32_t> clip_handing;
    std::vector<int32_t> clip_insert_sound;
    std::vector<int32_t> jammed_sound;
    std::vector<int32_t> fire_cock_sound;
    std::vector<int32_t> take_out;
    std::vector<int32_t> take_out_cock;
    float take_out_cock_delay = 0;
    float jammed_percent = 0;
    std::vector<int32_t> power_up;
    std::vector<int32_t> ToFps;
    std::vector<int32_t> OutFps;

    static GunSoundDeploy* GetDeploy(int32_t id);
};

class BulletHitSoundDeploy;

// A bullet's sounds. Table "battle/sound/bullet/bullet_sound".
class BulletSoundDeploy : public Conditionable {
    ENGINE_TYPE(BulletSoundDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<int32_t> fly_sound;
    std::vector<int32_t> whip_sound;
    std::string hit_table;
    float whip_check_dist = 0;

    static TableT<BulletSoundDeploy> GetTabel();
    static BulletSoundDeploy* GetDeploy(int32_t id);
    // The hit-sound table "battle/sound/bullet/hit/" + tableName; null when it cannot be
    // loaded or the name is not a plain table name.
    static TableT<BulletHitSoundDeploy> GetBulletHitTable(const std::string& tableName);
};

// An effect's sounds and screen shake. Table "battle/sound/effect/effect", keyed by the
// effect name.
class EffectSoundDeploy : public Conditionable {
    ENGINE_TYPE(EffectSoundDeploy, Conditionable)
public:
    std::string effectName;
    std::vector<int32_t> soundId;
    float shakeScreenTime = 0;
    float shakeRadius = 0;

    static TableT<EffectSoundDeploy> GetTable();
};

// Bullet hit sounds by surface, one table per bullet sound plan (not registered).
class BulletHitSoundDeploy : public Conditionable {
    ENGINE_TYPE(BulletHitSoundDeploy, Conditionable)
public:
    ::EntityMaterial meterial{};
    std::vector<int32_t> hit_sounds;
};

// Footstep sounds by surface, one table per creature sound plan (not registered).
class CreatureFootStepSoundDeploy : public Conditionable {
    ENGINE_TYPE(CreatureFootStepSoundDeploy, Conditionable)
public:
    ::EntityMaterial meterial{};
    std::vector<int32_t> normal;

    // The footstep table "battle/sound/creature/footstep/" + tableName; null when it
    // cannot be loaded or the name is not a plain table name.
    static TableT<CreatureFootStepSoundDeploy> GetTable(const std::string& tableName);
};
