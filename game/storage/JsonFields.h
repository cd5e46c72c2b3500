#pragma once
// Reading and writing the saved records' JSON objects member by member. A member that
// is missing (or null) keeps the field's value; one of the wrong kind throws, so the
// whole record counts as unreadable. Members the record does not know are kept aside
// and written back after the known ones, so a save never drops what a newer or an
// older game stored there.

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace jsonfields {

using Json = nlohmann::ordered_json;

template <class T>
void Get(const Json& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::runtime_error(std::string(name) + " is not a flag");
        field = it->get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (!it->is_number_integer()) throw std::runtime_error(std::string(name) + " is not a number");
        field = static_cast<T>(it->get<std::underlying_type_t<T>>());
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) throw std::runtime_error(std::string(name) + " is not a whole number");
        const int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)
                              ? throw std::runtime_error(std::string(name) + " is out of range")
                              : it->get<int64_t>();
        if (v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max()))
            throw std::runtime_error(std::string(name) + " is out of range");
        field = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) throw std::runtime_error(std::string(name) + " is not a number");
        field = it->get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw std::runtime_error(std::string(name) + " is not a text");
        field = it->get<std::string>();
    } else {
        field = *it;  // a JSON member kept as it is
    }
}

namespace detail {
inline void Put(Json::object_t&) {}
template <class V, class... Rest>
void Put(Json::object_t& object, const char* name, V&& value, Rest&&... rest) {
    object.emplace_back(name, Json(std::forward<V>(value)));
    Put(object, std::forward<Rest>(rest)...);
}
}  // namespace detail

// The object of the members `name, value, name, value, ...`, in that order, the values
// moved in when they are passed as rvalues. A braced list copies every nested value once
// for each level it goes up, and makes a small array for every member on its way: a save
// that writes the whole profile then allocates a few times more than it needs.
template <class... Members>
Json Object(Members&&... members) {
    static_assert(sizeof...(Members) % 2 == 0, "names and values in pairs");
    Json j = Json::object();
    auto& object = j.get_ref<Json::object_t&>();
    object.reserve(sizeof...(Members) / 2);
    detail::Put(object, std::forward<Members>(members)...);
    return j;
}

// The whole number a member name stands for (maps keyed by ids are objects with decimal
// keys); throws on any other name, naming `what`.
inline int32_t IntKey(const std::string& text, const char* what) {
    int32_t key = 0;
    auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (ec != std::errc() || at != text.data() + text.size() || text.empty())
        throw std::runtime_error(std::string("a ") + what + " key is not a whole number: " + text);
    return key;
}

// The members of `object` whose names are not in `known`.
inline Json Unknown(const Json& object, std::initializer_list<std::string_view> known) {
    Json rest = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || it.key() == k;
        if (!isKnown) rest[it.key()] = it.value();
    }
    return rest;
}

// Appends the kept members that the object does not hold.
inline void AppendUnknown(Json& object, const Json& rest) {
    if (!rest.is_object()) return;
    for (auto it = rest.begin(); it != rest.end(); ++it)
        if (!object.contains(it.key())) object[it.key()] = it.value();
}

}  // namespace jsonfields
