#pragma once
// One owned equipment piece as stored, with its grenade or ornament part, and the
// totals of its attack, hp and damage reduction at its level.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The fuse, damage factor and blast range drawn for a grenade.
class GrenadesSourceData {
public:
    float DelayTime = 0;
    float DamageFactor = 0;
    float GrenadesRange = 0;

    void Clear();
    std::shared_ptr<GrenadesSourceData> Clone() const;
};

// The extra factors drawn for an ornament (one of the three is above 0) and its buffs.
class OrnamentSourceData {
public:
    float BaseExtraAtk = 0;
    float BaseExtraHp = 0;
    float BaseExtraReduceDmg = 0;
    // Buff id -> value; absent until the ornament is created.
    std::optional<std::map<int32_t, float>> BuffData;

    void Clear();
    std::shared_ptr<OrnamentSourceData> Clone() const;
};

class ItemSourceData {
public:
    virtual ~ItemSourceData() = default;

    uint64_t Id = 0;  // from the per-run counter
    int32_t Tid = 0;  // the row in the table of its kind
    int32_t ItemId = 0;
    int32_t Level = 0;
    int64_t BaseAtk = 0;
    int64_t BaseHp = 0;
    int64_t BaseReduceDamage = 0;
    std::vector<int32_t> RandomWords;
    int32_t SkinId = 0;
    std::shared_ptr<::GrenadesSourceData> GrenadesSourceData;  // grenades only
    std::shared_ptr<::OrnamentSourceData> OrnamentSourceData;  // ornaments only

    // Zeroes the ids, level and bases and drops the parts (the skin stays).
    void Clear();
    // A member-wise copy; the parts are copied once and then shared by both pieces.
    std::shared_ptr<ItemSourceData> Clone();

    // Totals at the piece's level: the level-1 base plus one truncated add per level.
    int64_t GetTotalAtk() const;
    int64_t GetTotalHp() const;
    int64_t GetTotalReduceDmg() const;
    // The attack one level higher, never past the row's MaxLevel.
    int64_t GetNextLevelAtk() const;
    // Ornament factors; only the factor drawn at creation (above 0) grows with levels.
    float GetTotalExtraAtk() const;
    float GetTotalExtraHp() const;
    float GetTotalExtraReduceDamage() const;
};
