/*
 * Stores a table's records in the order their keys first came and finds them by typed key. The
 * sections vector owns the records and index_ maps each key to a position in it; SetSection keeps
 * the two in step, and as entries are never erased, a stored position stays right. TableKey turns
 * a field value into such a key, and GetSectionEqualOrLess falls back on its integer reading when
 * there is no exact match.
 */
#include "game/config/Table.h"

#include <charconv>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER(Table) {}

TableKey TableKey::FromValue(const engine::ValueType& type, const void* value) {
    HOTFIX_STATIC(TableKey, FromValue, type, value);
    using engine::FieldKind;
    TableKey k;
    switch (type.kind) {
        case FieldKind::Bool: k.int_ = *static_cast<const bool*>(value) ? 1 : 0; break;
        case FieldKind::Char: k.int_ = *static_cast<const char*>(value); break;
        case FieldKind::Int8: k.int_ = *static_cast<const int8_t*>(value); break;
        case FieldKind::UInt8: k.int_ = *static_cast<const uint8_t*>(value); break;
        case FieldKind::Int16: k.int_ = *static_cast<const int16_t*>(value); break;
        case FieldKind::UInt16: k.int_ = *static_cast<const uint16_t*>(value); break;
        case FieldKind::Int32: k.int_ = *static_cast<const int32_t*>(value); break;
        case FieldKind::UInt32: k.int_ = *static_cast<const uint32_t*>(value); break;
        case FieldKind::Int64: k.int_ = *static_cast<const int64_t*>(value); break;
        case FieldKind::UInt64: k.int_ = static_cast<int64_t>(*static_cast<const uint64_t*>(value)); break;
        case FieldKind::Float: k.float_ = *static_cast<const float*>(value); break;
        case FieldKind::Double: k.float_ = *static_cast<const double*>(value); break;
        case FieldKind::Enum: k.int_ = type.enumInfo()->Read(value); break;
        case FieldKind::String: k.text_ = *static_cast<const std::string*>(value); break;
        // An optional value is keyed by its inner type, so an optional int32_t holding 7 equals
        // TableKey(7); an absent one gives the null key.
        case FieldKind::Nullable: {
            const void* inner = type.get(value);
            return inner ? FromValue(*type.element, inner) : TableKey();
        }
        default: return TableKey();
    }
    // Keys compare this pointer, not a type name, so type has to be the long-lived descriptor that
    // ValueTypeOf returns for lookups to match.
    k.type_ = &type;
    return k;
}

bool TableKey::ToInt32(int32_t& out) const {
    HOTFIX(TableKey, ToInt32, out);
    if (!type_) return false;
    using engine::FieldKind;
    if (type_->kind == FieldKind::String) {
        std::string_view s = text_;
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        // For " +42 " the trimming leaves "42" and gives 42. "42x" fails because r.ptr stops
        // before the end, though out already holds 42, so out must not be read after false.
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
    }
    if (type_->kind == FieldKind::Float || type_->kind == FieldKind::Double) {
        // The negated form also turns away NaN, for which both comparisons are false. The cast
        // then cuts the fraction: 7.9 gives 7.
        if (!(float_ >= std::numeric_limits<int32_t>::min() && float_ <= std::numeric_limits<int32_t>::max()))
            return false;
        out = static_cast<int32_t>(float_);
        return true;
    }
    // FromValue keeps a uint64_t by its bits, so 2^64 - 1 is held as -1, which the range test
    // below would accept.
    if (type_->kind == FieldKind::UInt64 && int_ < 0) return false;
    if (int_ < std::numeric_limits<int32_t>::min() || int_ > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(int_);
    return true;
}

std::string TableKey::ToText() const {
    HOTFIX(TableKey, ToText);
    if (!type_) return "null";
    using engine::FieldKind;
    if (type_->kind == FieldKind::String) return text_;
    if (type_->kind == FieldKind::Float || type_->kind == FieldKind::Double) return std::to_string(float_);
    if (type_->kind == FieldKind::Enum) return type_->enumInfo()->ToText(int_);
    if (type_->kind == FieldKind::UInt64) return std::to_string(static_cast<uint64_t>(int_));
    return std::to_string(int_);
}

size_t TableKey::Hash() const {
    NO_HOTFIX;  // every key lookup
    size_t h = std::hash<const void*>()(type_);
    h ^= std::hash<int64_t>()(int_) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    if (!text_.empty()) h ^= std::hash<std::string>()(text_) + (h << 6) + (h >> 2);
    // Zero is left out, so 0.0 and -0.0, which compare equal, also hash alike.
    if (float_ != 0) h ^= std::hash<double>()(float_) + (h << 6) + (h >> 2);
    return h;
}

Conditionable* Table::GetSection(const TableKey& id) const {
    HOTFIX(Table, GetSection, id);
    if (id.IsNull()) {
        engine::Log::Error("GetSection Id Obj = null");
        return nullptr;
    }
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : sections[it->second].record.get();
}

void Table::SetSection(const TableKey& id, std::unique_ptr<Conditionable> _section) {
    HOTFIX(Table, SetSection, id, _section);
    if (id.IsNull()) return;
    auto it = index_.find(id);
    if (it != index_.end()) {
        // The old record is destroyed here, so pointers to it end with this call.
        sections[it->second].record = std::move(_section);
        return;
    }
    // The size before push_back is the new record's position. Growing the vector moves the owning
    // pointers, not the records, so earlier GetSection results stay valid.
    index_.emplace(id, sections.size());
    sections.push_back(Section{id, std::move(_section)});
}

Conditionable* Table::GetSectionEqualOrLess(const TableKey& id) const {
    HOTFIX(Table, GetSectionEqualOrLess, id);
    if (!id.IsNull()) {
        auto it = index_.find(id);
        if (it != index_.end()) return sections[it->second].record.get();
    }
    int32_t a = 0;
    if (!id.ToInt32(a)) return nullptr;
    int32_t best = 0;
    // With keys 1, 5 and 10 and id 7, best goes 0, 1, 5 and stays there. All keys are read, so
    // their order does not matter.
    for (const Section& s : sections) {
        int32_t c = 0;
        if (s.key.ToInt32(c) && c > 0 && c < a && c > best) best = c;
    }
    // The search uses an int32_t key, so the fallback answers only for rows whose key has that
    // type.
    auto it = index_.find(TableKey(best));
    return it == index_.end() ? nullptr : sections[it->second].record.get();
}
