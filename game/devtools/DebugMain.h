#pragma once
// The in-mission developer overlay of developer missions (scene type 2): the keyboard
// source adds it to the mission's object and calls its hot keys on key release. It draws
// text columns over the battle in the immediate-mode GUI pass: "无敌中" while
// invincible, the hero's attributes and the last hit (V), the hero's buffs and affixes,
// the touch targets per UI layer (Z) and the hero's state bits (F).
//
// The damage formula writes the last-hit record (the statics below) on every hit; only
// this overlay reads it.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DebugDraw.h"

class Character;
namespace engine {
class Canvas;
}

class DebugMain : public engine::Component {
    ENGINE_COMPONENT(DebugMain, engine::Component)
public:
    DebugMain();

    // ---- Hot keys (PcOperator calls them in this order) ----
    // Invincibility: buff 1 on the hero, or every buff 1 off it.
    void B();
    void F();
    void Z();
    // The hero loses 30 % of its full hit points (PcOperator also reloads on R).
    void R();
    // The attribute columns, and the developer strip's background with them.
    void V();
    // Slow motion: the debug time-scale factor between 1 and 0.1.
    void G();
    void L();
    // Every monster not of the hero's team dies.
    void K();
    void Y();
    // Opens the monster test view, or shows / hides it once it exists.
    void X();
    // Every monster is healed by 100.
    void C();

    // ---- Operations without a key (for patch scripts) ----
    void Gun();
    void D();
    void A();
    void S();
    void U();
    void W();
    void I();

    // ---- The GUI pass and its columns ----
    void OnImmediateGui() override;
    void ShowObjectInfo();
    void ShowAttr();
    void DebugBuff();
    void ShowRayCast();
    void ShowChrState();

    engine::GuiStyle propStyle;
    engine::GuiStyle whiteStyle;
    engine::GuiStyle buffStyle;
    bool inWudi = false;
    bool inProp = false;
    bool inShowRayCast = false;
    static inline bool InShowChrState = false;

    // The last hit, written by the damage formula.
    static inline double LastHurtValue = 0;
    static inline double LastDamageFactor = 0;
    static inline double LastHitReduceDmg = 0;
    static inline double LastHitNoReduceDmg = 0;
    static inline double LastHitBuffReduce = 0;
    static inline double LastHitAddDamage = 0;
    static inline double LastHitMinusDamage = 0;
    static inline double LastHitCirt = 0;
    static inline double LastHitCirtRate = 0;
    static inline double LastHitCirtDamage = 0;
    static inline double LastHurtResult = 0;

    // The blend weight of the attribute column's growth line: (wave − 1) / (waves − 1),
    // clamped to 0..1; 0 for a mission of one wave or none.
    static float WaveBlend(int32_t waveId, int32_t waveCount);
    // The single-bullet damage of the attribute column: factor × attack / fire rate,
    // truncated; 0 for a fire rate that is not above 0.
    static int64_t SingleBulletDamage(float damageFactor, int64_t atk, float fireRate);
    // The graphic widgets active under the canvas whose touch-target flag is on.
    static int32_t TouchTargetCount(engine::Canvas* canvas);

private:
    static Character* Hero();
};
