#pragma once
// Probes of the enemies' AI fights on the AI battle scene: flat distances, the unit's AI
// state, a stand-position group, the hero's hurt events, the gunmen's bursts checked
// against the shooting limiter, and a fixture that steps the kit until a condition holds.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"

namespace ai_fight {

// The distance on the ground plane.
inline float Flat(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether the unit's AI is in that state now.
inline bool InState(MonsterBase* unit, EMonsterActionState want) {
    EMonsterActionState state;
    MonsterAiMgr* ai = unit->AiMgr();
    return ai && ai->_aiActionGroupMgr && ai->_aiActionGroupMgr->CurState(state) && state == want;
}

// A region group object at the point with one stand position there.
inline MissionBaseRegionGroup* Group(const std::string& name, const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    auto* group = go->AddComponent<MissionBaseRegionGroup>();
    engine::GameObject* child = engine::GameObject::Create(name + "/0");
    child->GetTransform()->SetParent(go->GetTransform());
    child->GetTransform()->SetPosition(at);
    group->PosGroup.push_back(child->AddComponent<MissionBaseRegion>());
    return group;
}

// The hero's hurt events, counted while alive.
struct HurtCount {
    HurtCount() {
        count = 0;
        GameEventCenter::AddListener("LocalCharacterHurt", &OnHurt);
    }
    ~HurtCount() { GameEventCenter::RemoveListener("LocalCharacterHurt", &OnHurt); }
    HurtCount(const HurtCount&) = delete;
    HurtCount& operator=(const HurtCount&) = delete;
    static void OnHurt(const EventArg&) { ++count; }
    static inline int count = 0;
};

// Every burst start of a living unit, checked against the limiter at that moment.
struct BurstWatch {
    BurstWatch() {
        bursts = banned = 0;
        EXPECT_TRUE(hp::InstallPatch("MonsterHumanShootSkill.StartShoot", [](hp::Call& call) {
            auto* skill = static_cast<MonsterHumanShootSkill*>(call.self);
            MonsterBase* unit = skill->master.Get();
            Mission* mission = Mission::ActiveMission();
            if (unit && !unit->InDie() && mission) {
                MonsterHitRateCenterMgr* limiter = mission->MonsterHitRateCenterMgr();
                ++bursts;
                if (!limiter->IsAllowed(unit) || limiter->CheckBlockAttack(unit)) ++banned;
            }
            call.Body();
        }));
    }
    ~BurstWatch() { hp::InstallPatch("MonsterHumanShootSkill.StartShoot", nullptr); }
    BurstWatch(const BurstWatch&) = delete;
    BurstWatch& operator=(const BurstWatch&) = delete;
    static inline int bursts = 0;
    static inline int banned = 0;
};

// The kit of CombatTest with the bundled resources.
class AiFightTest : public CombatTest {
protected:
    // Steps until done() or the seconds run out, calling each() after every step; whether
    // done() held.
    bool StepUntil(float seconds, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        const float end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            if (done()) return true;
            kit.Step();
            if (each) each();
        }
        return done();
    }

    BundledResources resources;
};

}  // namespace ai_fight
