#pragma once
// An enemy unit's AI manager, as far as the battle reads it: its blackboard. Header only;
// the enemies subsystem builds the AI itself.

#include "game/enemies/ai/AIBlackBoard.h"

class MonsterAiMgr {
public:
    AIBlackBoard BlackBorad;
};
