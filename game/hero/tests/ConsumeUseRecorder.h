#pragma once
// Records every consumable use the tasks are told of, as "<item> x<count> <scene type>
// buffs <n>", n being the number of buff adds asked of the hero so far (a use is
// reported before it is applied).

#include <string>
#include <vector>

#include "game/combat/testing/BuffAddRecorder.h"
#include "game/hero/Character.h"
#include "game/progress/TaskTrigger.h"

class ConsumeUseRecorder : public TaskTrigger {
public:
    ConsumeUseRecorder(Character* hero, BuffAddRecorder& adds) : hero_(hero), adds_(adds) {
        TaskTrigger::AddTaskTrigger(this);
    }
    ~ConsumeUseRecorder() override { TaskTrigger::RemoveTaskTrigger(this); }
    ConsumeUseRecorder(const ConsumeUseRecorder&) = delete;
    ConsumeUseRecorder& operator=(const ConsumeUseRecorder&) = delete;

    void OnUseConsume(int32_t itemId, int32_t count, ESceneType sceneType) override {
        uses.push_back(std::to_string(itemId) + " x" + std::to_string(count) + " " +
                       std::to_string(static_cast<int32_t>(sceneType)) + " buffs " +
                       std::to_string(adds_.Of(hero_).size()));
    }
    std::vector<std::string> uses;

private:
    Character* hero_;
    BuffAddRecorder& adds_;
};
