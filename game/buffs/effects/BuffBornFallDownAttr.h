#pragma once
// Kind BornFallDown: a humanoid enemy is lifted 20 above where it stands at the start (a
// birth buff: above its spawn point), falls under its movement controller and lands once
// the navigation graph lies within 0.2 of its height: "ReachGround", the landing action,
// and a second later its AI on and the move it asked for while falling. A fall during
// which no move was asked for makes no move after landing.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class BuffBornFallDownAttr : public BuffAttr {
    ENGINE_TYPE(BuffBornFallDownAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    static constexpr float RaiseHeight = 20.0f;
    // The carrier has landed within this height of the graph.
    static constexpr float LandHeight = 0.2f;
    // Real time from the landing to the AI taking over.
    static constexpr float AiDelay = 1.0f;

    void OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) override;
    void OnUpdate() override;
    void AfterStart() override;

    void ReachGround();

    bool fallingDown = false;

private:
    // The target of the latest move asked for during this fall, if one was.
    engine::Vector3 _targetPos;
    bool _hasTarget = false;
};
