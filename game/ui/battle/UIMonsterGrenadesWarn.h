#pragma once
// The red ring on an incoming projectile (an enemy's rocket, or a grenade thrown by anyone
// but the player): it follows the projectile and grows with its distance from the hero,
// scale 1 at 10 units. Made lazily by its owner, which drives it.
//
//   grenade->GrenadesWarn()->Show(grenade->GetTransform());
//   warn->OnUpdate();                                   // each frame of the owner

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/presentation/Effect.h"

class Creature;

namespace engine {
class Transform;
}

class UIMonsterGrenadesWarn {
public:
    static constexpr const char* effectUrl = "effect/explode/hongquan01.prefab";
    static constexpr const char* CirclePath = effectUrl;

    explicit UIMonsterGrenadesWarn(Creature* owner);
    ~UIMonsterGrenadesWarn();

    // Removes the ring held and asks for a new one under parent.
    void Show(engine::Transform* parent);
    void OnUpdate();
    void OnEnterDie();
    void OnPreDestroy();
    void OnDestroy();

    // The ring shown, or null.
    Effect* Circle() const;

private:
    static constexpr float _maxDist = 10.0f;

    bool OwnerUsable() const;
    void Remove();

    engine::Ref<Creature> _monster;
    engine::Ref<engine::Transform> _parent;
    engine::Ref<Effect> _effect;
    int32_t _handOut = 0;
    // Requests made; an arrival of an older one is stale.
    int32_t _ticket = 0;
    // Read by a ring that arrives after this object is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
