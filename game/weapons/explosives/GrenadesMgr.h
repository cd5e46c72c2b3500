#pragma once
// The grenade throws of one armed humanoid: turns it, hides its gun, plays the throw,
// makes the grenade from its model, holds it in the hand for the throw wait and releases
// it; keeps the grenades it made until they explode or go, and steps their throw logic.
//
//   human->GrenadesMgr()->Throw(data, target, [] { /* exploded, or dropped */ });
//   human->GrenadesMgr()->OnUpdate();      // each frame, from the owner

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class GrenadesData;
class GrenadesEntity;
class IHuman;
enum class CommonSlot : int32_t;

class GrenadesMgr {
public:
    // The beep of the blinking marker.
    static constexpr int32_t SoundBeepId = 2001;
    // The creature row of every thrown grenade.
    static constexpr int32_t GrenadesMonsterId = 99999;

    explicit GrenadesMgr(IHuman* human);
    ~GrenadesMgr();
    GrenadesMgr(const GrenadesMgr&) = delete;
    GrenadesMgr& operator=(const GrenadesMgr&) = delete;

    IHuman* Master() const { return _master; }

    // The throw request. GrenadesBomb runs once when the grenade explodes, or at once
    // when the throw is dropped (owner dead or revived meanwhile, model missing, record
    // without row or logic).
    void Throw(std::shared_ptr<GrenadesData> sourceData, const engine::Vector3& Target,
               std::function<void()> GrenadesBomb);
    void OnUpdate();
    void OnEnterDie();
    void Reset();
    // The owner is about to be destroyed or pooled: its grenades go with it.
    void OnPreDestroy();
    // The grenade of data exploded or went: no longer listed.
    void OnEntityDestroy(GrenadesData* data);

    const std::vector<std::shared_ptr<GrenadesData>>& ThrowingData() const { return _throwingData; }

private:
    void CreateThrowEntity(std::shared_ptr<GrenadesData> data, std::function<void(GrenadesEntity*)> callBack);
    CommonSlot GetThrowSlot();
    engine::Routine ThrowOut(std::shared_ptr<GrenadesData> data);
    void ThrowOutEntity(GrenadesData* data);
    // A throw that cannot go on: the owner leaves the throw state and shows its gun.
    void DropThrow(const std::function<void()>& GrenadesBomb);

    IHuman* _master = nullptr;
    std::vector<std::shared_ptr<GrenadesData>> _throwingData;
    bool _bDestroyHuman = false;
    // Read by a model load that arrives after this manager is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
