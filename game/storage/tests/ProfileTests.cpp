// The player profile: creation, the currency, cup, experience and flag operations, the
// once-a-second save on the game clock, loading, a corrupt record, and members that
// round-trip unchanged, and the writer the save makes its text with.

#include <cstdint>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "game/storage/JsonFields.h"
#include "game/storage/tests/ProfileFixture.h"

namespace {

// Adds no SetUp of its own, so a test starts without a profile until it calls Create,
// LoadPlayerData or SetData.
class ProfileTest : public storagetest::ProfileFixture {
protected:
    // Makes a profile with known balances. They are set on the data directly, not through the Add
    // calls, and the recordings are cleared last, so neither creation nor setup shows in what a
    // test compares. The profile is still waiting for its first save afterwards.
    void Create(int64_t gold) {
        PlayerDataMgr::CreatePlayerData(7001, "device-abc");
        PlayerDataMgr::Data()->Gold = gold;
        PlayerDataMgr::Data()->Money = 10;
        PlayerDataMgr::Data()->Cup = 3;
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
        storagetest::SentEvents().clear();
    }
};

TEST_F(ProfileTest, CreationSetsTheDefaultsAndNeverLogsTheName) {
    // Both values are read during creation, so they are set before it: the version text "305"
    // becomes the number RegVersion 305, and the file number 4 becomes the profile's own.
    engine::Platform::StandIns().info.facts.appVersion = "305";
    SystemDataMgr::Data()->LatestFileNo = 4;
    engine::LogCapture log;
    PlayerDataMgr::CreatePlayerData(7001, "secret-device-name");
    const PlayerData* d = PlayerDataMgr::Data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Pid, 7001);
    EXPECT_EQ(d->Name, "secret-device-name");
    EXPECT_EQ(d->RegVersion, 305);
    EXPECT_EQ(d->Gold, 1000);  // the default-data table
    EXPECT_EQ(d->Money, 0);
    EXPECT_EQ(d->RoleId, 1);
    EXPECT_EQ(d->FaceId, 1);
    EXPECT_EQ(d->FileNo, 4);
    EXPECT_TRUE(d->MissionDatas.Empty());
    EXPECT_FALSE(d->LifeOnceFlag);
    // The nick is the word Player and exactly five digits. The two lines after it rule out both
    // ends of that range, 00000 and 99999.
    EXPECT_TRUE(std::regex_match(d->Nick, std::regex("Player[0-9]{5}"))) << d->Nick;
    EXPECT_NE(d->Nick, "Player00000");
    EXPECT_NE(d->Nick, "Player99999");
    // The new profile takes number 4, the counter moves on to 5 for the next one, and the number
    // to continue with points back at 4.
    EXPECT_EQ(SystemDataMgr::Data()->LatestFileNo, 5);
    EXPECT_EQ(SystemDataMgr::Data()->ContiuneFileNo, 4);
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"RegEvent"});
    EXPECT_TRUE(log.Contains("CreatePlayerData pid=7001 guest=false"));
    // Searches for a part of the name, so a message that quotes only a piece of it fails as well.
    for (const engine::LogMessage& m : log.Messages()) EXPECT_EQ(m.text.find("secret"), std::string::npos) << m.text;
    engine::Platform::StandIns().info.facts.appVersion = "1.0.0";
}

// Runs a call on a fresh profile of 100 gold, 10 diamonds and 3 cups, and checks the balances, the
// events in the order sent and the play events. A refused call must leave no trace except its log
// message.
TEST_F(ProfileTest, AddAndRefuseCases) {
    // The balances are those expected after the call, so a refused case repeats the starting ones.
    struct Case {
        const char* what;
        std::function<bool()> run;
        bool ok;
        int64_t gold, money;
        int32_t cup;
        std::vector<std::string> events;
        std::vector<std::string> playEvents;
    };
    // The bound is zero itself: -101 on 100 gold is refused, -100 is accepted and leaves 0. Adding
    // 0 gold succeeds and is logged, but sends no OnChangeGold since the balance stayed the same.
    // Cups send none of the watched events and leave only a play event.
    const std::vector<Case> cases{
        {"gold below 0", [] { return PlayerDataMgr::AddGold(-101, "buy"); }, false, 100, 10, 3, {}, {}},
        {"gold to exactly 0",
         [] { return PlayerDataMgr::AddGold(-100, "buy"); },
         true,
         0,
         10,
         3,
         {"OnChangeGold", "ItemCountChanged"},
         {"log_gold"}},
        {"gold 0",
         [] { return PlayerDataMgr::AddGold(0, "none"); },
         true,
         100,
         10,
         3,
         {"ItemCountChanged"},
         {"log_gold"}},
        {"gold up",
         [] { return PlayerDataMgr::AddGold(5, "win"); },
         true,
         105,
         10,
         3,
         {"OnChangeGold", "ItemCountChanged"},
         {"log_gold"}},
        {"diamonds below 0", [] { return PlayerDataMgr::AddMoney(-11, "buy"); }, false, 100, 10, 3, {}, {}},
        {"diamonds down",
         [] { return PlayerDataMgr::AddMoney(-4, "buy"); },
         true,
         100,
         6,
         3,
         {"OnChangeMoney", "ItemCountChanged"},
         {"log_money"}},
        {"cups below 0", [] { return PlayerDataMgr::AddCup(-4, "lost"); }, false, 100, 10, 3, {}, {}},
        {"cups down", [] { return PlayerDataMgr::AddCup(-3, "lost"); }, true, 100, 10, 0, {}, {"log_cup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Create(100);
        // Opened after Create, so the refusal text can only come from the call under test.
        engine::LogCapture log;
        EXPECT_EQ(c.run(), c.ok);
        EXPECT_EQ(PlayerDataMgr::Gold(), c.gold);
        EXPECT_EQ(PlayerDataMgr::Money(), c.money);
        EXPECT_EQ(PlayerDataMgr::Cup(), c.cup);
        EXPECT_EQ(EventNames(), c.events);
        std::vector<std::string> play;
        for (const LogMgr::Event& e : LogMgr::Events) play.push_back(e.name);
        EXPECT_EQ(play, c.playEvents);
        if (!c.ok) EXPECT_TRUE(log.Contains("不足"));
    }
}

TEST_F(ProfileTest, AddGoldReportsTheItemChangeAndFiresTheTrigger) {
    Create(100);
    // An amount of 0 is the telling case: the balance does not change, yet the item report, the
    // trigger and the play event are still sent.
    ASSERT_TRUE(PlayerDataMgr::AddGold(0, "none"));
    ASSERT_EQ(SDKUtils::Calls.size(), 1u);
    const SDKUtils::Call& track = SDKUtils::Calls[0];
    EXPECT_EQ(track.prefix, "TrackItemChange");
    ASSERT_EQ(track.args.size(), 7u);
    EXPECT_EQ(std::any_cast<std::string>(track.args[0]), "1");
    // An amount of 0 is reported as a removal, not as a gain.
    EXPECT_EQ(std::any_cast<std::string>(track.args[2]), "del");
    // The amounts travel as int64_t inside std::any, and a cast to another integer type would
    // throw. With a change of 0 both balance arguments are 100.
    EXPECT_EQ(std::any_cast<int64_t>(track.args[3]), 0);
    EXPECT_EQ(std::any_cast<int64_t>(track.args[4]), 100);
    EXPECT_EQ(std::any_cast<int64_t>(track.args[5]), 100);
    EXPECT_EQ(std::any_cast<std::string>(track.args[6]), "none");
    EXPECT_EQ(storagetest::Gold().calls, 1);
    // The trigger is handed the change, 0, and not the balance, which is 100.
    EXPECT_EQ(storagetest::Gold().last, 0);
    // ItemCountChanged is the first event because OnChangeGold was not sent. It carries the item
    // id as an int32_t, where the SDK report above has it as the text "1".
    EXPECT_EQ(std::any_cast<int32_t>(storagetest::SentEvents().at(0).second), 1);
    EXPECT_EQ(LogMgr::Events[0].pairs, (std::vector<std::string>{"value", "0", "left", "100", "reason", "none"}));

    PlayerDataMgr::AddExp(-5);  // no lower bound
    EXPECT_EQ(PlayerDataMgr::Exp(), -5);
    EXPECT_EQ(LogMgr::Events.back().name, "log_add_exp");
}

// Six setter calls but three events: a setter that finds its value already in place stays silent.
// The face starts at 1 from creation, so setting 1 is such a call.
TEST_F(ProfileTest, OnceLifeFlagsAndTheSettersThatSendEvents) {
    Create(100);
    using F = PlayerDataMgr::EOnceLifeFlag;
    EXPECT_FALSE(PlayerDataMgr::GetOnceLifeFlag(F::GoldenBoxOpen));
    PlayerDataMgr::SetOnceLifeFlag(F::GoldenBoxOpen);
    PlayerDataMgr::SetOnceLifeFlag(F::GoldenBoxOpen);
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(F::GoldenBoxOpen));
    EXPECT_FALSE(PlayerDataMgr::GetOnceLifeFlag(F::InstantDeath));
    PlayerDataMgr::SetNick("Bob");
    PlayerDataMgr::SetNick("Bob");
    PlayerDataMgr::SetFaceId(1);  // unchanged
    PlayerDataMgr::SetFaceId(3);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"OnOnceLifeFlagChange", "OnChangeNick", "OnChangeFace"}));
    // The event carries the flag as the enum value itself, so the cast names that type and not an
    // integer.
    EXPECT_EQ(std::any_cast<F>(storagetest::SentEvents()[0].second), F::GoldenBoxOpen);
}

TEST_F(ProfileTest, SavedAtMostOncePerSecondOfGameTime) {
    Create(100);
    PlayerDataMgr::AddGold(1, "a");
    // Frames are 0.1 s long, so this stops at about 0.9 s, still inside the first second. The 0.3
    // s that follow carry the clock past it and the record appears.
    StepSeconds(0.85);
    EXPECT_FALSE(LocalStorage::Contains(PlayerDataMgr::Key));
    StepSeconds(0.3);
    ASSERT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));

    // Two changes within one second: one write; then no change, no write.
    LocalStorage::Remove(PlayerDataMgr::Key);
    PlayerDataMgr::AddGold(1, "b");
    PlayerDataMgr::AddGold(1, "c");
    StepSeconds(1.1);
    ASSERT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));
    // With the record removed, finding it again proves a new write. The 2.5 s cover more than two
    // save intervals, and with no change pending nothing may bring it back.
    LocalStorage::Remove(PlayerDataMgr::Key);
    StepSeconds(2.5);
    EXPECT_FALSE(LocalStorage::Contains(PlayerDataMgr::Key));

    // Paused at time scale 0: written only once time runs again.
    PlayerDataMgr::AddGold(1, "d");
    engine::Time::SetTimeScale(0);
    // Counts frames because StepSeconds waits for the game clock, which does not move at scale 0.
    // A hundred frames of 0.1 would be ten seconds of running time, well past the save interval.
    for (int i = 0; i < 100; ++i) {
        engine.Step();
        PlayerDataMgr::Update();
    }
    EXPECT_FALSE(LocalStorage::Contains(PlayerDataMgr::Key));
    engine::Time::SetTimeScale(1);
    StepSeconds(1.1);
    ASSERT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));

    // What was stored reads back.
    PlayerDataMgr::ResetForTesting();
    PlayerDataMgr::LoadPlayerData();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    // The starting 100 and the four single gold pieces added as a, b, c and d.
    EXPECT_EQ(PlayerDataMgr::Gold(), 104);
    EXPECT_GT(PlayerDataMgr::Data()->LastSaveTime, 0);
}

// Tries four ways to be unreadable: text that is no JSON, a word where Gold needs a number, an
// array in place of the object, and a mission key that is not a number. In these cases the load
// gives no profile, keeps the raw text under the error key and leaves the record alone.
TEST_F(ProfileTest, ACorruptRecordLeavesAnErrorCopyAndNoProfile) {
    for (const std::string& text : {std::string("not json at all \"device-abc\""), std::string("{\"Gold\":\"lots\"}"),
                                    std::string("[1,2]"), std::string("{\"MissionDatas\":{\"x\":{}}}")}) {
        SCOPED_TRACE(text);
        // Forgets the outcome of the round before, so a null profile is the result of this load.
        PlayerDataMgr::ResetForTesting();
        ASSERT_TRUE(LocalStorage::Write(PlayerDataMgr::Key, text));
        engine::LogCapture log;
        PlayerDataMgr::LoadPlayerData();
        EXPECT_EQ(PlayerDataMgr::Data(), nullptr);
        // The copy is compared with the text of this round, so one left from an earlier round
        // would not pass.
        EXPECT_EQ(LocalStorage::Read<std::string>("Err_DATA_PLAYER_01"), text);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "不兼容的数据，只能清档！"));
        EXPECT_FALSE(log.Contains("device-abc"));                              // the text holds the login name
        EXPECT_EQ(LocalStorage::Read<std::string>(PlayerDataMgr::Key), text);  // kept as it was
    }
    // No record or an empty one: no profile, no copy.
    PlayerDataMgr::ResetForTesting();
    // Also removes the error copy the loop left behind; otherwise the last check below would find
    // it.
    LocalStorage::Clear();
    PlayerDataMgr::LoadPlayerData();
    EXPECT_EQ(PlayerDataMgr::Data(), nullptr);
    EXPECT_FALSE(LocalStorage::Contains("Err_DATA_PLAYER_01"));
}

TEST_F(ProfileTest, UnknownMembersAndFieldsSurviveASaveUnchanged) {
    // Mission 7 stands before 3 to show that the stored order is kept and not sorted. Later, x and
    // FutureMember are not known to the profile code, one inside a mission, one inside a record
    // and one at the top level.
    const std::string stored =
        R"({"Name":"n","Pid":9,"Gold":5,"GuideData":{"UnlockHeros":[1,3],"x":{"y":null}},)"
        R"("MissionDatas":{"7":{"BattleCount":2,"Later":1},"3":{"EnterCount":1}},"LifeOnceFlag":{"2":true},)"
        R"("FutureMember":[1,"two"],"FeedbackData":{"feedbackDailyCount":3,"lastFeedbackTime":77}})";
    ASSERT_TRUE(LocalStorage::Write(PlayerDataMgr::Key, stored));
    PlayerDataMgr::LoadPlayerData();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Data()->MissionDatas.KeyAt(0), 7);  // the stored order
    // The stored key "2" is the number of this flag.
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::GoldenBoxOpen));
    PlayerDataMgr::AddGold(1, "x");
    PlayerDataMgr::DoSaveData();
    const jsonfields::Json j = jsonfields::Json::parse(LocalStorage::Read<std::string>(PlayerDataMgr::Key));
    // A record's fields this game does not know are kept beside the ones it reads.
    EXPECT_EQ(j["GuideData"]["UnlockHeros"], jsonfields::Json::parse("[1,3]"));
    EXPECT_EQ(j["GuideData"]["x"], jsonfields::Json::parse(R"({"y":null})"));
    EXPECT_EQ(j["FutureMember"], jsonfields::Json::parse(R"([1,"two"])"));
    // Gold went from 5 to 6, so the text was written anew from the profile and the unknown parts
    // were carried along, not merely left in an untouched record.
    EXPECT_EQ(j["Gold"], 6);
    EXPECT_EQ(j["FeedbackData"]["lastFeedbackTime"], 77);
    EXPECT_EQ(j["MissionDatas"].begin().key(), "7");
    EXPECT_EQ(j["MissionDatas"]["7"]["BattleCount"], 2);
    // ShopData was not in the stored text; a record the profile lacks is written as null and not
    // left out.
    EXPECT_TRUE(j["ShopData"].is_null());
    // The members in their order, the unknown one after them.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // Positions count from 0: the known members fill 0 to 29, from Name to ShootBoxData, and a
    // kept unknown one comes after them even though it was stored before FeedbackData.
    EXPECT_EQ(keys.front(), "Name");
    EXPECT_EQ(keys[13], "LifeOnceFlag");
    EXPECT_EQ(keys[29], "ShootBoxData");
    EXPECT_EQ(keys.back(), "FutureMember");
}

// A profile with every record the save builds member by member is written back as it was
// stored, byte for byte: the members, their order and their kinds are the file's format.
TEST_F(ProfileTest, AFullProfileIsWrittenBackByteForByte) {
    // The text mixes the forms that are easily lost on the way: records that are null, empty
    // arrays, maps with number keys, and TotalPay as 3.0, which must not come back as 3. A member
    // added to the format, moved or given another kind has to be changed here too.
    const std::string stored =
        R"({"Name":"n","Pid":9,"Nick":"k","FileNo":1,"RegVersion":2,"LastSaveTime":3,"Exp":4,"RoleId":5,)"
        R"("FaceId":6,"Cup":7,"Gold":8,"Money":9,"AdCount":1,"LifeOnceFlag":{"2":true},"BattleStartCount":3,)"
        R"("MissionDatas":{"7":{"BattleCount":2,"WaveCount":3,"FailCount":1,"EnterCount":4,"DieCount":0,)"
        R"("AnimMark":1,"TaskProgress":12}},"StreetData":{"StreetInfos":{"1":{"FirstOpenTime":10,"LastRewardTime":11,)"
        R"("HeroId":2,"LevelUpInfo":{"3":1},"GotReward":true}},"BeforeFight":null},"ShopData":{"Items":{"1":[{"EType":1,)"
        R"("GiveId":2,"GiveCT":3,"NeedId":4,"NeedCT":5,"Soldout":true,"CanAd":false,"RechargeId":6}]},)"
        R"("RTime":{"1":100},"DiamondAdCT":2},"HeroData":{"UnlockHeros":[{"HeroId":1},{"HeroId":3}],"streetsOfUnlockedHeroes":[],)"
        R"("skinsNeedToCheck":{"4":true}},"GuideData":null,"LockData":null,"EndlessData":null,"PVPData":null,)"
        R"("SeasonData":{"Fin":[1,2],"List":[{"Unique":"u1","Id":2,"Score":3,"Start":4,"End":5,"TaskGroup":[{"List":[{"D":[1,)"
        R"(2,3,4,5,6,7,8,9,10]}],"STime":1,"ETime":2,"SDay":3,"EDay":4}],"Reward":{"PoolId":3,"GotFlag":{"5":1}},)"
        R"("Rank":{"PoolId":4},"FinTaskCT":2}],"Over":[]},"commentData":null,"BoxData":null,"SignData":null,)"
        R"("RechargeData":{"TimingBox":[{"Id":1,"EndTime":2}],"BuyCount":{"3":1},"FightLoseCount":{"4":2},)"
        R"("RegTime":5,"PKLoseCon":1,"PkLose":2,"TotalPay":3.0,"MaxGunRarity":4},"FeedbackData":{"feedbackDailyCount":3,)"
        R"("lastFeedbackTime":77},"ShootBoxData":null})";
    std::string error;
    // Goes through PlayerData alone, without the manager, so no save time or other change gets
    // into the text. On failure the result is null and the error text tells why.
    std::unique_ptr<PlayerData> data = PlayerData::FromJson(stored, &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->ToJson(), stored);
}

// Calls the readers and writers before a profile exists. Readers give 0, an empty text, false or
// null, and changes are refused or ignored, so the code that calls them early needs no check of
// its own.
TEST_F(ProfileTest, WithoutAProfileNothingIsWrittenAndReadersGetDefaults) {
    engine::LogCapture log;
    EXPECT_EQ(PlayerDataMgr::Pid(), 0);
    EXPECT_TRUE(log.Contains("data=null so pid=0"));
    // Data is null here, so this passes null to SetData, which must neither store a record nor
    // warn.
    PlayerDataMgr::SetData(PlayerDataMgr::Data());  // the forced save at quit
    PlayerDataMgr::DoSaveData();
    // The one warning comes from reading Pid above. It is counted at this point, before the calls
    // below can add messages of their own.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_FALSE(LocalStorage::Contains(PlayerDataMgr::Key));
    EXPECT_FALSE(PlayerDataMgr::AddGold(5, "x"));
    EXPECT_EQ(PlayerDataMgr::GetMissionSaveData(1), nullptr);
    EXPECT_EQ(PlayerDataMgr::GetBattleCount(1), 0);
    EXPECT_EQ(PlayerDataMgr::Nick(), "");
    EXPECT_FALSE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::InstantDeath));
    PlayerDataMgr::AddMissionData(3);
    // SetUp emptied the list, so this shows that ending a fight and adding gold without a profile
    // log no play event.
    EXPECT_TRUE(LogMgr::Events.empty());

    // Setting a profile writes it at once.
    PlayerData d;
    d.Pid = 5;
    PlayerDataMgr::SetData(&d);
    // Checked without any game time passing, so the write cannot come from the once-a-second save.
    EXPECT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));
    EXPECT_EQ(PlayerDataMgr::Pid(), 5);
}

}  // namespace

// The save's writer makes the text dump() makes of the same tree: values that need escaping
// or checking, the number forms, empty and nested containers, kept members.
TEST(JsonWriter, WritesWhatTheTreeDumps) {
    using jsonfields::Json;
    using jsonfields::Writer;
    // The tree is the reference: its dump() gives the expected text, so no JSON is written out by
    // hand for the comparison.
    struct Case {
        const char* what;
        std::function<void(Writer&)> write;
        Json tree;
    };
    const Json kept = Json::parse(R"({"later":[1,{"x":null}],"note":"é"})");
    const std::vector<Case> cases = {
        {"plain text", [](Writer& w) { w.Value("abc"); }, Json("abc")},
        {"quotes and backslashes", [](Writer& w) { w.Value("a\"b\\c/"); }, Json("a\"b\\c/")},
        {"controls", [](Writer& w) { w.Value(std::string("\b\f\n\r\t\x01\x1f", 7)); },
         Json(std::string("\b\f\n\r\t\x01\x1f", 7))},
        {"UTF-8 and DEL", [](Writer& w) { w.Value("英雄\x7f"); }, Json("英雄\x7f")},
        {"empty text", [](Writer& w) { w.Value(""); }, Json("")},
        {"whole numbers",
         [](Writer& w) {
             // UINT64_MAX does not fit a signed 64-bit number, so the writer must keep unsigned
             // values unsigned; as a signed one it would come out as -1.
             w.BeginArray().Value(0).Value(-7).Value(INT64_MIN).Value(INT64_MAX).Value(uint64_t{UINT64_MAX});
             // The smallest int32_t is spelled as a subtraction because 2147483648 does not fit an
             // int and the literal would have a wider type.
             w.Value(int32_t{-2147483647 - 1}).EndArray();
         },
         Json::array({0, -7, INT64_MIN, INT64_MAX, UINT64_MAX, int32_t{-2147483647 - 1}})},
        {"fractions",
         [](Writer& w) {
             // The library keeps a fraction visible, so 3.0 stays 3.0 and -0.0 keeps its sign. The
             // float 0.1f is widened to double first and shows the digits of that value,
             // 0.10000000149011612.
             w.BeginArray().Value(0.0).Value(3.0).Value(-0.5).Value(0.1f).Value(1e300).Value(-0.0);
             // JSON has no form for NaN; the library dumps it as null and the writer has to do the
             // same.
             w.Value(std::numeric_limits<double>::quiet_NaN()).EndArray();
         },
         Json::array({0.0, 3.0, -0.5, 0.1f, 1e300, -0.0, std::numeric_limits<double>::quiet_NaN()})},
        {"flags and null", [](Writer& w) { w.BeginArray().Value(true).Value(false).Null().EndArray(); },
         Json::array({true, false, nullptr})},
        {"empty containers",
         [](Writer& w) {
             // Closing a container with nothing in it must give [] and {} with no comma inside,
             // while a comma is still due before the next key.
             w.BeginObject().Key("a").BeginArray().EndArray().Key("o").BeginObject().EndObject().EndObject();
         },
         Json::parse(R"({"a":[],"o":{}})")},
        {"nesting and id keys",
         [](Writer& w) {
             // A number used as a key is written as text, "-3", since JSON keys are strings. The
             // null after the closed object checks that the comma state of the outer array
             // survives the nesting.
             w.BeginObject().Key(-3).BeginArray().BeginObject().Key("k").Value(1).EndObject().Null().EndArray();
             w.Key("s").Value("v").EndObject();
         },
         Json::parse(R"({"-3":[{"k":1},null],"s":"v"})")},
        {"kept members and trees",
         [&kept](Writer& w) {
             // Value writes a whole tree as one value, while Members adds the members of an object
             // to the one already open. The null tree at the end adds nothing, not even a comma.
             w.BeginObject().Key("first").Value(kept["later"]).Members(kept).Members(Json()).EndObject();
         },
         Json::parse(R"({"first":[1,{"x":null}],"later":[1,{"x":null}],"note":"é"})")},
    };
    for (const Case& c : cases) {
        std::string text;
        // The writer puts its output straight into this string, which must outlive it. It is
        // complete once the containers are closed; there is no finishing call.
        Writer w(text);
        c.write(w);
        EXPECT_EQ(text, c.tree.dump()) << c.what;
    }
}
