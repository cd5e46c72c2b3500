// What a mission fills its fight's pools for: the guns its enemies carry, read from their
// rows' parameter text, each once; the copies of its large pop-ups parked at the load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/FightPoolWarmer.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

TEST(FightPoolWarmerTest, TheGunItemOfAnEnemysParameterText) {
    const struct {
        std::string text;
        int32_t item;
    } cases[] = {
        {R"({"GunItemId":10101,"bAnimationMove":true})", 10101},
        {R"({"bAnimationMove":true})", 0},
        {R"({"GunItemId":"10101"})", 0},
        {R"([10101])", 0},
        {"not json", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FightPoolWarmer::GunItemOf(c.text), c.item) << c.text;
}

class FightGunsTest : public CombatTest {};

TEST_F(FightGunsTest, EveryCreationEventsEnemyGunOnceInactiveEventsIncluded) {
    // Enemies 1 and 20 both carry item 10101, gun row 2101; an event without an enemy or
    // with an unknown one adds nothing.
    const int32_t monsters[] = {1, 20, 0, 987654};
    for (int32_t id : monsters) {
        auto* event = engine::GameObject::Create("Event")->AddComponent<MissionCreateMonsterEvent>();
        event->MonsterId = id;
        if (id == 20) event->GetGameObject()->SetActive(false);
    }
    EXPECT_EQ(FightPoolWarmer::FightGuns(), std::vector<int32_t>{2101});
}

class FightViewsTest : public CombatTest {};

TEST_F(FightViewsTest, OneParkedCopyOfEachFightViewNoMoreOnASecondLoad) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    XUI_List::RegisterUI();
    auto parkedOf = [](std::string_view view) -> std::vector<engine::GameObject*> {
        const auto info = XUI_Manager::RegisteredUi.find(std::string(view));
        if (info == XUI_Manager::RegisteredUi.end()) return {};
        engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(info->second.ViewPath);
        std::vector<engine::GameObject*> live;
        if (!asset) return live;
        for (const auto& ref : ResourcesDatabase::parkedCopies[asset->Path()])
            if (ref) live.push_back(ref.Get());
        return live;
    };
    FightPoolWarmer::ParkFightViews();
    FightPoolWarmer::ParkFightViews();
    for (std::string_view view : FightPoolWarmer::FightViews) {
        const std::vector<engine::GameObject*> parked = parkedOf(view);
        ASSERT_EQ(parked.size(), 1u) << view;
        // Asleep until a show takes it: no view, no creation, no enable (the panels pause
        // the fight when enabled).
        EXPECT_FALSE(parked[0]->ActiveInHierarchy()) << view;
    }
}

}  // namespace
