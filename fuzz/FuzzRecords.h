#pragma once
// Record classes shaped like the game's tables and stored records, for the table,
// JSON and serializer targets: lists, nested lists, maps keyed by text, integer and
// enum, enums, optional values, byte arrays, nested records, owned records, JSON
// values and JSON-parameter columns.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"
#include "game/kernel/Conditionable.h"

enum class FuzzUnitKind : int32_t { None, Melee, Ranged, Boss };
ENGINE_ENUM(FuzzUnitKind, None, Melee, Ranged, Boss)

enum class FuzzFlag : uint8_t { Off, On };
ENGINE_ENUM(FuzzFlag, Off, On)

struct FuzzWeight {
    ENGINE_RECORD(FuzzWeight)
public:
    int32_t id = 0;
    int32_t weight = 0;
    std::string name;
};

struct FuzzReward {
    ENGINE_RECORD(FuzzReward)
public:
    int32_t item = 0;
    int64_t count = 0;
    FuzzUnitKind kind = FuzzUnitKind::None;
    std::vector<FuzzWeight> weights;
    std::map<std::string, int32_t> extra;
};

// A table row: every column kind the tables use.
class FuzzUnitDeploy : public Conditionable {
    ENGINE_TYPE(FuzzUnitDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    bool elite = false;
    float speed = 1;
    double range = 0;
    FuzzUnitKind kind = FuzzUnitKind::None;
    std::vector<int32_t> tags;
    std::vector<std::string> labels;
    std::vector<std::vector<int32_t>> rewards;
    std::vector<FuzzUnitKind> kinds;
    std::map<int32_t, int32_t> levels;
    std::map<std::string, std::string> texts;
    FuzzWeight weight;
    std::vector<FuzzWeight> weights;  // a JSON-parameter column
    nlohmann::json Params;            // a generic JSON column
    engine::Vector3 offset;
};

// A record with a text key and a JSON-parameter record.
class FuzzTextKeyDeploy : public Conditionable {
    ENGINE_TYPE(FuzzTextKeyDeploy, Conditionable)
public:
    std::string key;
    int64_t big = 0;
    uint16_t small = 0;
    FuzzReward reward;                // a JSON-parameter column
    std::vector<FuzzReward> rewards;  // cell grammar
};

// A stored record: what the local storage keeps.
struct FuzzSaved {
    ENGINE_RECORD(FuzzSaved)
public:
    int32_t id = 0;
    int64_t lastTime = 0;
    float progress = 0;
    bool finished = false;
    FuzzFlag flag = FuzzFlag::Off;
    std::string name;
    std::vector<int32_t> items;
    std::vector<std::string> tags;
    std::vector<uint8_t> blob;
    std::optional<int32_t> best;
    std::map<int32_t, FuzzReward> rewards;
    std::map<FuzzUnitKind, std::vector<int16_t>> byKind;
    std::map<std::string, double> scores;
    std::unique_ptr<FuzzWeight> owned;
    std::vector<std::vector<std::string>> grid;
    engine::DateTime when;
    engine::Vector3 where;
    nlohmann::json extra;
};
