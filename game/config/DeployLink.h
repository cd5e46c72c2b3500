#pragma once
// A record's link to a row of another table, looked up on first use and kept on the
// record. A missing row is not kept: the next use looks it up again. The linked table is
// held with the row, so the row stays valid when tables are unloaded (language change).
//
//   GunRecoilDeploy* GunDeploy::RecoilDeploy() {
//       return _recoilDeploy.Get([] { return TableMgr::GetTable<GunRecoilDeploy>(); }, RecoilId);
//   }

#include <memory>

#include "engine/script/Hotfix.h"
#include "game/config/Table.h"
#include "game/config/TableT.h"

template <class T>
class DeployLink {
public:
    // tableOf() gives the table to look id up in (a TableT<T>, null when it cannot load).
    template <class TableOf>
    T* Get(TableOf&& tableOf, const TableKey& id) {
        NO_HOTFIX;
        if (record_) return record_;
        TableT<T> table = tableOf();
        if (!table) return nullptr;
        record_ = table.GetSection(id);
        if (record_) table_ = table.table;
        return record_;
    }

private:
    T* record_ = nullptr;
    std::shared_ptr<Table> table_;
};
