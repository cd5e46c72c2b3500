// The start director root (done once per wave when its events are) and the director's
// name (the enemies its creation events make).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionDirector.h"
#include "game/missions/MissionStartDirectorRoot.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MissionBaseEvent.h"
#include "game/missions/waves/MonsterGroupData.h"
#include "game/missions/waves/MonsterTriggerData.h"

namespace {

// Builds small object trees by hand and checks how directors gather the events beneath them.
// UpdateData collects the events and renames the node, so it has to run before the list, the name
// or the finished state means anything. After that the start director checks its events as frames
// are stepped and raises its flag once they are finished, while a reset lowers the flag again.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    return go;
}

TEST(StartDirector, IsDoneOnceEveryEventIsAndAgainAfterAReset) {
    CombatTestKit kit(1);
    engine::GameObject* root = engine::GameObject::Create("Director");
    // Kept inactive until the events are gathered: a director with an empty list counts as done in
    // its first tick, as the last part of this test shows.
    root->SetActive(false);
    auto* director = root->AddComponent<MissionStartDirectorRoot>();
    auto* first = Child("First", root)->AddComponent<MissionBaseEvent>();
    auto* second = Child("Second", root)->AddComponent<MissionBaseEvent>();
    director->UpdateData();
    EXPECT_EQ(root->Name(), "关卡开始流程");
    ASSERT_EQ(director->EventList.size(), 2u);
    root->SetActive(true);
    kit.Step(1);
    EXPECT_FALSE(director->bSendEvent);
    // Finishing an event changes nothing by itself. The director notices it in a tick, so a step
    // follows each change.
    first->IsFinish = true;
    kit.Step(1);
    EXPECT_FALSE(director->bSendEvent) << "the second is not finished";
    second->IsFinish = true;
    kit.Step(1);
    EXPECT_TRUE(director->bSendEvent);
    // The reset clears the flag but leaves the events finished. That is why the single step
    // further down raises it again without touching them.
    director->DoReset();
    EXPECT_FALSE(director->bSendEvent);

    // A wave root over it re-arms it when the wave is switched to.
    engine::GameObject* waveNode = engine::GameObject::Create("Wave1");
    root->GetTransform()->SetParent(waveNode->GetTransform(), false);
    auto* wave = waveNode->AddComponent<MissionWaveRoot>();
    // The wave root has to find the director beneath it first; its reset is passed on through that
    // reference.
    wave->UpdateData();
    ASSERT_EQ(wave->StartDirectorRoot, director);
    kit.Step(1);
    ASSERT_TRUE(director->bSendEvent);
    wave->DoReset();
    EXPECT_FALSE(director->bSendEvent);

    // Without events: done in its first tick.
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    auto* bare = empty->AddComponent<MissionStartDirectorRoot>();
    bare->UpdateData();
    kit.Step(1);
    EXPECT_TRUE(bare->bSendEvent);
}

// The number in the name is the sum over the events of slots times the monster's calcWaveCount: 3
// x 1 + 2 x 2 = 7.
TEST(Director, IsNamedAfterTheEnemiesItsCreationEventsMake) {
    CombatTestKit kit(1, {{"battle/monster/monster", "id\tsz_name\tcalcWaveCount\r\n501\tA\t1\r\n502\tB\t2\r\n"}});
    engine::GameObject* root = engine::GameObject::Create("Director");
    root->SetActive(false);
    auto* director = root->AddComponent<MissionDirector>();
    // Two creation events over groups of 3 and 2 slots, kinds counted 1 and 2: 3 + 4.
    const auto creation = [&](const std::string& name, int slots, int32_t monsterId) {
        // The group is a node of its own beside the event, and its trigger list is filled by hand,
        // so the slot count does not rest on a search through the children.
        auto* group = Child(name + "Group", root)->AddComponent<MonsterGroupData>();
        for (int i = 0; i < slots; ++i)
            group->Triggers.emplace_back(
                Child("Slot" + std::to_string(i), group->GetGameObject())->AddComponent<MonsterTriggerData>());
        auto* event = Child(name, root)->AddComponent<MissionCreateMonsterEvent>();
        event->MonsterGroupData = group;
        event->MonsterId = monsterId;
    };
    creation("Create1", 3, 501);
    creation("Create2", 2, 502);
    // It has a monster but no group. It still belongs to the event list, which makes 3 entries,
    // and adds 0 to the sum.
    Child("NoGroup", root)->AddComponent<MissionCreateMonsterEvent>()->MonsterId = 501;  // counts nothing
    // The root is never activated and no frame is stepped, so the gathering and the counting
    // happen entirely in this call.
    director->UpdateData();
    EXPECT_EQ(director->EventList.size(), 3u);
    EXPECT_EQ(root->Name(), "Director_导演_[7只怪]");
    engine::Object::DestroyNow(root);
}

}  // namespace
