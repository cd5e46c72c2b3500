/*
 * Each beacon goes to the observer first, then, unless the build forbids it, into one query string
 * that is appended to every configured log address and handed to Http. RunId stays the same for
 * the whole run and groups its beacons, while every beacon gets its own msgid.
 */
#include "game/storage/ReportLog.h"

#include <random>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/PercentEncoding.h"
#include "game/platform/ApplicationUtility.h"
#include "game/storage/Http.h"
#include "game/storage/HttpConfig.h"

namespace {

ReportLog::Observer& TheObserver() {
    static ReportLog::Observer observer;
    return observer;
}

// Each digit takes the low four bits of a fresh random number, so the text needs no
// percent-encoding in the query.
std::string NewGuid() {
    static std::mt19937_64 random{std::random_device{}()};
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += digits[random() & 15];
    return id;
}

}  // namespace

const std::string& ReportLog::RunId() {
    HOTFIX_STATIC(ReportLog, RunId);
    static const std::string runid = NewGuid();
    return runid;
}

void ReportLog::SetObserver(Observer observer) {
    HOTFIX_STATIC(ReportLog, SetObserver, observer);
    TheObserver() = std::move(observer);
}

void ReportLog::Log(REPORT_MSG msgtype, const std::string& msg) {
    HOTFIX_STATIC(ReportLog, Log, msgtype, msg);
    // The observer runs before the development-build check, which lets it see beacons that are not
    // sent.
    if (TheObserver()) TheObserver()(msgtype, msg);
    if (engine::Platform::Info().IsDevelopmentBuild() && !SendInDevelopment) return;
    const std::string query = "?device=" + engine::PercentEncode(ApplicationUtility::GetDeviceId()) +
                              "&ver=" + engine::PercentEncode(engine::Platform::Info().AppVersion()) +
                              "&runid=" + RunId() + "&msgid=" + NewGuid() +
                              "&msgtype=" + std::to_string(static_cast<int32_t>(msgtype)) +
                              "&msg=" + engine::PercentEncode(msg);
    // The same query, msgid included, goes to every address, so copies of one beacon can be
    // matched.
    std::vector<std::string> urls;
    for (const std::string& address : HttpConfig::GetLogUrls()) urls.push_back(address + query);
    if (urls.empty()) return;
    Http::AsyncGetAny(urls, nullptr, 7, 3, false);
}
