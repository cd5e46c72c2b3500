#pragma once
// The endless and season tests' world: the inventory fixture with tables of the test's
// own, a fixed server clock behind a patched time sync, the game server answered in
// memory by the test, and the recording pop-ups emptied.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/progress/tests/InventoryTestSupport.h"
#include "game/storage/Net.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UIEndlessRewardView.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UiSeasonRankGet.h"
#include "game/ui/modes/UiSeasonRewardGet.h"
#include "game/ui/modes/UiSeasonTaskFinishTips.h"
#include "game/ui/modes/testing/RankChangedCalls.h"
#include "game/ui/modes/testing/SeasonPopupCalls.h"

namespace modestest {

using ModesPatch = hp::ScopedPatch;

// One remote call as the server saw it.
struct Asked {
    std::string command;
    Net::FormParams fields;
    std::string Field(const std::string& name) const {
        for (const auto& [k, v] : fields)
            if (k == name) return v;
        return {};
    }
};

class EndlessSeasonFixture : public inventorytest::InventoryFixture {
protected:
    explicit EndlessSeasonFixture(std::map<std::string, std::string> tables = {}) : tables_(std::move(tables)) {}

    void SetUp() override {
        InventoryFixture::SetUp();
        TableSource::Reader content = TableSource::Folder("content");
        TableSource::SetReader([content, this](const std::string& path) -> std::optional<std::string> {
            if (auto it = tables_.find(path); it != tables_.end()) return it->second;
            return content(path);
        });
        TableDatabase::UnLoadAll();
        EndlessMgr::ResetForTesting();
        SeasonDataMgr::ResetForTesting();
        UIEndlessEnd::Opened.clear();
        Net::Reset();
        Net::SetResponder(
            [this](const std::string& command, const std::optional<Net::FormParams>& params, Net::Callback callback) {
                asked.push_back({command, params.value_or(Net::FormParams{})});
                auto it = answers.find(command);
                if (it == answers.end()) {
                    callback(false, "");
                    return;
                }
                std::pair<bool, std::string> a = it->second(asked.back());
                callback(a.first, a.second);
            });
        SetClock(Stamp(2027, 1, 27, 12));
    }
    void TearDown() override {
        SeasonDataMgr::ResetForTesting();
        EndlessMgr::ResetForTesting();
        Net::Reset();
        engine::WallClock::Reset();
        TimeUtility::SetServerTimeStamp(TimeUtility::GetCurrentSeconds());
        InventoryFixture::TearDown();
    }

    // The server stamp of a date and hour in the server's zone.
    static int32_t Stamp(int32_t y, int32_t m, int32_t d, int32_t h = 0) {
        return TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(y, m, d, h));
    }
    // The server clock, and what the time sync learns.
    // The device clock is fixed there too (its zone that of the server), so nothing moves
    // while a test runs.
    void SetClock(int32_t stamp) {
        now = stamp;
        engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
        engine::WallClock::SetFixedUtc(engine::DateTime(
            TimeUtility::Ticks1970 + int64_t{stamp} * TimeUtility::TicksPerSecond, engine::DateTimeKind::Utc));
        TimeUtility::SetServerTimeStamp(stamp);
    }
    size_t Count(const std::string& command) const {
        size_t n = 0;
        for (const Asked& a : asked) n += a.command == command;
        return n;
    }
    // A sync that answers at once with the fixture's clock (or fails).
    ModesPatch sync{"TimeUtility.SyncTime", [this](hp::Call& call) {
                        if (syncOk) TimeUtility::SetServerTimeStamp(now);
                        auto& cb = call.Arg<std::function<void(bool)>>(0);
                        if (cb) cb(syncOk);
                        call.SetVoidResult();
                    }};

    SeasonPopupCalls popups;
    RankChangedCalls rankUps;
    int32_t now = 0;
    bool syncOk = true;
    std::vector<Asked> asked;
    std::map<std::string, std::function<std::pair<bool, std::string>(const Asked&)>> answers;

private:
    std::map<std::string, std::string> tables_;
};

}  // namespace modestest
