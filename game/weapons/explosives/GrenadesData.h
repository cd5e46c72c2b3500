#pragma once
// One loaded grenade item: the values drawn for the owned item (fuse, blast radius,
// damage factor), its row, and the throw and action logic objects the row names. A throw
// always works on a Clone, so several grenades of one item can fly at once.
//
//   auto data = std::make_shared<GrenadesData>();
//   data->SetData(GrenadesData::NewOwnedItem(grenadeId, 1));
//   human->GrenadesMgr()->Throw(data, target, nullptr);

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/hero/EquipedDataBase.h"

class BaseGrenadesAction;
class BaseGrenadesThrow;
class Creature;
class GrenadesDeploy;
class GrenadesEntity;

class GrenadesData : public EquipedDataBase {
public:
    GrenadesData();
    ~GrenadesData() override;

    // The row (null when the item's table id names none).
    GrenadesDeploy* Deploy = nullptr;
    float DelayTime = 0;
    float Range = 0;
    // Target point minus thrower position at the throw request (set on the thrown copy).
    engine::Vector3 CastDir;
    std::unique_ptr<BaseGrenadesThrow> ThrowLogic;
    std::unique_ptr<BaseGrenadesAction> ActionLogic;
    // The thrown entity while the record is in flight.
    engine::Ref<GrenadesEntity> Entity;

    // Fills the record from an owned grenade item; an item without grenade part is
    // refused with an error and changes nothing.
    void SetData(std::shared_ptr<ItemSourceData> sourceData) override;
    // The copy a throw works on, with logic objects of its own and no entity.
    std::shared_ptr<GrenadesData> Clone() const;
    // Make the logic objects the row names; only classes of their family are created.
    void SetThrowLogic(GrenadesDeploy* deploy);
    void SetActionLogic(GrenadesDeploy* deploy);
    // The attack of a blast of this grenade thrown by master: its attack source, plus the
    // item's attack for the hero.
    int64_t GetSourceAtk(Creature* master);

    // A fresh owned item of the grenade at the level, its values drawn between the row's
    // bounds (stands in for the inventory's item creation). An unknown grenade id gives
    // an item with a zero grenade part.
    static std::shared_ptr<ItemSourceData> NewOwnedItem(int32_t grenadeId, int32_t level);

private:
    static inline uint64_t _nextItemId = 0;
};
