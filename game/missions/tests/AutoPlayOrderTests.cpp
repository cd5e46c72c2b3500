// Two runs of one seed must repeat each other, so the sets the fight walks (the creature and
// enemy sets, the drop set, the scene-object registry) enumerate in the order members joined,
// never by address or id: members joined against their creation order come back as joined,
// a member that leaves and joins again goes to the end, and the nearest of equals is the
// first that joined.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/entities/EntitySet.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/objects/SceneObjectSet.h"

namespace {

class AutoPlayOrderTest : public CombatTest {
protected:
    std::vector<engine::Transform*> Make(int n) {
        std::vector<engine::Transform*> out;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Member" + std::to_string(i));
            go->GetTransform()->SetPosition({static_cast<float>(i % 2), 0, 5});  // 0 and 2, 1 and 3 tie
            out.push_back(go->GetTransform());
        }
        return out;
    }
};

template <class Set>
std::vector<engine::Transform*> Walk(const Set& set) {
    std::vector<engine::Transform*> seen;
    for (engine::Transform* t : set.ToArray()) seen.push_back(t);
    return seen;
}

}  // namespace

TEST_F(AutoPlayOrderTest, EntitySetsWalkInJoinOrder) {
    const std::vector<engine::Transform*> m = Make(4);
    EntitySet<engine::Transform> set;
    for (int i : {2, 0, 3, 1}) set.Add(m[i]);
    EXPECT_EQ(Walk(set), (std::vector<engine::Transform*>{m[2], m[0], m[3], m[1]}));
    std::vector<engine::Transform*> each;
    set.ForEach([&](engine::Transform* t) { each.push_back(t); });
    EXPECT_EQ(each, Walk(set));

    set.Remove(m[0]);
    set.Add(m[0]);
    EXPECT_EQ(Walk(set), (std::vector<engine::Transform*>{m[2], m[3], m[1], m[0]}));
    float d = 0;
    EXPECT_EQ(set.FindNearest({0, 0, 0}, d, nullptr), m[2]) << "of the equals m[0] and m[2], the first joined";
    EXPECT_EQ(set.Find([](engine::Transform*) { return true; }), Walk(set));
}

TEST_F(AutoPlayOrderTest, SceneObjectSetsWalkInJoinOrder) {
    const std::vector<engine::Transform*> m = Make(4);
    SceneObjectSet<engine::Transform> set;
    for (int i : {3, 1, 2, 0}) set.Add(m[i]);
    EXPECT_EQ(Walk(set), (std::vector<engine::Transform*>{m[3], m[1], m[2], m[0]}));
    std::vector<engine::Transform*> walked;
    for (engine::Transform* t : set) walked.push_back(t);
    EXPECT_EQ(walked, Walk(set));

    set.Remove(m[1]);
    set.Add(m[1]);
    EXPECT_EQ(Walk(set), (std::vector<engine::Transform*>{m[3], m[2], m[0], m[1]}));
    float d = 0;
    EXPECT_EQ(set.FindNearest({1, 0, 0}, d, nullptr), m[3]) << "of the equals m[1] and m[3], the first joined";
}
