#pragma once
// The buff widgets' test world: the bundled content with its templates, the UI root, the
// combat kit's clock (0.02 s a frame) and a hero-like creature as the active hero. Buff
// effects arrive as bare effects at once. The widget pools start and end empty.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/testing/TestUiRoot.h"

// An effect object whose disabled state a test sets.
class SwitchableBuffAttr : public BuffAttr {
public:
    bool off = false;
    bool GetDisabled() override { return off; }
};

class BuffWidgetsTest : public ::testing::Test {
protected:
    explicit BuffWidgetsTest(std::map<std::string, std::string> tables = {}) : kit(5, std::move(tables)) {
        resources.StartDatabase();
        root = TestUiRoot::Make();
        EffectFactory::SetCreator([](const std::string&, EffectFactory::CreatedNotify notify) {
            notify(engine::GameObject::Create("fx")->AddComponent<Effect>());
        });
        hero = kit.SpawnHero({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        Dbg::StartRecording();
        Dbg::ErrorLogQueue.clear();
    }
    ~BuffWidgetsTest() override {
        XUI_CacheInstance::ClearAll();
        XUI_CacheMissionUi::ClearAll();
        EffectFactory::SetCreator(nullptr);
        GamePlayer::SetActiveCharacter(nullptr);
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 60) {
        for (int i = 0; i < frames && !done(); ++i) kit.Step(1);
        return done();
    }
    // A buff of the row outside any buff manager, in its own use (index).
    std::unique_ptr<Buff> LooseBuff(int32_t rowId, int32_t layers, float duration, int32_t index) {
        auto buff = std::make_unique<Buff>();
        buff->Deploy = TableMgr::GetDeploy<BuffDeploy>(rowId);
        buff->LayerCount = layers;
        buff->BuffDuration = duration;
        buff->BuffIndex = index;
        return buff;
    }
    static bool Logged(const std::string& text) {
        for (const std::string& line : Dbg::ErrorLogQueue)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    BundledResources resources;
    CombatTestKit kit;
    XUIManagerBind* root = nullptr;
    TestCreature* hero = nullptr;
};
