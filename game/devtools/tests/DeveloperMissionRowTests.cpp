// The bundled developer mission (scene type 2 over mission 1's scene), loaded as the scene
// flow loads it: the keyboard source and the overlay are installed, and the hot keys B, G
// and K answer.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/devtools/DebugMain.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/input/Operator.h"
#include "game/hero/input/PcOperator.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/Mission.h"
#include "game/missions/tests/MissionContentFixture.h"

namespace {

// The id of a row in the loaded mission table; the test ends at its first assertion if the table
// has no such row.
constexpr int32_t DeveloperMissionId = 9001;

class DeveloperMissionRow : public MissionContentFixture {
protected:
    void TearDown() override {
        // The test taps G once and leaves the clock at 0.1, and loading the mission switches the
        // operator to Pc. Both are static, so they are restored here, before the base fixture
        // takes down its own part.
        TimeScaleManager::ResetTimeScale();
        Operator::CurOperator = EOperator::Mobile;
        MissionContentFixture::TearDown();
    }
    void Tap(engine::KeyCode key) {
        engine::Input::Timeline().Next().KeyDown(key);
        Step();
        engine::Input::Timeline().Next().KeyUp(key);
        Step();
    }
    // Compares the whole text of a label, so a line that merely contains the text does not count.
    static bool Drawn(const std::string& text) {
        for (const engine::GuiLabel& l : engine::Gui::Labels())
            if (l.text == text) return true;
        return false;
    }
};

TEST_F(DeveloperMissionRow, LoadsWithTheOverlayAndAnswersBGAndK) {
    const ::MissionDeploy* row = TableMgr::GetDeploy<::MissionDeploy>(DeveloperMissionId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->SceneType, ESceneType::Debug);

    Mission* mission = nullptr;
    bool finished = false;
    // The callback leaves mission null when it gets no scene or one that is not a Mission.
    Mission::LoadMission(DeveloperMissionId, false, nullptr, [&](GameScene* scene) {
        finished = true;
        mission = scene ? scene->As<Mission>() : nullptr;
    });
    // The callback alone is not enough to go on: the hot keys need a mission whose initialisation
    // is done and an active hero, so all three are awaited together, with a limit that ends the
    // test instead of hanging it.
    ASSERT_TRUE(StepUntil([&] { return finished && Mission::InitFinish && GamePlayer::ActiveCharacter(); }, 600));
    ASSERT_TRUE(mission);
    EXPECT_EQ(Operator::CurOperator, EOperator::Pc);
    PcOperator* source = mission->GetGameObject()->GetComponent<PcOperator>();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->DebugView());
    // The overlay must sit on the mission's own object, beside the key source.
    EXPECT_EQ(source->DebugView()->GetGameObject(), mission->GetGameObject());
    Creature* hero = GamePlayer::ActiveCharacter();

    Tap(engine::KeyCode::B);
    EXPECT_TRUE(hero->BuffMgr()->HasBuffId(1));
    EXPECT_TRUE(Drawn("无敌中"));

    Tap(engine::KeyCode::G);
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForG, 0.1f);

    // The monster arrives through a callback, perhaps frames later. A Ref is kept because it turns
    // null if the monster is destroyed, which is checked after the tap before InDie is read.
    engine::Ref<MonsterBase> enemy;
    MonsterFactory::CreateMonster(1, TeamType::Monster, 1, MonsterIntensity::Normal, {0, 0, 8}, nullptr, false,
                                  [&](MonsterBase* m) { enemy = m; });
    ASSERT_TRUE(StepUntil([&] { return enemy.Get() != nullptr; }, 300));
    Tap(engine::KeyCode::K);
    ASSERT_TRUE(enemy.Get());
    EXPECT_TRUE(enemy->InDie());
}

}  // namespace
