#pragma once
// The typed view over one loaded table: records as T (null for a record of another
// class). A view keeps its table alive; after an unload or a language change a view taken
// before still reads the old table.
//
//   TableT<GunDeploy> guns = TableMgr::GetTable<GunDeploy>();
//   if (guns) for (GunDeploy* g : guns) ...

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/Table.h"

template <class T>
class TableT {
public:
    TableT() = default;
    explicit TableT(std::shared_ptr<Table> t) : table(std::move(t)) {}

    explicit operator bool() const { return table != nullptr; }

    T* GetSection(const TableKey& id) const {
        NO_HOTFIX;
        return table ? dynamic_cast<T*>(table->GetSection(id)) : nullptr;
    }
    T* operator[](const TableKey& id) const { return GetSection(id); }
    T* GetSectionEqualOrLess(const TableKey& id) const {
        NO_HOTFIX;
        return table ? dynamic_cast<T*>(table->GetSectionEqualOrLess(id)) : nullptr;
    }
    void SetSection(const TableKey& id, std::unique_ptr<T> _section) {
        NO_HOTFIX;
        if (table) table->SetSection(id, std::move(_section));
    }
    int32_t count() const { return table ? table->count() : 0; }

    // Records in file order of their keys, each as T (null for another class).
    class Enumerator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;
        Enumerator() = default;
        explicit Enumerator(std::vector<Table::Section>::const_iterator it) : enumerator(it) {}
        T* operator*() const { return dynamic_cast<T*>(enumerator->record.get()); }
        Enumerator& operator++() {
            ++enumerator;
            return *this;
        }
        Enumerator operator++(int) {
            Enumerator e = *this;
            ++enumerator;
            return e;
        }
        bool operator==(const Enumerator& o) const { return enumerator == o.enumerator; }
        bool operator!=(const Enumerator& o) const { return enumerator != o.enumerator; }
        const TableKey& Key() const { return enumerator->key; }

    private:
        std::vector<Table::Section>::const_iterator enumerator;
    };
    Enumerator begin() const { return table ? Enumerator(table->begin()) : Enumerator(); }
    Enumerator end() const { return table ? Enumerator(table->end()) : Enumerator(); }

    std::shared_ptr<Table> table;
};
