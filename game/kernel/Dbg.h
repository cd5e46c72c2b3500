#pragma once
// The game's leveled debug log: a thin layer over the engine log, callable from any
// thread. It also keeps the latest ten messages of each level (from every logger, not
// only its own callers) for reports: GetRecordLog turns them into one text and empties
// them. Assertions and exceptions are not kept.
//
//   Dbg::LogWarning("no street mission 7");
//   std::string recent = Dbg::GetRecordLog();

#include <deque>
#include <string>
#include <string_view>

class Dbg {
public:
    static constexpr size_t RecordCount = 10;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Keeps the message, with the local date and time, in the queue: the oldest entry
    // goes when ten are kept. Takes the queues' lock.
    static void ProcessLog(std::deque<std::string>& queue, std::string_view message);
    // The kept errors, warnings and information messages as one text, oldest first;
    // the queues are empty afterwards.
    static std::string GetRecordLog();
    // Subscribes the queues to the engine log (the first use of Dbg does it).
    static void StartRecording();

    // Development features on; the launcher sets it from the engine's development-build flag.
    static bool isDebugBuild;

    // Guarded by one lock (ProcessLog and GetRecordLog take it).
    static std::deque<std::string> ErrorLogQueue;
    static std::deque<std::string> WarningLogQueue;
    static std::deque<std::string> NormalLogQueue;
};
