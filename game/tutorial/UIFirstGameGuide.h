#pragma once
// The first-game story, as far as the scene flow uses it. Header only; the tutorial
// subsystem builds it (until then it is never due).

#include "engine/core/Routine.h"

class UIFirstGameGuide {
public:
    // Shows the story while it is due; ends when it is finished (at once when not due).
    static engine::Routine TryShow() { co_return; }
};
