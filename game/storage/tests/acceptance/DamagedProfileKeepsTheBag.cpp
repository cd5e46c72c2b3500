// A damaged profile keeps the bag, through the game's own start (the game program in a
// child process, offline with its local game server, on a data folder of this test's):
//   1. A new player plays mission 1 on auto-play: the bag holds a gun won there.
//   2. The profile is cut short and the game starts again: the profile comes back from its
//      last good generation (with a warning), the game goes on as that player, and the won
//      gun is still in the bag.
//   3. Both generations of the profile are cut and the game starts again: it starts as a
//      new player, whose records replace the stored ones, but first sets the damaged
//      profile and the former equipment and mail records aside, byte for byte, in the
//      folder its log names.
// And a damaged equipment record keeps the game playable:
//   1. A new player reaches the main city.
//   2. Both generations of the equipment record are cut and the game starts again, as the
//      same player: the damaged files are set aside byte for byte, the equipment starts as
//      a new player's, and mission 1 is entered with its gun.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/testing/ChildProcess.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/PathUtility.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/SaveDataMgr.h"

#ifndef GAME_PROGRAM
#error "GAME_PROGRAM: the game executable"
#endif

namespace {

struct GameRun {
    int status = 0;
    std::vector<std::string> lines;

    bool Has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::string Tail() const {
        std::string out;
        for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) out += lines[i] + "\n";
        return out;
    }
};

// The game on the data folder with the given arguments, its log (standard output and error).
GameRun Game(const std::string& data, const std::vector<std::string>& args) {
    std::vector<std::string> command{"/bin/sh",        "-c",         "exec \"$0\" \"$@\" 2>&1",
                                     GAME_PROGRAM,     "--fast",     "--allow-offline",
                                     "--local-server", "--data-dir", data};
    command.insert(command.end(), args.begin(), args.end());
    engine::testing::ChildProcess game(command);
    GameRun run;
    if (!game.Started()) {
        run.status = -1;
        return run;
    }
    run.lines = game.ReadAll();
    run.status = game.Wait();
    return run;
}

// The record files of the storage folder (the game's persistent folder + "/localstorage").
std::string RecordPath(const std::string& data, const std::string& name) { return data + "/localstorage/" + name; }

engine::Bytes Bytes(const std::string& path) {
    engine::IoResult<engine::Bytes> r = engine::File::ReadAllBytes(path);
    EXPECT_TRUE(r.Ok()) << path << ": " << r.error;
    return r.Ok() ? r.value : engine::Bytes{};
}

void CutTo(const std::string& path, size_t length) {
    engine::Bytes b = Bytes(path);
    ASSERT_GT(b.size(), length) << path;
    b.resize(length);
    ASSERT_TRUE(engine::File::WriteAllBytes(path, b)) << path;
}

// The gun item ids of the equipment record (equipped and in the bag), with their counts.
std::map<int32_t, int> Guns(const std::string& data) {
    // The record is a stored text; the game's own reader unscrambles it.
    engine::Paths::SetPersistentPath(data);
    PathUtility::Init();
    LocalStorage::ResetForTesting();
    std::map<int32_t, int> guns;
    std::optional<std::string> text = LocalStorage::TryRead<std::string>(SaveDataMgr::DataNameEquip);
    EXPECT_TRUE(text.has_value()) << "the equipment record";
    if (!text) return guns;
    std::string error;
    std::unique_ptr<EquipsSourceData> equip = EquipsSourceData::FromJson(*text, &error);
    EXPECT_TRUE(equip) << error;
    if (!equip) return guns;
    auto add = [&guns](const std::shared_ptr<SlotInfo>& slot) {
        if (slot && slot->ItemData) ++guns[slot->ItemData->ItemId];
    };
    for (const auto& [slotType, slot] : equip->EquipData) add(slot);
    for (const std::shared_ptr<SlotInfo>& slot : equip->BagEquipData) add(slot);
    return guns;
}

// What `after` lacks of `before`.
std::map<int32_t, int> Missing(const std::map<int32_t, int>& before, const std::map<int32_t, int>& after) {
    std::map<int32_t, int> out;
    for (const auto& [id, n] : before) {
        auto it = after.find(id);
        const int left = n - (it == after.end() ? 0 : it->second);
        if (left > 0) out[id] = left;
    }
    return out;
}

// The folder the log names for the records set aside; "" when none.
std::string AsideFolder(const GameRun& run) {
    std::string folder;
    const std::regex aside(R"(LocalStorage set .* aside in (\S+) \()");
    for (const std::string& line : run.lines) {
        std::smatch m;
        if (std::regex_search(line, m, aside)) folder = m[1];
    }
    return folder;
}

TEST(DamagedEquipment, KeepsPlaying) {
    const std::string data = engine::testing::TempDir().string() + "/persistent";
    const std::string equip = RecordPath(data, SaveDataMgr::DataNameEquip);
    const std::string lastGood = equip + std::string(LocalStorage::LastGoodSuffix);

    // 1. A new player in the main city.
    const GameRun first = Game(data, {"--until", "main-city", "--frames", "6000"});
    ASSERT_EQ(first.status, 0) << first.Tail();
    ASSERT_TRUE(first.Has("create new data")) << first.Tail();
    const std::map<int32_t, int> newPlayers = Guns(data);
    ASSERT_EQ(newPlayers.size(), 1u) << "a new player's gun";
    ASSERT_TRUE(engine::File::Exists(lastGood)) << "the equipment's last good generation";

    // 2. Both generations cut: set aside, a new player's equipment, mission 1 entered.
    ASSERT_NO_FATAL_FAILURE(CutTo(equip, 8));
    ASSERT_NO_FATAL_FAILURE(CutTo(lastGood, Bytes(lastGood).size() - 1));
    const engine::Bytes damaged = Bytes(equip);
    const engine::Bytes damagedLastGood = Bytes(lastGood);
    const GameRun second = Game(data, {"--play-mission", "1", "--frames", "3000"});
    ASSERT_EQ(second.status, 0) << second.Tail();
    EXPECT_FALSE(second.Has("create new data")) << "the same player goes on";
    EXPECT_TRUE(second.Has("game: mission 1 entered")) << second.Tail();
    EXPECT_FALSE(second.Has("no owned gun meets its task")) << second.Tail();
    const std::string folder = AsideFolder(second);
    ASSERT_FALSE(folder.empty()) << "the log names the folder\n" << second.Tail();
    EXPECT_EQ(folder.rfind(data + "/localstorage/", 0), 0u) << folder;
    EXPECT_EQ(Bytes(folder + "/DATA_EQUIP_02"), damaged);
    EXPECT_EQ(Bytes(folder + "/DATA_EQUIP_02.lastgood"), damagedLastGood);
    EXPECT_FALSE(engine::File::Exists(folder + "/DATA_PLAYER_01")) << "the profile stays where it is";
    EXPECT_EQ(Guns(data), newPlayers);
}

TEST(DamagedProfile, KeepsTheBag) {
    const std::string data = engine::testing::TempDir().string() + "/persistent";
    const std::string player = RecordPath(data, SaveDataMgr::DataNamePlayer);
    const std::string lastGood = player + std::string(LocalStorage::LastGoodSuffix);

    // 1. A new player's mission 1, played to its result and back.
    const GameRun first = Game(data, {"--auto-play", "1", "--frames", "40000"});
    ASSERT_EQ(first.status, 0) << first.Tail();
    ASSERT_TRUE(first.Has("create new data")) << first.Tail();
    const std::map<int32_t, int> played = Guns(data);
    ASSERT_FALSE(played.empty());
    ASSERT_TRUE(engine::File::Exists(lastGood)) << "the profile's last good generation";

    // 2. The profile cut short: restored, the same player, the same bag.
    ASSERT_NO_FATAL_FAILURE(CutTo(player, Bytes(player).size() / 2));
    const GameRun second = Game(data, {"--until", "main-city", "--frames", "6000"});
    ASSERT_EQ(second.status, 0) << second.Tail();
    EXPECT_TRUE(second.Has("LocalStorage restores DATA_PLAYER_01 from its last good generation: damaged file"))
        << second.Tail();
    EXPECT_FALSE(second.Has("create new data")) << "the same player goes on";
    EXPECT_FALSE(second.Has(" aside in "));
    EXPECT_EQ(Missing(played, Guns(data)), (std::map<int32_t, int>{})) << "every gun is still in the bag";

    // 3. Both generations cut: a new player, the former records set aside first.
    const engine::Bytes equip = Bytes(RecordPath(data, SaveDataMgr::DataNameEquip));
    const engine::Bytes mail = Bytes(RecordPath(data, SaveDataMgr::DataNameMail));
    ASSERT_NO_FATAL_FAILURE(CutTo(player, 8));
    ASSERT_NO_FATAL_FAILURE(CutTo(lastGood, Bytes(lastGood).size() - 1));
    const engine::Bytes damaged = Bytes(player);
    const engine::Bytes damagedLastGood = Bytes(lastGood);
    const GameRun third = Game(data, {"--until", "main-city", "--frames", "6000"});
    ASSERT_EQ(third.status, 0) << third.Tail();
    EXPECT_TRUE(third.Has("create new data")) << third.Tail();
    const std::string folder = AsideFolder(third);
    ASSERT_FALSE(folder.empty()) << "the log names the folder\n" << third.Tail();
    EXPECT_EQ(folder.rfind(data + "/localstorage/", 0), 0u) << folder;
    EXPECT_EQ(Bytes(folder + "/DATA_PLAYER_01"), damaged);
    EXPECT_EQ(Bytes(folder + "/DATA_PLAYER_01.lastgood"), damagedLastGood);
    EXPECT_EQ(Bytes(folder + "/DATA_EQUIP_02"), equip);
    EXPECT_EQ(Bytes(folder + "/DATA_MAIL_02"), mail);
    // What the folder saved: the new player's bag has lost the won gun.
    EXPECT_FALSE(Missing(played, Guns(data)).empty()) << "mission 1 won a gun the new player does not have";
}

}  // namespace
