#pragma once
// Jobs kept under a key and run when the device's local clock reaches their date, once
// or again every so many seconds (the daily sign-in check, every 86400 s). Jobs are not
// saved: their owners add them again at start. Main thread only.
//
//   CronJobs::Add("7day_check", nextDayStart, [] { Sign7DayMgr::Refresh7DayStatus(); }, 86400);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"

class JobData {
public:
    std::string key;
    engine::DateTime dtJob;  // on the device's local clock
    std::function<void()> actJob;
    // Seconds: 0 runs once; positive repeats; negative stays due and runs every frame.
    int32_t Interval = 0;

    // Calls the action; then, with an Interval of 1 or more, moves dtJob on by one
    // interval from its own date and logs the next time. The date moves on also when the
    // action throws (the error then reaches the caller).
    void DoAction();
};

class CronJobs {
public:
    static void Init();
    // A job under an existing key is logged and replaced.
    static void Add(std::string_view jobKey, engine::DateTime dt, std::function<void()> _action,
                    int32_t CircleInterval);
    static void Remove(std::string_view jobKey);
    static void ClearAll();
    // The job kept under jobKey, or none.
    static std::shared_ptr<JobData> GetJobInfo(std::string_view jobKey);
    // Runs the due jobs (every frame, from the world tick). An action that throws is logged
    // through Dbg; its job is still moved on, or removed when it runs once.
    static void OnFixUpdate();
    // "[" + local now + "] " + msg to the engine log.
    static void DLog(std::string_view msg);

    static engine::OrderedMap<std::string, std::shared_ptr<JobData>> _dicJobs;
};
