#pragma once
// Small helpers of the record classes: reading a number out of an array column, and
// the static caches that group a table's rows by a key.
//
// A group cache holds raw record pointers, so it also holds the tables it was built from:
// a language change unloads every table, and the cached rows must stay valid (they keep
// the texts of the table they came from, as the caches are never rebuilt).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/script/Hotfix.h"
#include "game/config/Table.h"
#include "game/config/TableT.h"
#include "game/kernel/Dbg.h"

// Element i of an array column; 0 when the column is empty. A non-empty column shorter
// than its readers expect is a table error: logged, 0.
template <class T>
T DeployAt(const std::vector<T>& column, size_t i, std::string_view what) {
    NO_HOTFIX;
    if (column.empty()) return T{};
    if (i >= column.size()) {
        Dbg::LogError(std::string("array column too short: ") + std::string(what));
        return T{};
    }
    return column[i];
}

// Lists of rows by a group key, built on first request of each key, never cleared.
template <class T, class Key = int32_t>
class DeployGroupCache {
public:
    // The cached list of `key`, or null when it was not built yet.
    const std::vector<T*>* Find(const Key& key) const {
        NO_HOTFIX;
        auto it = lists_.find(key);
        return it == lists_.end() ? nullptr : &it->second;
    }
    // Stores the list built from `table` (kept alive with it).
    const std::vector<T*>& Store(const Key& key, std::vector<T*> rows, const TableT<T>& table) {
        NO_HOTFIX;
        Keep(table.table);
        return lists_[key] = std::move(rows);
    }
    void Keep(const std::shared_ptr<Table>& table) {
        NO_HOTFIX;
        if (!table) return;
        for (const auto& t : tables_)
            if (t == table) return;
        tables_.push_back(table);
    }

private:
    std::unordered_map<Key, std::vector<T*>> lists_;
    std::vector<std::shared_ptr<Table>> tables_;
};

// Rows of a table matching a predicate, in table order.
template <class T, class Pred>
std::vector<T*> DeployRowsWhere(const TableT<T>& table, Pred pred) {
    NO_HOTFIX;
    std::vector<T*> out;
    for (T* row : table)
        if (row && pred(*row)) out.push_back(row);
    return out;
}
