#pragma once
// A set of unsigned numbers given as single values and inclusive ranges, kept in its
// JSON form [[values...], [[min, max], ...]] wherever it is stored.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"

// One inclusive range.
class AutoListSegment {
public:
    uint32_t min = 0;
    uint32_t max = 0;
};

class CheckAutoList {
public:
    CheckAutoList() = default;
    // Fills from [[values...], [[min, max], ...]]; either array may be missing. Items
    // are read as unsigned 32-bit numbers (numbers or texts); anything else throws
    // std::invalid_argument.
    explicit CheckAutoList(const nlohmann::json& data);

    // Empties both lists, then fills them as the constructor does.
    void SetData(const nlohmann::json& data);
    // True when a range, then a single value, holds value.
    bool Check(uint32_t value) const;
    // Logs every range, then every value.
    void Dump() const;

    // The JSON form, as stored.
    nlohmann::json ToJson() const;
    std::string ToJsonText() const;

    std::vector<AutoListSegment> listSegment;
    std::vector<uint32_t> listValue;
};

// Fields of this type are stored as their JSON text (serializer, JSON records, cells).
template <>
struct engine::ValueTraits<CheckAutoList> {
    static void Describe(engine::ValueType& v) {
        v.kind = engine::FieldKind::CheckAutoList;
        v.name = "CheckAutoList";
    }
};
