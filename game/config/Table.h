#pragma once
// One loaded configuration table: its record class, the fingerprint of the text it was
// built from, and its records by key in the order their keys first appeared in the file.
//
// Keys compare by value and type: an int32_t key matches only an int32_t id, an enum key
// only a value of that enum.
//
//   const Conditionable* row = table->GetSection(7);
//   for (const auto& [key, record] : *table) ...

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"
#include "game/kernel/Conditionable.h"

// A record key: null, or a value of a field type (integers, enums, bools, chars, texts,
// floats). Its type is part of its identity.
class TableKey {
public:
    TableKey() = default;  // null
    TableKey(int32_t v) : type_(&engine::ValueTypeOf<int32_t>()), int_(v) {}
    TableKey(int64_t v) : type_(&engine::ValueTypeOf<int64_t>()), int_(v) {}
    TableKey(std::string v) : type_(&engine::ValueTypeOf<std::string>()), text_(std::move(v)) {}
    TableKey(const char* v) : TableKey(std::string(v)) {}
    TableKey(std::string_view v) : TableKey(std::string(v)) {}
    template <class E>
    requires engine::DescribedEnum<E> TableKey(E v) : type_(&engine::ValueTypeOf<E>()), int_(static_cast<int64_t>(v)) {}

    // The key held in a value of `type` (null for an empty nullable or a kind that cannot
    // be a key).
    static TableKey FromValue(const engine::ValueType& type, const void* value);

    bool IsNull() const { return type_ == nullptr; }
    const engine::ValueType* Type() const { return type_; }
    // The key read as a 32-bit signed integer (integers in range, enums, decimal texts).
    bool ToInt32(int32_t& out) const;
    std::string ToText() const;

    bool operator==(const TableKey& o) const {
        return type_ == o.type_ && int_ == o.int_ && float_ == o.float_ && text_ == o.text_;
    }
    size_t Hash() const;

private:
    const engine::ValueType* type_ = nullptr;
    int64_t int_ = 0;
    double float_ = 0;
    std::string text_;
};

struct TableKeyHash {
    size_t operator()(const TableKey& k) const { return k.Hash(); }
};

class Table : public Conditionable {
    ENGINE_TYPE(Table, Conditionable)
public:
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    struct Section {
        TableKey key;
        std::unique_ptr<Conditionable> record;
    };

    // The record class of the rows.
    const engine::TypeInfo* type = nullptr;
    // MD5 of the UTF-8 text the table was built from, 32 upper-case hex digits.
    std::string md5;

    // The record stored under id, or null; a null id is logged.
    Conditionable* GetSection(const TableKey& id) const;
    Conditionable* operator[](const TableKey& id) const { return GetSection(id); }
    // Stores or replaces the record under id (a replaced key keeps its place); a null id
    // is ignored.
    void SetSection(const TableKey& id, std::unique_ptr<Conditionable> _section);
    int32_t count() const { return static_cast<int32_t>(sections.size()); }
    // The record under id; else the one under the largest integer key c with 0 < c < id,
    // else the one under key 0; null when there is none.
    Conditionable* GetSectionEqualOrLess(const TableKey& id) const;

    // Every record, in the order of `sections`.
    std::vector<Section>::const_iterator begin() const { return sections.begin(); }
    std::vector<Section>::const_iterator end() const { return sections.end(); }

private:
    std::vector<Section> sections;
    std::unordered_map<TableKey, size_t, TableKeyHash> index_;
};
