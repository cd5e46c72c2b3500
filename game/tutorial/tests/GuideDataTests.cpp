// The guide record in the player profile: its JSON, the readings the defaults cover, and
// a record that cannot be read, which costs the tutorial's progress and nothing else.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/tutorial/GuideData.h"
#include "game/tutorial/GuideMgr.h"

namespace {

using jsonfields::Json;

TEST(GuideDataTest, WritesItsFieldsInOrderAndReadsThemBack) {
    GuideData d;
    d.storyStep = 1;
    d.touchUpTimes = 3;
    // The repeated 1001 is deliberate input: the list must keep duplicates and order, as a set
    // would not.
    d.finishedGuide = std::vector<int32_t>{1001, 1, 1001};
    d.lastGuide = 1002;
    // A member that no field claims is written after the known ones and survives the round trip.
    d.unknownMembers = Json{{"later", 5}};
    EXPECT_EQ(d.ToJson().dump(),
              R"({"storyStep":1,"touchUpTimes":3,"finishedGuide":[1001,1,1001],"lastGuide":1002,"later":5})");
    const GuideData back = GuideData::FromJson(d.ToJson());
    EXPECT_EQ(back.finishedGuide, d.finishedGuide);
    EXPECT_EQ(back.lastGuide, 1002);
    EXPECT_EQ(back.touchUpTimes, 3);
    EXPECT_EQ(back.unknownMembers, d.unknownMembers);
}

TEST(GuideDataTest, AMissingOrNullListReadsAsEmpty) {
    // An absent list and a null one end in the same state, an optional without a value, which is
    // written back as null and not as an empty array.
    for (const char* text : {R"({"storyStep":1})", R"({"finishedGuide":null})"}) {
        SCOPED_TRACE(text);
        const GuideData d = GuideData::FromJson(Json::parse(text));
        EXPECT_FALSE(d.finishedGuide.has_value());
        EXPECT_EQ(d.ToJson()["finishedGuide"], Json(nullptr));
    }
}

TEST(GuideDataTest, AnUnreadableRecordLeavesTheProfileAndStartsAnEmptyOne) {
    // In turn: a record that is no object, a list that is a string, a fractional id, a lastGuide
    // of the wrong type, and an id above the int32 limit of 2147483647.
    for (const char* record : {R"("text")", R"({"finishedGuide":"1001"})", R"({"finishedGuide":[1.5]})",
                               R"({"lastGuide":"x"})", R"({"finishedGuide":[99999999999]})"}) {
        SCOPED_TRACE(record);
        const std::string text = std::string(R"({"Pid":42,"Gold":7,"GuideData":)") + record + "}";
        engine::LogCapture log;
        std::string error;
        auto profile = PlayerData::FromJson(text, &error);
        ASSERT_NE(profile, nullptr) << error;
        // The members beside the bad record must still be read; only GuideData is dropped, with an
        // error in the log.
        EXPECT_EQ(profile->Pid, 42);
        EXPECT_EQ(profile->Gold, 7);
        EXPECT_FALSE(profile->GuideData.has_value());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "GuideData unreadable"));
    }
}

TEST(GuideDataTest, TheManagerCreatesTheRecordUnsavedOnFirstUse) {
    storagetest::UsePersistent();
    PlayerDataMgr::ResetForTesting();
    std::string error;
    auto profile = PlayerData::FromJson(R"({"Pid":1})", &error);
    ASSERT_NE(profile, nullptr);
    ASSERT_FALSE(profile->GuideData.has_value());
    PlayerDataMgr::SetData(profile.get());
    // Saving first clears a pending save mark, so the NeedSave check below tells whether the first
    // use of the record set one.
    PlayerDataMgr::DoSaveData();
    // This question is what creates the record; the answer itself is simply no.
    EXPECT_FALSE(GuideMgr::IsFinished(1001));
    EXPECT_TRUE(PlayerDataMgr::Data()->GuideData.has_value());
    EXPECT_FALSE(PlayerDataMgr::NeedSave());
    PlayerDataMgr::ResetForTesting();
}

}  // namespace
