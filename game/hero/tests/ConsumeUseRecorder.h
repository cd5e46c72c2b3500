#pragma once
// Records every consumable use the tasks are told of, as "<item> x<count> <scene type>
// buffs <n>", n being the number of buffs the hero had at that moment (a use is reported
// before it is applied).

#include <string>
#include <vector>

#include "game/buffs/BuffMgr.h"
#include "game/hero/Character.h"
#include "game/progress/TaskTrigger.h"

class ConsumeUseRecorder : public TaskTrigger {
public:
    explicit ConsumeUseRecorder(Character* hero) : hero_(hero) { TaskTrigger::AddTaskTrigger(this); }
    ~ConsumeUseRecorder() override { TaskTrigger::RemoveTaskTrigger(this); }
    ConsumeUseRecorder(const ConsumeUseRecorder&) = delete;
    ConsumeUseRecorder& operator=(const ConsumeUseRecorder&) = delete;

    void OnUseConsume(int32_t itemId, int32_t count, ESceneType sceneType) override {
        uses.push_back(std::to_string(itemId) + " x" + std::to_string(count) + " " +
                       std::to_string(static_cast<int32_t>(sceneType)) + " buffs " +
                       std::to_string(hero_->BuffMgr()->Added().size()));
    }
    std::vector<std::string> uses;

private:
    Character* hero_;
};
