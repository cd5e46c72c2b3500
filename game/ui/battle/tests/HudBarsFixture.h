#pragma once
// A battle on the bundled content with the UI root, for the hero and boss bars and the
// hit indicators: templates load through the resource database on the kit's clock
// (0.02 s a frame). The widget pools and the boss flag start and end empty.

#include <gtest/gtest.h>

#include <functional>

#include "game/boot/GamePlayer.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class HudBarsTest : public ::testing::Test {
protected:
    ButtonClicks clickCalls;  // the presses reported to the click telemetry

    HudBarsTest() : kit(7) {
        resources.StartDatabase();
        root = TestUiRoot::Make();
        Sound::ResetForTesting();
        UiChrHp::showBoss = false;
    }
    ~HudBarsTest() override {
        XUI_CacheInstance::ClearAll();
        XUI_CacheMissionUi::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
        UiChrHp::showBoss = false;
    }
    // Steps until done holds (at most frames frames).
    bool StepUntil(const std::function<bool()>& done, int frames = 60) {
        for (int i = 0; i < frames && !done(); ++i) kit.Step(1);
        return done();
    }

    BundledResources resources;
    CombatTestKit kit;
    UiSoundCalls uiSounds;
    XUIManagerBind* root = nullptr;
};
