#pragma once
// Records the units asked of the monster factory while it lives, oldest first; each call
// still runs.
//
//   MonsterFactoryCalls spawns;
//   hero->BuffMgr()->Add(summon, hero, 0, nullptr);
//   ASSERT_EQ(spawns.requests.size(), 1u);
//   EXPECT_EQ(spawns.requests[0].monsterId, 7);

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/MonsterFactory.h"

struct MonsterFactoryCalls {
    struct Request {
        int32_t monsterId = 0;
        ::TeamType team{};
        int32_t level = 0;
        MonsterIntensity intensity = MonsterIntensity::Normal;
        engine::Vector3 position;
        engine::Ref<Creature> creator;
        bool enableRigibody = false;
    };
    std::vector<Request> requests;

    hp::ScopedPatch patch{"MonsterFactory.CreateMonster", [this](hp::Call& call) {
                              requests.push_back({call.Arg<int32_t>(0), call.Arg<::TeamType>(1), call.Arg<int32_t>(2),
                                                  call.Arg<MonsterIntensity>(3), call.Arg<const engine::Vector3>(4),
                                                  engine::Ref<Creature>(call.Arg<Creature*>(5)), call.Arg<bool>(6)});
                              call.Body();
                          }};
};
