#include "game/hero/input/MobileOperator.h"

#include "engine/script/Hotfix.h"

bool MobileOperator::InTouchScreen() {
    HOTFIX_STATIC(MobileOperator, InTouchScreen);
    return false;
}

bool MobileOperator::TouchHasMoved() {
    HOTFIX_STATIC(MobileOperator, TouchHasMoved);
    return false;
}
