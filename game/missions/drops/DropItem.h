#pragma once
// The scene item of one shown drop: it pops out of its point, tumbles, rests a short
// random time and is then attracted (to the hero, or to a HUD counter) until the pick-up
// manager takes it. Made and parked by DropItemFactory, shown by the drop streamer.
//
//   DropItemFactory::CreateDropItem(data->Tid, [data](DropItem* item) {
//       if (item) { item->Init(data); item->AddFirstForce(); }
//   });

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/EntitySet.h"
#include "game/combat/entities/GameEntity.h"
#include "game/missions/drops/DropItemData.h"

class ItemDeploy;

class DropItem : public GameEntity {
    ENGINE_COMPONENT(DropItem, GameEntity)
public:
    // Every drop item enabled in the scene.
    static inline ::EntitySet<DropItem> EntitySet;

    // The item row, set by the factory when it attaches the component.
    ItemDeploy* Deploy = nullptr;

    static constexpr float MinWaitSec = 0.7f;
    static constexpr float MaxWaitSec = 1.5f;

    // The first enabled item showing the record of that id; null when none.
    static DropItem* GetDropItem(int32_t uniqueId);

    // Shows a record: active, named, placed, and resting for a drawn time.
    void Init(std::shared_ptr<DropItemData> dropData);
    // Both only replace the record.
    void RefreshData(std::shared_ptr<DropItemData> dropData);
    void SetData(std::shared_ptr<DropItemData> dropData);
    // The random pop-out impulse, with a spin while airborne.
    void AddFirstForce();
    // Start the attraction toward a creature, or toward a HUD icon's world position;
    // both do nothing during the rest.
    void StartFly(Creature* target);
    void StartFlyToUi(const engine::Vector3& screenPos);
    // One flight step toward targetPos.
    void UpdateFly(const engine::Vector3& targetPos);
    void FlyOver();
    void OnPickUp();
    // 10.3 to start with, then 3 % more per call.
    float AddSpeed(float speed);

    const std::shared_ptr<DropItemData>& Data() const { return _data; }
    void Data(std::shared_ptr<DropItemData> data) { _data = std::move(data); }
    bool InFly() const { return _inFly; }
    void InFly(bool fly) { _inFly = fly; }
    bool Inited() const { return _inited; }
    float WaitSec() const { return _waitSec; }
    float Speed() const { return _speed; }
    const engine::Vector3& TargetScreenPos() const { return _targetScreenPos; }
    Creature* FlyToCreature() const { return _flyToCreature.Get(); }

    void OnPreDestroy() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate() override;

    // The rest is over (and the item shows a record).
    bool Rested() const;

private:
    std::shared_ptr<DropItemData> _data;
    float _initTime = 0;
    bool _inited = false;
    engine::Ref<Creature> _flyToCreature;
    bool _inFly = false;
    float _speed = 0;
    float _movedist = 0;
    float _startFlyTime = 0;
    float _waitSec = 0;
    engine::Vector3 _targetScreenPos;
};
