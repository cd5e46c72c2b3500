#pragma once
// Reading and writing the saved records' JSON objects member by member. A member that
// is missing (or null) keeps the field's value; one of the wrong kind throws, so the
// whole record counts as unreadable. Members the record does not know are kept aside
// and written back after the known ones, so a save never drops what a newer or an
// older game stored there.

#include <charconv>
#include <cmath>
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

namespace jsonfields {

// Writes the text that nlohmann's dump() makes of the same tree (no spaces, members in the
// order written, nlohmann's number and escape forms) straight into a text, for the records
// saved every second: building the tree first allocates for every object, array and long text
// in it. Values follow a Key inside an object and stand alone inside an array.
//
//   std::string text;
//   jsonfields::Writer w(text);
//   w.BeginObject();
//   w.Key("Gold").Value(120);
//   w.Key("Items").BeginArray(); w.Value(1); w.EndArray();
//   w.EndObject();                                         // {"Gold":120,"Items":[1]}
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    Writer& BeginObject() { return Open('{'); }
    Writer& EndObject() { return Close('}'); }
    Writer& BeginArray() { return Open('['); }
    Writer& EndArray() { return Close(']'); }
    // The member's name; its value comes next.
    Writer& Key(std::string_view name) {
        Separate();
        Text(name);
        out_ += ':';
        first_ = true;
        return *this;
    }
    // A member named by a whole number (maps keyed by ids).
    Writer& Key(int64_t id) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
        return Key(std::string_view(digits, static_cast<size_t>(end - digits)));
    }

    Writer& Null() { return Raw("null"); }
    Writer& Value(bool b) { return Raw(b ? "true" : "false"); }
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Writer& Value(T number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return Raw(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    Writer& Value(double number) {
        if (!std::isfinite(number)) return Raw("null");
        char digits[64];
        char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
        return Raw(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    Writer& Value(float number) { return Value(static_cast<double>(number)); }
    Writer& Value(std::string_view text) {
        Separate();
        Text(text);
        return *this;
    }
    Writer& Value(const char* text) { return Value(std::string_view(text)); }
    Writer& Value(const std::string& text) { return Value(std::string_view(text)); }
    // An array of the values.
    template <class Range>
    Writer& Values(const Range& values) {
        BeginArray();
        for (const auto& v : values) Value(v);
        return EndArray();
    }
    // A tree as it is (members kept from other versions, records without a writer of their own).
    Writer& Value(const Json& tree) {
        Separate();
        out_ += tree.dump();
        return *this;
    }
    // The members of a kept object (jsonfields::Unknown) inside the object being written.
    Writer& Members(const Json& rest) {
        if (!rest.is_object()) return *this;
        for (auto it = rest.begin(); it != rest.end(); ++it) Key(it.key()).Value(it.value());
        return *this;
    }

private:
    Writer& Open(char bracket) {
        Separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    Writer& Close(char bracket) {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    Writer& Raw(std::string_view text) {
        Separate();
        out_ += text;
        return *this;
    }
    void Separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    // Plain printable ASCII as it is; anything to escape or check (controls, quotes,
    // backslashes, UTF-8) the way dump() does it.
    void Text(std::string_view text) {
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
                out_ += Json(std::string(text)).dump();
                return;
            }
        }
        out_ += '"';
        out_ += text;
        out_ += '"';
    }

    std::string& out_;
    bool first_ = true;
};

}  // namespace jsonfields

namespace jsonfields {

// The tree of a record that writes itself (`void Write(Writer&) const`), for the callers
// that want one: one way of writing serves the save and the tree.
template <class Record>
Json Tree(const Record& record) {
    std::string text;
    Writer w(text);
    record.Write(w);
    return Json::parse(text);
}

}  // namespace jsonfields
