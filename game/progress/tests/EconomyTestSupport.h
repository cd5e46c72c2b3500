#pragma once
// The shop, box and sign-in tests' world: the inventory fixture with some tables
// replaced by the test's own text, a server clock set by the test, and the events sent.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/StillClock.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/progress/tests/InventoryTestSupport.h"

namespace economytest {

class EconomyFixture : public inventorytest::InventoryFixture {
protected:
    engine::testing::StillClock stillClock;  // server stamps are compared to the second
    void SetUp() override {
        InventoryFixture::SetUp();
        Sent().clear();
    }
    void TearDown() override {
        for (const auto& [event, _] : Sent()) GameEventCenter::RemoveListener(event);
        Sent().clear();
        InventoryFixture::TearDown();
    }
    // Replaces the tables whose resource path ends in a key (e.g. "ui/box/box.tab") by
    // their tab-separated text, rows separated by "\n"; the rest stays bundled.
    // A key starting with "+" appends its rows to the bundled table instead.
    static void UseTables(std::map<std::string, std::string> tables) {
        for (auto& [_, text] : tables) {
            std::string crlf;
            for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            text = crlf;
        }
        TableDatabase::UnLoadAll();
        auto bundled = TableSource::Folder("content");
        TableSource::SetReader([tables = std::move(tables), bundled](const std::string& path) {
            for (const auto& [key, text] : tables) {
                const bool append = !key.empty() && key[0] == '+';
                const std::string suffix = append ? key.substr(1) : key;
                if (path.size() < suffix.size() ||
                    path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
                if (!append) return std::optional<std::string>(text);
                std::string base = bundled(path).value_or("");
                if (!base.empty() && base.back() != '\n') base += "\r\n";
                return std::optional<std::string>(base + text);
            }
            return bundled(path);
        });
    }
    // Counts every sending of event from now on.
    static void Listen(const std::string& event) {
        auto& c = Sent()[event];
        c = std::make_unique<Counter>();
        GameEventCenter::AddListener(event, EventListener(c.get(), &Counter::On));
    }
    static int SentCount(const std::string& event) {
        auto it = Sent().find(event);
        return it == Sent().end() ? 0 : it->second->n;
    }
    static void SetNow(int64_t serverStamp) { TimeUtility::SetServerTimeStamp(static_cast<int32_t>(serverStamp)); }

private:
    struct Counter {
        int n = 0;
        void On(const EventArg&) { ++n; }
    };
    static std::map<std::string, std::unique_ptr<Counter>>& Sent() {
        static std::map<std::string, std::unique_ptr<Counter>> sent;
        return sent;
    }
};

}  // namespace economytest
