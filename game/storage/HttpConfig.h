#pragma once
// The server address configuration. The address table shipped with the game
// ("tables/system/http.tab") names the address services and the log addresses; the
// first address service that answers maps address ids to addresses (1: the game
// server list, 3: the code patch, 5: the resource update manifest); the server list
// then names the game servers. Keeps retrying from the per-frame tick while no
// server list is known. One instance for the process.
//
//   HttpConfig::Instance()->InitHttpConfig([](bool ok) { ... });
//   std::optional<std::string> patchUrl = HttpConfig::GetHttpUrl(3);
//
// Answers: the address service, a JSON object whose member values are
// {"id": 3, "sz_addr": "http://..."}; the server list, a JSON array of
// {"name": "...", "url": "..."}. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/kernel/Singleton.h"

class HttpConfig : public Singleton<HttpConfig> {
public:
    static constexpr const char* httpTabPath = "tables/system/http.tab";

    // Reads the address table (from the package, never from an update).
    void Init() override;

    // Starts an attempt; the callback gets true when a (non-empty) server list is known.
    // Answers before returning when both are known already, and (false) when the
    // table names no address service.
    void InitHttpConfig(std::function<void(bool)> callback);
    void DoInitHttpConfig(std::function<void(bool)> callback);
    void InitServerList(std::function<void(bool)> callback);
    // The retry tick, once a frame.
    void Update();

    // The address of that id from the address service's answer; nullopt (warned) when none.
    static std::optional<std::string> GetHttpUrl(int32_t id);
    // The table's address-service template of that id, without a warning.
    static std::optional<std::string> GetHttpTabUrl(int32_t idx);
    static const std::vector<std::string>& GetLogUrls();
    // The chosen game server as [name, API address]: the stored "LAST_SERVER" pair when
    // its name is listed, else the first listed server (not stored); none without a list.
    std::optional<std::vector<std::string>> CurrentServer() const;
    void SetCurrentServer(const std::vector<std::string>& server);

    // The address service's and the server list's answers given in this process (the local
    // game server gives them), at once and without a transfer; null: asked over the network.
    enum class LocalAsk { Addresses, Servers };
    using LocalAnswers = std::function<std::string(LocalAsk ask)>;
    static void SetLocalAnswers(LocalAnswers answers) { localAnswers_ = std::move(answers); }

    // True when the server list is not empty.
    bool IsReady() const { return !ServerList.empty(); }

    // Test seams: the servers the address service would have fetched; a fresh table
    // and answers (the next Instance() reads the table again).
    void SetServerList(std::vector<std::string> servers) {
        ServerList.clear();
        for (std::string& s : servers) ServerList.emplace_back(s, s);
    }
    static void ResetForTests();

    // Id text to address-service template, in table order.
    static inline std::vector<std::pair<std::string, std::string>> _urlDic;
    static inline std::vector<std::string> _logDic;
    static inline std::map<std::string, std::string> UrlConf;
    static inline int32_t _seqNo = 1;

    // Name and API address, in the order of the answer.
    std::vector<std::pair<std::string, std::string>> ServerList;
    bool isConnecting = false;
    double lastConnectTime = 0;
    bool hasConnected = false;

private:
    static inline LocalAnswers localAnswers_;
};
