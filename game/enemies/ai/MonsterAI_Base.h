#pragma once
// The AI class that most rows name; it behaves exactly as the plain owner.

#include "game/enemies/ai/MonsterAiMgr.h"

class MonsterAI_Base : public MonsterAiMgr {
    ENGINE_TYPE(MonsterAI_Base, MonsterAiMgr)
protected:
    void SetParam() override;
};
