#pragma once
// Typed access to the configuration tables by record class.
//
//   GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(gunId);      // null when missing
//   TableT<ItemDeploy> items = TableMgr::GetTable<ItemDeploy>();  // whole table, file order
//
// The registry knows each record class's table path (by class name, so a path is known
// before its class is built). Tables load on first use and stay cached; the world's
// start-up preloads 32 of them in eight steps, one frame apart (StartPreload).
//
// The reward draws read pools written in table cells: [[id, weight], ...].

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/core/StringMap.h"
#include "engine/core/TypeInfo.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableT.h"
#include "game/progress/ItemIconData.h"

class TableMgr {
public:
    // One interval of the current draw.
    struct RandomIdData {
        int32_t ItemId = 0;
        float StartProb = 0;  // included
        float EndProb = 0;    // excluded
    };

    using Pool = std::vector<std::vector<int32_t>>;

    template <class T>
    static TableT<T> GetTable();
    template <class T>
    static T* GetDeploy(const TableKey& id);

    // The table of a record class (registered path); null, logged, when there is none.
    static std::shared_ptr<Table> GetTable(const engine::TypeInfo& type);
    // The same for a record class named by its class name (the preload's lists).
    static std::shared_ptr<Table> GetTableByName(std::string_view className);
    // The registered path of a record class name, or null.
    static const std::string* PathOf(std::string_view className);

    // Registers or replaces the path of a record class.
    static void _(const engine::TypeInfo& type, const std::string& url);
    static void _(std::string_view className, const std::string& url);
    // The 128 registered tables.
    static void InitTableUrl();

    // The eight-step preload (one frame apart), for the world's start-up.
    static engine::Routine StartPreload();
    static engine::Routine DoPreload();
    static void OtherTablePreload();
    // The record class names each preload step loads, in order.
    static const std::array<std::vector<std::string_view>, 8>& PreloadSteps();

    // ---- Reward draws ----
    // One id drawn by weight from the pool, leaving out exceptItemId; 0 when none.
    static int32_t RandomOneReward(const Pool& itemIdPool, const std::vector<int32_t>& exceptItemId);
    static int32_t RandomOne(const Pool& itemIdPool);
    // One draw per count entry: id -> that entry's count, in draw order.
    static engine::OrderedMap<int32_t, int32_t> RandomReward(const Pool& itemIdPool,
                                                             const std::vector<int32_t>& itemGiveCount, bool allowSame);
    static engine::OrderedMap<int32_t, int32_t> RandomIds(const Pool& itemIdPool, int32_t count, bool allowSame);
    // [[itemId, count], ...] as item stacks, in cell order.
    static std::vector<ItemIconData> RewardCfgToRewardList(const Pool& rewards);

    static std::vector<RandomIdData> _dropPool;
    static std::vector<int32_t> _exceptItemId;

private:
    static engine::StringMap<std::string>& Paths();
};

template <class T>
TableT<T> TableMgr::GetTable() {
    NO_HOTFIX;
    std::shared_ptr<Table> t = GetTable(T::StaticType());
    return t ? TableT<T>(std::move(t)) : TableT<T>();
}

template <class T>
T* TableMgr::GetDeploy(const TableKey& id) {
    NO_HOTFIX;
    TableT<T> t = GetTable<T>();
    return t ? t.GetSection(id) : nullptr;
}
