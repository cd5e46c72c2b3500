// Scene objects: the registry that follows the enabled state, the saved states by unique
// id (written only on a change, restored once at start), the registry's queries and the
// clean start after a scene leave.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/objects/SceneObjectBase.h"
#include "game/missions/objects/SceneObjectChunkStreamer.h"

using engine::GameObject;
using engine::Vector3;

// A scene object that counts how its state was applied.
class ProbeSceneObject : public SceneObjectBase {
    ENGINE_COMPONENT(ProbeSceneObject, SceneObjectBase)
public:
    // Records the call and does nothing else. The state is read from _curState, so the caller must
    // have set it beforehand; the argument carries just the flag.
    void LogicSetCurrState(bool fromInsert) override {
        HOTFIX_INLINE(ProbeSceneObject, LogicSetCurrState, fromInsert);
        applied.push_back({_curState, fromInsert});
    }
    struct Applied {
        int32_t state;
        bool fromInsert;
    };
    std::vector<Applied> applied;
};
ENGINE_REGISTER_COMPONENT(ProbeSceneObject) {}

namespace {

// The registry and the saved states are static and would leak from one test into the next, so they
// are cleared on both sides. The destructor clears them before the base class takes its kit down.
class SceneObjectTest : public CombatTest {
protected:
    SceneObjectTest() { SceneObjectBase::ClearStatic(); }
    ~SceneObjectTest() override { SceneObjectBase::ClearStatic(); }

    // The object is active when the component is added, so it joins the registry in order of
    // creation. Its id and type are set just afterwards, which is early enough because the saved
    // state is looked up on the first step.
    ProbeSceneObject* Make(int32_t id, const Vector3& at = {}, EObjectType type = EObjectType::None) {
        GameObject* go = GameObject::Create("Object" + std::to_string(id));
        go->GetTransform()->SetPosition(at);
        auto* o = go->AddComponent<ProbeSceneObject>();
        o->UniqueId = id;
        o->ObjectType = type;
        return o;
    }
};

TEST_F(SceneObjectTest, ANewStateIsSavedOnceAndTheSameValueWritesNothing) {
    ProbeSceneObject* o = Make(5, {}, EObjectType::PhysicsBreak);
    // The change from the initial state to 2 creates the record, which takes its id and type from
    // the object's own fields.
    o->SetCurState(2);
    SceneObjectStatusData* data = SceneObjectChunkStreamer::GetDataById(5);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ObjectId, 5);
    EXPECT_EQ(data->ObjectType, EObjectType::PhysicsBreak);
    EXPECT_EQ(data->CurStateId, 2);

    data->CurStateId = 9;  // a write would put 2 back
    o->SetCurState(2);
    EXPECT_EQ(SceneObjectChunkStreamer::GetDataById(5)->CurStateId, 9);
    EXPECT_EQ(o->CurState(), 2);
    EXPECT_TRUE(o->applied.empty()) << "setting a state does not apply it";
    // Asking for an id that was not saved gives null and not an empty record.
    EXPECT_EQ(SceneObjectChunkStreamer::GetDataById(6), nullptr);
}

TEST_F(SceneObjectTest, TwoObjectsOnOneIdShareTheRecordAndTheFirstEnabledIsFound) {
    ProbeSceneObject* a = Make(7, {}, EObjectType::None);
    ProbeSceneObject* b = Make(7, {}, EObjectType::PhysicsBreak);
    a->SetCurState(1);
    b->SetCurState(3);
    // The records are keyed by id alone. The second save overwrites state 1 with 3 and the type
    // with PhysicsBreak, and no second entry appears.
    ASSERT_EQ(SceneObjectChunkStreamer::CurrChunkObjectStatus.size(), 1u);
    EXPECT_EQ(SceneObjectChunkStreamer::GetDataById(7)->CurStateId, 3);
    EXPECT_EQ(SceneObjectChunkStreamer::GetDataById(7)->ObjectType, EObjectType::PhysicsBreak) << "the last saved";

    EXPECT_EQ(SceneObjectBase::GetSceneObject(7, EObjectType::PhysicsBreak), a) << "the type takes no part";
    // Disabling takes the object out of the registry at once, with no step needed, so the lookup
    // moves on to b.
    a->SetEnabled(false);
    EXPECT_FALSE(SceneObjectBase::EntitySet.Contains(a));
    EXPECT_EQ(SceneObjectBase::GetSceneObject(7, EObjectType::None), b);
    a->SetEnabled(true);
    EXPECT_EQ(SceneObjectBase::GetSceneObject(7, EObjectType::None), b) << "re-enabled objects join at the end";
    // The order is b, a by now. Destroying b takes it out of the registry too, and a becomes the
    // first match again.
    engine::Object::DestroyNow(b->GetGameObject());
    EXPECT_EQ(SceneObjectBase::GetSceneObject(7, EObjectType::None), a);
    EXPECT_EQ(SceneObjectBase::GetSceneObject(8, EObjectType::None), nullptr);
}

TEST_F(SceneObjectTest, AStartingObjectTakesItsSavedStateOnceAndKeepsItAcrossRecreation) {
    // The state is saved before any object with that id exists, as it is when a scene is built
    // again.
    SceneObjectChunkStreamer::SaveData(EObjectType::PhysicsBreak, 11, 4);
    ProbeSceneObject* o = Make(11);
    ProbeSceneObject* fresh = Make(12);
    kit.Step(1);
    ASSERT_EQ(o->applied.size(), 1u);
    EXPECT_EQ(o->applied[0].state, 4);
    EXPECT_TRUE(o->applied[0].fromInsert);
    EXPECT_EQ(o->CurState(), 4);
    EXPECT_TRUE(fresh->applied.empty()) << "no record: the authored state stays";

    // The record now says 6, but switching the object off and on is not a new start, so it stays
    // at 4 with one application.
    SceneObjectChunkStreamer::SaveData(EObjectType::PhysicsBreak, 11, 6);
    o->GetGameObject()->SetActive(false);
    o->GetGameObject()->SetActive(true);
    kit.Step(2);
    EXPECT_EQ(o->applied.size(), 1u) << "restored at most once per start";
    EXPECT_EQ(o->CurState(), 4);

    engine::Object::DestroyNow(o->GetGameObject());
    // A new object on the same id has its own start and reads the record as it stands now, 6.
    ProbeSceneObject* again = Make(11);
    kit.Step(1);
    ASSERT_EQ(again->applied.size(), 1u);
    EXPECT_EQ(again->CurState(), 6) << "the table outlives the object";
}

TEST_F(SceneObjectTest, QueriesWalkInInsertionOrderAndFindReusesItsList) {
    float distSq = 0;
    EXPECT_EQ(SceneObjectBase::EntitySet.FindNearest({}, distSq, nullptr), nullptr);
    // The distance is written even when nothing is found. It then holds the search limit, 10,000
    // squared.
    EXPECT_EQ(distSq, 1e8f);

    ProbeSceneObject* a = Make(1, {3, 0, 0});
    ProbeSceneObject* b = Make(2, {0, 0, 3});
    ProbeSceneObject* c = Make(3, {1, 0, 0});
    Make(4, {20000, 0, 0});
    EXPECT_EQ(SceneObjectBase::EntitySet.FindNearest({}, distSq, nullptr), c);
    EXPECT_FLOAT_EQ(distSq, 1);
    auto notC = [c](SceneObjectBase* o) { return o != c; };
    // Both a and b lie 3 units away, so each has a squared distance of 9. The tie goes to a, which
    // joined first.
    EXPECT_EQ(SceneObjectBase::EntitySet.FindNearest({}, distSq, notC), a) << "the first of equals";
    EXPECT_FLOAT_EQ(distSq, 9);
    // Object 4 passes the filter, but its squared distance of 4e8 is above the limit of 1e8.
    EXPECT_EQ(SceneObjectBase::EntitySet.FindNearest({}, distSq, [](SceneObjectBase* o) { return o->UniqueId == 4; }),
              nullptr)
        << "10,000 units or more away is never found";
    EXPECT_EQ(distSq, 1e8f);

    const std::vector<SceneObjectBase*>& first = SceneObjectBase::EntitySet.Find(notC);
    // The fourth object was not kept in a variable, so it is taken by its place in the registry.
    // Find has no distance limit and lists it.
    EXPECT_EQ(first, (std::vector<SceneObjectBase*>{a, b, SceneObjectBase::EntitySet.ToArray()[3]}));
    // Find returns a reference to one shared list, and this second call refills it. The name first
    // now shows b alone, so a caller that needs a result for longer must copy it.
    const std::vector<SceneObjectBase*>& second = SceneObjectBase::EntitySet.Find(
        [](SceneObjectBase* o) { return o->UniqueId == 2; });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, (std::vector<SceneObjectBase*>{b}));

    std::vector<int32_t> walked;
    // Returning true ends the walk. It stops after object 3, and object 4 is not visited.
    SceneObjectBase::EntitySet.Traverse([&](SceneObjectBase* o) {
        walked.push_back(o->UniqueId);
        return o->UniqueId == 3;
    });
    EXPECT_EQ(walked, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(SceneObjectTest, ASceneLeaveEmptiesBothAndTheNextSceneStartsAuthored) {
    ProbeSceneObject* o = Make(21);
    o->SetCurState(5);
    // One call empties the registry and the saved states, although o itself is still alive and
    // enabled.
    SceneObjectBase::ClearStatic();
    EXPECT_EQ(SceneObjectBase::EntitySet.Count(), 0);
    EXPECT_EQ(SceneObjectChunkStreamer::GetDataById(21), nullptr);
    // The object is destroyed after the registry has already dropped it, so its removal meets an
    // entry that is gone.
    engine::Object::DestroyNow(o->GetGameObject());

    ProbeSceneObject* next = Make(21);
    kit.Step(1);
    EXPECT_TRUE(next->applied.empty());
    // With no record left for id 21 nothing is applied, and the state is the initial 0 and not the
    // 5 saved earlier.
    EXPECT_EQ(next->CurState(), 0);
    EXPECT_EQ(SceneObjectBase::GetSceneObject(21, EObjectType::None), next);
}

}  // namespace
