#pragma once
// An explosive drum: listens to the death of its breakable body. When gunfire or an
// explosion destroys the body, a fire ball plays, every creature in range that the hero
// may damage takes an area hit credited to the hero, and the enemy covers in range are
// struck. A reset of the body arms the drum again.
//
//   drum->FracturedObject = body;   // authored; subscribed when the drum is created

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/missions/objects/FracturedChunk.h"

class DamageParam;
namespace engine {
class Collider;
}

class SceneDrum : public engine::Component {
    ENGINE_COMPONENT(SceneDrum, engine::Component)
public:
    // The drum's breakable body.
    engine::Ref<::FracturedObject> FracturedObject;
    // The explosion radius, for creatures and covers alike.
    float Range = 0;
    // The hit id given to every creature the explosion hits.
    int32_t HitId = 0;
    // The damage dealt to each struck cover.
    int32_t BreakForce = 300;
    // The collider on the drum's own object, found at creation.
    engine::Ref<engine::Collider> _collider;
    // The explosion's damage factor.
    float AtkFactor = 1;
    // Base the damage on the hero's attack instead of the enemies' attack at the level.
    bool UseCharacterAtk = false;

    void OnFracturedObjectDie();
    void OnFracturedObjectReset();
    void PlayBombEffect(const engine::Vector3& bornPos);
    void OnBombAction(const engine::Vector3& bombPos);
    // A new pooled damage record for one victim; null without a hero.
    DamageParam* GetDamageParam();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    // The enemies' level for the explosion's damage: the endless stage, the wave's prop
    // row, or 1.
    static int32_t MonsterLevel();

    engine::Ref<::FracturedObject> _subscribed;
    engine::EventHandlerId _onDieId = 0;
    engine::EventHandlerId _onResetId = 0;
};
