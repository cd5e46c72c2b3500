#pragma once
// A drop shown in the scene, as far as the drop creators look it up until the missions
// subsystem builds the items: the record it shows, and the registry of enabled items.

#include <cstdint>
#include <memory>

#include "game/combat/entities/EntitySet.h"
#include "game/combat/entities/GameEntity.h"
#include "game/missions/DropItemData.h"

class DropItem : public GameEntity {
    ENGINE_COMPONENT(DropItem, GameEntity)
public:
    // Every drop item enabled in the scene.
    static inline ::EntitySet<DropItem> EntitySet;

    const std::shared_ptr<DropItemData>& Data() const { return _data; }
    void SetData(std::shared_ptr<DropItemData> data) { _data = std::move(data); }

    // The first enabled item showing the record of that unique id; null when none.
    static DropItem* GetDropItem(int32_t uniqueId);

    void OnEnter() override;
    void OnLeave() override;

private:
    std::shared_ptr<DropItemData> _data;
};
