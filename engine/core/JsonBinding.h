#pragma once
// JSON records: described classes (engine/core/TypeInfo.h) read straight from JSON text
// (nlohmann's SAX reader, no tree in between) and written member by member in
// declaration order by our own writer.
//
//   MissionData d;
//   std::string error;
//   if (!engine::JsonRead(text, d, &error)) engine::Log::Error(error);   // d unchanged
//   std::string text = engine::JsonWrite(d);
//
// Mapping: a JSON object fills a record by public field name (exact, then ignoring
// ASCII case); unknown members are skipped; a missing member keeps the field's value.
// Integers are exact to 64 bits. Lists, arrays, nested records, std::optional and
// owning pointers (null = empty), maps keyed by text, integers (decimal text) or enums
// (value names, or numbers) all read and write. Enums are written as numbers and read
// from numbers or names; byte arrays are base64 text; math types are objects of their
// components ({"x":..,"y":..}). A null for a number, bool or enum field is an error;
// for a plain string, list or map it empties it; for a record held by value it leaves
// it as it was.
//
// Errors never throw: the call returns false (or null) and says why.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// From a pointer to the `base` part of an object whose class is `type` to the object
// itself (pointer arithmetic along the registered bases; base must be a base of type).
const void* JsonObjectStart(const TypeInfo& type, const TypeInfo& base, const void* basePart);

// Reads into `object`, an object of `type`, all or nothing: the text is first read into
// a scratch object of the type, so a failure leaves `object` as it was (for a class
// the registry cannot create, a failure may leave it partly filled).
bool JsonRead(std::string_view text, const TypeInfo& type, void* object, std::string* error = nullptr);
template <class T>
bool JsonRead(std::string_view text, T& object, std::string* error = nullptr) {
    if constexpr (std::is_polymorphic_v<T>) {
        const TypeInfo& own = object.GetType();
        return JsonRead(text, own, const_cast<void*>(JsonObjectStart(own, T::StaticType(), &object)), error);
    } else {
        return JsonRead(text, T::StaticType(), &object, error);
    }
}
// Reads straight into `object` (a failure may leave it partly filled).
bool JsonReadDirect(std::string_view text, const TypeInfo& type, void* object, std::string* error = nullptr);
// Any value type (a list, a map ...); a failure may leave the value partly filled.
bool JsonReadValue(std::string_view text, const ValueType& type, void* value, std::string* error = nullptr);

// A new object of `type` (its field initialisers, then the JSON) as a T; null when the
// type cannot be made, is not a T, or the text does not read.
template <class T>
std::unique_ptr<T> JsonCreate(std::string_view text, const TypeInfo& type, std::string* error = nullptr) {
    std::unique_ptr<T> made(type.CreateAs<T>());
    if (!made) {
        if (error) *error = "cannot create " + type.FullName() + " as " + T::StaticType().FullName();
        return nullptr;
    }
    // The record is read through its own type; made points to its T part.
    void* self = const_cast<void*>(JsonObjectStart(type, T::StaticType(), made.get()));
    if (!JsonReadDirect(text, type, self, error)) return nullptr;
    return made;
}

struct JsonWriteOptions {
    int indent = -1;  // -1: compact; otherwise spaces per level
};

// Writes the public fields of `object` (of `type`) in declaration order, base first.
std::string JsonWrite(const TypeInfo& type, const void* object, const JsonWriteOptions& options = {});
std::string JsonWriteValue(const ValueType& type, const void* value, const JsonWriteOptions& options = {});
// Written through the object's own (most derived) type.
template <class T>
std::string JsonWrite(const T& object, const JsonWriteOptions& options = {}) {
    if constexpr (std::is_polymorphic_v<T>) {
        const TypeInfo& dynamicType = object.GetType();
        return JsonWrite(dynamicType, JsonObjectStart(dynamicType, T::StaticType(), &object), options);
    } else {
        return JsonWrite(T::StaticType(), &object, options);
    }
}

// Small dynamic trees. The ordered form keeps member order (and is quadratic in the
// object size: for small trees only). False with the parser's text on a parse error.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
bool ParseOrderedJson(std::string_view text, nlohmann::ordered_json& out, std::string* error = nullptr);

// Our writer, for codecs of extension kinds. Commas and indentation are handled here.
class JsonWriter {
public:
    explicit JsonWriter(const JsonWriteOptions& options = {}) : options_(options) {}
    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    void UInt(uint64_t v);
    void Float(float v);  // shortest round-trip text; NaN and infinities as strings
    void Double(double v);
    void String(std::string_view utf8);
    void BeginObject();
    void Key(std::string_view utf8);
    void EndObject();
    void BeginArray();
    void EndArray();
    void Raw(std::string_view json);  // an already written JSON value
    const std::string& Text() const { return out_; }

private:
    void BeforeValue();
    void NewLine();
    JsonWriteOptions options_;
    std::string out_;
    std::vector<bool> hasItems_;  // per open object/array
    bool afterKey_ = false;
};

// JSON codecs for extension kinds (references, buffers ...). The reader hands the value
// as a tree. A codec registered for a value type wins over one for its kind.
using JsonReadFn = bool (*)(const ValueType& type, void* value, const nlohmann::json& json, std::string& error);
using JsonWriteFn = void (*)(const ValueType& type, const void* value, JsonWriter& writer);
void RegisterJsonCodec(FieldKind kind, JsonReadFn read, JsonWriteFn write);
void RegisterJsonCodec(const ValueType& type, JsonReadFn read, JsonWriteFn write);

}  // namespace engine
