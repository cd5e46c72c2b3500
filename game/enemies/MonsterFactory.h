#pragma once
// The enemy factory, as far as the scene flow and the bullets use it. The owning
// subsystem replaces it: until then a creation request is recorded and answered with no
// unit.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/entities/TeamType.h"
#include "game/config/MonsterDeploy.h"

class Creature;
class MonsterBase;

class MonsterFactory {
public:
    // One creation request.
    struct Request {
        int32_t monsterId = 0;
        ::TeamType team{};
        int32_t level = 0;
        MonsterIntensity intensity = MonsterIntensity::Normal;
        engine::Vector3 position;
        engine::Ref<Creature> creator;
        bool enableRigibody = false;
    };

    // Destroys every enemy kept for reuse and empties the pools (none kept yet).
    static void ClearAll() {}

    // Creates the unit of that id for the team at the position and hands it to the
    // callback when given. The stand-in records the request and calls back with the unit of
    // Maker (none without one).
    static void CreateMonster(int32_t monsterId, ::TeamType team, int32_t level, MonsterIntensity intensity,
                              const engine::Vector3& position, Creature* creator, bool enableRigibody,
                              std::function<void(MonsterBase*)> callback);

    // Every request, in order (the stand-in's record).
    static inline std::vector<Request> Requests;
    // The stand-in's seam: makes the unit handed back for a request (none when unset).
    static inline std::function<MonsterBase*(const Request&)> Maker;
};
