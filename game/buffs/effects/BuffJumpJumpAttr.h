#pragma once
// Kind JumpJump: a humanoid enemy covers each automatic move with one long jump (moveType 1)
// or one roll instead of walking, invincible (buff 1) and with its AI off meanwhile. The
// jump's waits run in real time and each of its steps first checks that the carrier still
// has a JumpJump effect; removing the buff mid-jump leaves buff 1 on and the AI off, and
// the move's end action is not run. A DisableMoveHide effect stops it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class MonsterHuman;

class BuffJumpJumpAttr : public BuffAttr {
    ENGINE_TYPE(BuffJumpJumpAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // 1: jump; any other value: roll.
        int32_t moveType = 0;
        // Read from the row, not used.
        std::vector<float> hp;

        // The row's desc through text formatting, no arguments.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // The invincibility buff worn during a jump or roll.
    static constexpr int32_t InvincibleBuffId = 1;
    // Real-time wait before the jump's flight, the flight's time, the wait after it.
    static constexpr float JumpWait = 0.3f;
    static constexpr float JumpTime = 1.2f;
    static constexpr float LandWait = 0.2f;
    static constexpr float RollTime = 1.5f;

    void OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) override;
    void BeforeStart() override;

    void DoJump(const engine::Vector3& targetPos, const std::function<void()>& moveEnd);
    void DoRoll(const engine::Vector3& targetPos, const std::function<void()>& moveEnd);

private:
    // Buff 1 on, the skill and the move stopped, the AI off; the humanoid enemy carrier or null.
    MonsterHuman* BeginMove();
};
