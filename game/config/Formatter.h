#pragma once
// The text value formatter: one table cell's text into the value of a record field.
//
// Two stages. A small grammar parses the text into a neutral tree: quoted texts and bare
// words become words, [a, b] a list, {k=v, ...} a map; then the tree is converted into the
// field's declared type (numbers, bools, enums, texts, lists, arrays, maps, records).
//
//   bool ok = Formatter::AssignObject(record, *field, "[1, 2, 3]");   // an int list field
//
// Unbalanced brackets, braces or quotes are not errors: the parse stops at the end of the
// text with what it has. A conversion failure is reported through the result (and the
// optional reason); the field then keeps its value.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"

// One node of the parsed tree. A null pointer is "none" (nothing parsed).
struct FormatNode {
    enum class Kind : uint8_t { Word, List, Map };
    FormatNode() = default;
    FormatNode(const FormatNode&) = delete;
    FormatNode& operator=(const FormatNode&) = delete;
    FormatNode(FormatNode&&) = default;
    FormatNode& operator=(FormatNode&&) = default;

    Kind kind = Kind::Word;
    std::string word;
    std::vector<std::unique_ptr<FormatNode>> items;                            // List
    std::vector<std::pair<std::string, std::unique_ptr<FormatNode>>> members;  // Map, insertion order

    // The map member of that key, or null (also for a member whose value is none).
    const FormatNode* Member(std::string_view key) const;
    bool HasMember(std::string_view key) const;
};

class Formatter {
public:
    // The table loader's entry: converts fmtstr for the field (type defaults to the field's
    // type) and stores the result when it is not none. Returns the conversion flag.
    static bool AssignObject(void* _object, const engine::FieldInfo& field, std::string_view fmtstr,
                             const engine::ValueType* type = nullptr, std::string* reason = nullptr);

    // The first value of the text; anything after it is ignored.
    static std::unique_ptr<FormatNode> Format(std::string_view fmtstr);
    // One value from `begin`; `end` receives the position after it and its trailing comma.
    static std::unique_ptr<FormatNode> Format(std::string_view fmtstr, int32_t begin, int32_t& end);

    // Parses the text and converts it into *value (of `type`). Returns whether a value was
    // produced (an empty parse produces none with success true).
    static bool ToObject(const engine::ValueType& type, void* value, std::string_view fmtstr, bool& success,
                         std::string* reason = nullptr);
    // Converts one node into *value; false when the node gives none for the type.
    static bool ToObject(const engine::ValueType& type, void* value, const FormatNode* fmtObject, bool& success,
                         std::string* reason = nullptr);
    // One word into a primitive or an enumeration; false (and success false) on any failure.
    static bool ConvertType(const FormatNode* objValue, const engine::ValueType& type, void* value, bool& success,
                            std::string* reason = nullptr);
    // Stores the map's members into the fields of _object (of class `type`).
    static void AssignObject(void* _object, const FormatNode& dict, const engine::TypeInfo& type, bool& success,
                             std::string* reason = nullptr);
    // Format of the text; when it gives a non-empty map, the map form above.
    static void AssignObject(void* _object, std::string_view fmtstr, const engine::TypeInfo& type, bool& success,
                             std::string* reason = nullptr);

    // ToObject of the text with T as the type (success set first, then as the conversion
    // reports); none (an empty parse, or a node that gives none for T) stays none.
    template <class T>
    static std::optional<T> ToObject(std::string_view fmtstr, bool& success, std::string* reason = nullptr) {
        T value{};
        success = true;
        if (!ToObject(engine::ValueTypeOf<T>(), &value, fmtstr, success, reason)) return std::nullopt;
        return value;
    }

    // Writing a value back as a cell text is not needed by the game: does nothing.
    static void Serialize(std::ostream& writer, const void* _object);

    // The position of the first character at or after begin that is not Unicode white
    // space (the formatter's own test); the text's length when there is none.
    static size_t SkipWhiteSpace(std::string_view text, size_t begin = 0);
};
