/*
 * Sends messages to the engine's log and keeps recent ones in three queues, by severity, for a
 * text report. The logging methods do not fill the queues themselves: an observer installed by
 * StartRecording does, so lines that other code logs directly are recorded too once it is in
 * place. GetRecordLog joins the queues into one text and empties them. One lock covers the queues
 * in both ProcessLog and GetRecordLog.
 */
#include "game/kernel/Dbg.h"

#include <mutex>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"

bool Dbg::isDebugBuild = false;
std::deque<std::string> Dbg::ErrorLogQueue;
std::deque<std::string> Dbg::WarningLogQueue;
std::deque<std::string> Dbg::NormalLogQueue;

namespace {

std::mutex& QueueLock() {
    // Built on first use, which the language makes thread-safe.
    static std::mutex lock;
    return lock;
}

}  // namespace

void Dbg::StartRecording() {
    HOTFIX_STATIC(Dbg, StartRecording);
    static std::once_flag once;
    // A second observer would record each line twice.
    std::call_once(once, [] {
        engine::Log::AddObserver([](const engine::LogMessage& m) {
            switch (m.type) {
                case engine::LogType::Error: ProcessLog(ErrorLogQueue, m.text); break;
                case engine::LogType::Warning: ProcessLog(WarningLogQueue, m.text); break;
                case engine::LogType::Log: ProcessLog(NormalLogQueue, m.text); break;
                // Asserts and exceptions are not recorded.
                case engine::LogType::Assert:
                case engine::LogType::Exception: break;
            }
        });
    });
}

void Dbg::Log(std::string_view message) {
    HOTFIX_STATIC(Dbg, Log, message);
    // Comes before the engine call, so that even the first message is recorded.
    StartRecording();
    engine::Log::Info(message);
}

void Dbg::LogWarning(std::string_view message) {
    HOTFIX_STATIC(Dbg, LogWarning, message);
    StartRecording();
    engine::Log::Warning(message);
}

void Dbg::LogError(std::string_view message) {
    HOTFIX_STATIC(Dbg, LogError, message);
    StartRecording();
    engine::Log::Error(message);
}

void Dbg::ProcessLog(std::deque<std::string>& queue, std::string_view message) {
    HOTFIX_STATIC(Dbg, ProcessLog, queue, message);
    // The time follows the text without a separator. It is composed before the lock is taken,
    // which keeps the locked part short.
    std::string entry = std::string(message) + engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss.fff");
    std::lock_guard lock(QueueLock());
    // Drops the oldest entry first, so a queue never grows past RecordCount here.
    if (queue.size() >= RecordCount) queue.pop_front();
    queue.push_back(std::move(entry));
}

std::string Dbg::GetRecordLog() {
    HOTFIX_STATIC(Dbg, GetRecordLog);
    StartRecording();
    std::string arrows18, arrows16;
    for (int i = 0; i < 18; ++i) arrows18 += "↓";
    for (int i = 0; i < 16; ++i) arrows16 += "↓";
    // Held until the queues are cleared, so no message can slip in between reading and clearing
    // and be lost. Nothing below may log: the observer would ask for this same non-recursive lock.
    std::lock_guard lock(QueueLock());
    std::string text = "Error " + arrows18 + "\n";
    for (const std::string& e : ErrorLogQueue) text += e + "\n";
    text += "\n";
    text += "Warning " + arrows16 + "\n";
    // Warnings alone are numbered, from 0 for the oldest.
    for (size_t i = 0; i < WarningLogQueue.size(); ++i)
        text += "[" + std::to_string(i) + "]:" + WarningLogQueue[i] + "\n";
    text += "\n";
    text += "Log " + arrows18 + "\n";
    for (const std::string& e : NormalLogQueue) text += e + "\n";
    // The next report holds only what is logged after this one.
    ErrorLogQueue.clear();
    WarningLogQueue.clear();
    NormalLogQueue.clear();
    return text;
}
