#pragma once
// The battle's touch input, as far as the weapons read it: whether the crosshair lies on
// a head or on a creature. Header only and settable until the hero subsystem builds it.

class MobileOperator {
public:
    static MobileOperator* Instance() {
        static MobileOperator instance;
        return &instance;
    }
    // The crosshair is on a head / on a creature (taken by the touch step every frame).
    bool TargetIsHead = false;
    bool TargetIsCreature = false;

    // ---- aim assist's reads ----
    // A finger rests on the battle screen / the view has moved during the current touch.
    // No touch source tracks fingers yet: never (tests patch them).
    static bool InTouchScreen();
    static bool TouchHasMoved();
};
