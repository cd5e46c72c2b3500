#pragma once
// The spent cases the local hero's gun throws out: ten real rigid bodies per case model,
// made before a mission (at Mid quality or better) and used in turn.
//
//   CartridgeCaseFactroy::CacheOnce();                  // before a mission
//   CartridgeCaseFactroy::OnShoot(gun, ejectionPoint);  // each shot of the local hero
//   CartridgeCaseFactroy::ClearAll();                   // the player's factories recycle

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Gun;
class Physics_Mgr;

// One case: kinematic at rest, dynamic for the second after its ejection.
class CartridgeCase : public engine::Component {
    ENGINE_COMPONENT(CartridgeCase, engine::Component)
public:
    void Init();
    void OnShoot(Gun* gun, engine::Transform* ejection);
    void OnUpdate() override;

    engine::Ref<Physics_Mgr> PhysicsMgr;
    float ShootTime() const { return _shootTime; }

private:
    float _shootTime = 0;
};

class CartridgeCaseFactroy {
public:
    static constexpr int32_t MaxCacheCount = 10;

    static void CacheOnce();
    static void ClearAll();
    static void OnShoot(Gun* gun, engine::Transform* ejection);
    static bool Filled() { return Cached; }

    static inline bool Cached = false;
    static inline std::map<std::string, std::vector<engine::Ref<CartridgeCase>>> CacheDic;

private:
    static inline int32_t _currIdx = 0;
    static inline std::string _prevCartridge;
};
