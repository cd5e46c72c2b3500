/*
 * Converts between JSON of the form [[values], [[min, max], ...]] and a list that can test whether
 * a number belongs to it. SetData does the parsing and reports bad input by throwing; ReadJson and
 * ReadText turn those exceptions into a false result with an error text. ToJson writes the same
 * form back, and the registered codecs connect both directions to the engine's JSON and text
 * handling.
 */
#include "game/config/CheckAutoList.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"
#include "engine/core/Utf8.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

namespace {

// An item turned into text and read as an unsigned 32-bit number ("+7", " 7 " too).
uint32_t ParseUInt(const nlohmann::json& item) {
    // A string is used as it is and anything else as its JSON text, so 7 and "7" both work, while
    // 7.0 and true fail in the parse below.
    const std::string text = item.is_string() ? item.get<std::string>() : item.dump();
    std::string_view t = engine::utf8::Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed by hand.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Requiring the parse to reach the end rejects "12abc"; 4294967296 is rejected as out of
    // range.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::invalid_argument("\"" + text + "\" is not an unsigned 32-bit number");
    return value;
}

const nlohmann::json& ArrayItem(const nlohmann::json& data, size_t i) {
    // The index must be below data.size(), since operator[] on a const array does not check it.
    // The result refers into data and lives only as long as data does.
    const nlohmann::json& item = data[i];
    if (!item.is_array())
        throw std::invalid_argument("auto-check list element " + std::to_string(i) + " is not an array");
    return item;
}

bool ReadJson(const engine::ValueType&, void* value, const nlohmann::json& json, std::string& error) {
    try {
        *static_cast<CheckAutoList*>(value) = CheckAutoList(json);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void WriteJson(const engine::ValueType&, const void* value, engine::JsonWriter& writer) {
    writer.Raw(static_cast<const CheckAutoList*>(value)->ToJsonText());
}

bool ReadText(const engine::ValueType& type, void* value, std::string_view text, std::string* error) {
    nlohmann::json json;
    std::string why;
    // The parse runs first, and ReadJson only if it succeeds, so why holds the message of
    // whichever step failed.
    if (!engine::ParseJson(text, json, &why) || !ReadJson(type, value, json, why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

std::string WriteText(const engine::ValueType&, const void* value) {
    return static_cast<const CheckAutoList*>(value)->ToJsonText();
}

// The constant exists to run the registration during static initialization.
const bool kCodecsRegistered = [] {
    engine::RegisterJsonCodec(engine::ValueTypeOf<CheckAutoList>(), &ReadJson, &WriteJson);
    engine::RegisterTextCodec(engine::ValueTypeOf<CheckAutoList>(), &ReadText, &WriteText);
    return true;
}();

}  // namespace

CheckAutoList::CheckAutoList(const nlohmann::json& data) { SetData(data); }

void CheckAutoList::SetData(const nlohmann::json& data) {
    HOTFIX(CheckAutoList, SetData, data);
    listSegment.clear();
    listValue.clear();
    if (!data.is_array()) throw std::invalid_argument("an auto-check list is not a JSON array");
    // Missing parts are allowed: [] gives a list that matches nothing, and elements after the
    // second are ignored.
    if (data.size() >= 1)
        for (const nlohmann::json& item : ArrayItem(data, 0)) listValue.push_back(ParseUInt(item));
    if (data.size() >= 2) {
        for (const nlohmann::json& pair : ArrayItem(data, 1)) {
            if (!pair.is_array() || pair.size() < 2)
                throw std::invalid_argument("an auto-check list range is not a [min, max] pair");
            AutoListSegment segment;
            segment.min = ParseUInt(pair[0]);
            segment.max = ParseUInt(pair[1]);
            listSegment.push_back(segment);
        }
    }
}

bool CheckAutoList::Check(uint32_t value) const {
    HOTFIX(CheckAutoList, Check, value);
    // Both ends count: with [[5], [[10, 20]]], the values 5, 10 and 20 match and 9 does not. A
    // range whose min is above its max matches nothing.
    for (const AutoListSegment& s : listSegment)
        if (s.min <= value && value <= s.max) return true;
    for (uint32_t v : listValue)
        if (v == value) return true;
    return false;
}

void CheckAutoList::Dump() const {
    HOTFIX(CheckAutoList, Dump);
    for (const AutoListSegment& s : listSegment)
        Dbg::Log("Segment: " + std::to_string(s.min) + "->" + std::to_string(s.max));
    for (uint32_t v : listValue) Dbg::Log("listValue s: " + std::to_string(v));
}

nlohmann::json CheckAutoList::ToJson() const {
    HOTFIX(CheckAutoList, ToJson);
    nlohmann::json values = nlohmann::json::array();
    for (uint32_t v : listValue) values.push_back(v);
    nlohmann::json segments = nlohmann::json::array();
    for (const AutoListSegment& s : listSegment) segments.push_back(nlohmann::json::array({s.min, s.max}));
    // Both positions are written even when empty, because SetData tells values from ranges by
    // position alone.
    return nlohmann::json::array({std::move(values), std::move(segments)});
}

std::string CheckAutoList::ToJsonText() const {
    HOTFIX(CheckAutoList, ToJsonText);
    return ToJson().dump();
}
