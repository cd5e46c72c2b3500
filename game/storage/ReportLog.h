#pragma once
// Error beacons: numbered message types sent by GET to every log address of the
// server address table, so that failures of start-up are reported even when the
// game server cannot be reached. Nothing is sent in development builds.
//
//   ReportLog::Log(ReportLog::REPORT_MSG::UPDATE_FILE_FAILED, fileName);

#include <cstdint>
#include <functional>
#include <string>

class ReportLog {
public:
    enum class REPORT_MSG : int32_t {
        HTTP_PHP_FAILED = 1,
        HTTP_PHP_EXCEPTION = 2,
        GET_PATCH_FAILED = 11,
        RUN_PATCH_EXCEPTION = 12,
        GET_UPDATE_FAILED = 15,
        RUN_UPDATE_EXCEPTION = 16,
        UPDATE_JSON_FAILED = 21,
        UPDATE_JSON_EXCEPTION = 22,
        UPDATE_FILE_FAILED = 23,
        DOWNLOAD_FILE_SIZE_ERROR = 24,
        DOWNLOAD_SPEED = 25,
        SERVER_LIST_EXCEPTION = 31,
        SERVER_LIST_FAILED = 32,
        SERVER_LIST_NULL = 33,
        LOGIN_RET_JSON_EXCEPTION = 41,
        LOGIN_FAILED = 42,
        LOGIN_RET_JSON_ERROR = 43,
        CONNECT_SERVER_FAILED = 44,
        SWITCH_LINE_CONNECT_FAILED = 45,
        BATTLE_CONNECT_FAILED = 46,
    };

    // Sends one beacon to every log address (time-out 7 s, 3 retries, answers ignored);
    // returns at once. Every query value goes out percent-encoded.
    static void Log(REPORT_MSG msgtype, const std::string& msg);

    // Sees every beacon, sent or not (tests, tools); null: none.
    using Observer = std::function<void(REPORT_MSG msgtype, const std::string& msg)>;
    static void SetObserver(Observer observer);

    // The random id of this run: 32 lower-case hexadecimal digits.
    static const std::string& RunId();
    // True: send even in a development build (tests of the beacon itself).
    static inline bool SendInDevelopment = false;
};
