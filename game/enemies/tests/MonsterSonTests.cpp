// Father and son units: sons made with every spawn of the father at slots 201 + index,
// their spawn values, the links cut at a death in either direction, and a son that
// arrives too late.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/boot/GameScene.h"
#include "game/enemies/tests/MonsterFixture.h"

namespace {

using Fixture = MonsterFixture;

// The father of the row, its sons arrived (they come on later frames).
MonsterBase* FatherWithSons(MonsterFixture& f, CombatTestKit& kit, int32_t row, size_t sons) {
    MonsterBase* father = f.MakeUnit(row);
    // The wait ends at the wanted number of sons, after 60 frames, or at once when no father was
    // made. It can therefore hand back a father with fewer sons than asked for, so a test that
    // depends on the exact number has to check the list's size itself.
    for (int i = 0; i < 60 && father && father->SonMonster.size() < sons; ++i) kit.Step();
    return father;
}

}  // namespace

TEST_F(Fixture, SonsTakeTheSlotsOfTheirIndexesAndAMissingRowLeavesItsSlotEmpty) {
    // The capture opens before the father is made, because the errors checked below are logged
    // while its sons are being made.
    engine::LogCapture log;
    MonsterBase* father = FatherWithSons(*this, kit, 104, 2);
    ASSERT_TRUE(father);
    // The father's three spawn indexes give two sons: the middle one names row 0, which does not
    // exist. The list closes the gap but the slots do not, so the son of index 2 sits at
    // SonMonster[1] and still takes slot 201 + 2 = 203.
    ASSERT_EQ(father->SonMonster.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "怪物配置错误，子怪物ID不存在：0 father:Father"));
    MonsterBase* first = father->SonMonster[0].Get();
    MonsterBase* third = father->SonMonster[1].Get();
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->Deploy()->id, 105);
    EXPECT_EQ(third->Deploy()->id, 106);
    EXPECT_EQ(first->SlotId, CommonSlot::SonMonster1);
    EXPECT_EQ(third->SlotId, CommonSlot::SonMonster3);
    EXPECT_EQ(first->FatherMonster.Get(), father);
    // Slot 201 is the model's turret slot; 203 is missing: the father's own transform.
    EXPECT_EQ(first->GetTransform()->Parent(), father->GetCommSlotObj(CommonSlot::SonMonster1));
    EXPECT_EQ(first->GetTransform()->LocalPosition(), engine::Vector3::Zero);
    EXPECT_EQ(third->GetTransform()->Parent(), father->GetTransform());
    // The index in the message is the spawn index counted from 0, so the third son is reported as
    // 2.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "怪物模型上未配置对应的子怪物挂点,idx:2need:"));
    for (MonsterBase* son : {first, third}) {
        EXPECT_EQ(son->TeamType, ::TeamType::Monster);
        EXPECT_EQ(son->Level(), father->Level());
        EXPECT_EQ(son->Intensity(), MonsterIntensity::Normal);
        // The father is recorded as the creator by its unique id and creature type, next to the
        // FatherMonster link. That link is cut at a death.
        EXPECT_EQ(son->CreatorUid(), father->UniqueId);
        EXPECT_EQ(son->CreatorType(), static_cast<uint32_t>(::CreatureType::Monster));
    }
    // Son and father do not collide with each other.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(first->AllColliders()[0], father->AllColliders()[0]));
}

TEST_F(Fixture, SlotIdsStopAtSixAndTheRestShareTheFirst) {
    MonsterBase* unit = MakeUnit(107);
    ASSERT_TRUE(unit);
    engine::LogCapture log;
    // Both ends of the range 0 to 5 and one value past each. Index 5 gives the sixth slot, 201 + 5
    // = 206, while 6 and -1 are logged and fall back to the first slot.
    const std::pair<int32_t, CommonSlot> cases[] = {{0, CommonSlot::SonMonster1},
                                                    {5, CommonSlot::SonMonster6},
                                                    {6, CommonSlot::SonMonster1},
                                                    {-1, CommonSlot::SonMonster1}};
    for (const auto& [idx, slot] : cases) EXPECT_EQ(unit->GetCommonSlotById(idx), slot) << idx;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "找不到对应的SonMonster挂点，目前只支持6个子怪,idx:6"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "找不到对应的SonMonster挂点，目前只支持6个子怪,idx:-1"));
}

TEST_F(Fixture, ADyingFatherReleasesEverySonUnderTheSceneRootWhereItHung) {
    MonsterBase* father = FatherWithSons(*this, kit, 117, 3);
    ASSERT_TRUE(father);
    ASSERT_EQ(father->SonMonster.size(), 3u);
    // Moving the father first sets the sons' world positions apart from their local ones, so the
    // comparison below can tell whether the release kept the world position or merely the local
    // one.
    father->GetTransform()->SetPosition({4, 0, 2});
    // The sons and their places are copied before the kill, because the death empties the father's
    // own list.
    std::vector<engine::Ref<MonsterBase>> sons = father->SonMonster;
    std::vector<engine::Vector3> at;
    for (auto& s : sons) at.push_back(s->GetTransform()->Position());
    Kill(father);
    EXPECT_TRUE(father->SonMonster.empty());
    for (size_t i = 0; i < sons.size(); ++i) {
        MonsterBase* son = sons[i].Get();
        ASSERT_TRUE(son);
        EXPECT_FALSE(son->FatherMonster);
        EXPECT_EQ(son->GetTransform()->Parent(), GameScene::Root());
        EXPECT_EQ(son->GetTransform()->Position(), at[i]);
        EXPECT_FALSE(son->InDie()) << "sons live on";
    }
}

TEST_F(Fixture, ADyingSonLeavesTheListButHangsOnUntilItIsRemoved) {
    MonsterBase* father = FatherWithSons(*this, kit, 104, 2);
    ASSERT_TRUE(father);
    MonsterBase* son = father->SonMonster[0].Get();
    // The parent is noted before the death, to compare with afterwards: the links in both
    // directions go at once, but the transform stays where it hung.
    engine::Transform* slot = son->GetTransform()->Parent();
    Kill(son);
    ASSERT_EQ(father->SonMonster.size(), 1u);
    EXPECT_NE(father->SonMonster[0].Get(), son);
    EXPECT_FALSE(son->FatherMonster);
    EXPECT_EQ(son->GetTransform()->Parent(), slot);
}

TEST_F(Fixture, ABossAnswersForItsSonsWhenAsked) {
    MonsterBase* father = FatherWithSons(*this, kit, 104, 2);
    ASSERT_TRUE(father);
    // The father becomes a boss after its sons were made, and they stay Normal themselves. With
    // true the question goes on to the father and finds Boss; with false the son answers from its
    // own intensity.
    father->SetIntensity(MonsterIntensity::Boss);
    MonsterBase* son = father->SonMonster[0].Get();
    EXPECT_TRUE(son->IsIntensity(MonsterIntensity::Boss, true));
    EXPECT_FALSE(son->IsIntensity(MonsterIntensity::Boss, false));
    EXPECT_TRUE(son->IsIntensity(MonsterIntensity::Normal, false));
    EXPECT_TRUE(father->IsIntensity(MonsterIntensity::Boss, true)) << "no father: its own";
}

TEST_F(Fixture, ASonArrivingAfterItsFatherDiedGoesBackAndAParkedFatherGetsFreshSons) {
    Answer answer;
    Spawn(104, answer);
    // The father arrives; its sons are loading. It dies before they come.
    for (int i = 0; i < 60 && answer.calls == 0; ++i) kit.Step();
    MonsterBase* father = answer.unit.Get();
    ASSERT_TRUE(father);
    // The list has to be empty here, or the sons came before the death and the late arrival would
    // not be tested.
    ASSERT_TRUE(father->SonMonster.empty());
    Kill(father);
    // Row 106 showing up in the pool means that its son has arrived and been turned away. The
    // three frames after it leave time for the other son and for a wrong attachment to show.
    for (int i = 0; i < 60 && !MonsterFactory::CachePool().contains(106); ++i) kit.Step();
    kit.Step(3);
    EXPECT_TRUE(father->SonMonster.empty());
    ASSERT_TRUE(MonsterFactory::CachePool().contains(105));
    EXPECT_EQ(MonsterFactory::CachePool().at(105)->Queue.size(), 1u) << "the late sons went back";
    EXPECT_EQ(MonsterFactory::CachePool().at(106)->Queue.size(), 1u);

    // Parked and reused: sons again, the parked one reused inside the spawn.
    MonsterFactory::DestroyMonster(father);
    Answer again;
    // No frame is stepped between this spawn and the checks. Father and sons are all parked by
    // now, so the whole family has to be put together inside the call.
    Spawn(104, again);
    ASSERT_EQ(again.unit.Get(), father);
    EXPECT_EQ(father->SonMonster.size(), 2u) << "the parked sons came inside the spawn";
}
