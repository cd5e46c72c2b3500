// What a mission fills its fight's pools for: the guns its enemies carry, read from their
// rows' parameter text, each once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/FightPoolWarmer.h"
#include "game/missions/MissionCreateMonsterEvent.h"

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

}  // namespace
