#pragma once
// The reload controls on the bundled content with the UI root: the real hero holding a
// rifle of a test row (active-reload zones [0.3, 0.4, 0.5, 0.6], bonus 1.2) in slot
// Weapon1, and the views loaded through the resource database on the kit's clock (0.02 s a
// frame). Sounds, haptics and the reload counters start empty.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"

#include "game/boot/GamePlayer.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/PhoneVibrate.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/GunTestKit.h"

class ReloadControlsTest : public ::testing::Test {
protected:
    // The haptic patterns the platform played, in order (the player's shake setting is on by
    // default).
    static std::vector<HapticTypes> PlayedHaptics() {
        std::vector<HapticTypes> played;
        for (const std::string& line : engine::Platform::StandIns().services.Lines()) {
            const nlohmann::json call = nlohmann::json::parse(line, nullptr, false);
            if (call.is_object() && call.value("call", "") == "Play" && call["args"].is_array() &&
                !call["args"].empty() && call["args"][0].is_number_integer())
                played.push_back(static_cast<HapticTypes>(call["args"][0].get<int32_t>()));
        }
        return played;
    }
    static void ClearHaptics() { engine::Platform::StandIns().services.Clear(); }

    static constexpr int32_t RifleRow = 9010;

    ReloadControlsTest() : kit(7) {
        resources.StartDatabase();
        root = TestUiRoot::Make();
        Sound::ResetForTesting();
        ClearHaptics();
        BattleLogMgr::battleMissionRecoded = {};
        BattleLogMgr::battleWaveRecord = {};
    }
    ~ReloadControlsTest() override {
        XUI_CacheInstance::ClearAll();
        XUI_CacheMissionUi::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // The hero (made active) with the test rifle in hand.
    void ArmHero() {
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        GunDeploy* row = rows.Row(RifleRow);
        row->HighReloadPercent = {0.3f, 0.4f, 0.5f, 0.6f};
        row->HighReloadDamage = 1.2f;
        rifle = MakeGun(row, hero);
        Guns()->GunList[EEquipSlot::Weapon1] = rifle;
        Guns()->MasterGun = rifle;
    }
    GunMgr* Guns() { return hero->GunMgr(); }

    template <class T>
    T* Open() {
        XUI_Manager::Show<T>(nullptr);
        EXPECT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<T>() != nullptr; }));
        return XUI_Manager::GetInstance<T>();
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
    GunRows rows;
    Character* hero = nullptr;
    Gun* rifle = nullptr;
};
