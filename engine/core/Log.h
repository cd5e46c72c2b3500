#pragma once
// The engine log: levels, sinks and observers.
//
// Texts are written verbatim (UTF-8, Chinese included). Observers are raised on the
// thread that logs, so they must be thread-safe; the game's own log queue is one.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace engine {

enum class LogType : uint8_t { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType type);

struct LogMessage {
    LogType type = LogType::Log;
    std::string text;
    std::string stackTrace;
};

class Log {
public:
    using Observer = std::function<void(const LogMessage&)>;

    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});
    static void Info(std::string_view text) { Write(LogType::Log, text); }
    static void Warning(std::string_view text) { Write(LogType::Warning, text); }
    static void Error(std::string_view text) { Write(LogType::Error, text); }
    static void Assert(std::string_view text) { Write(LogType::Assert, text); }
    // Logs the full text of a caught exception (type, message, nested causes).
    static void Exception(const std::exception& e);

    template <class... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogType::Log, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogType::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogType::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Sinks. Stderr is on by default; the file sink appends and flushes per line.
    static void SetStderr(bool enabled);
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Observers get every message, on the logging thread. Returns an id for removal.
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
};

// "Type: message" for an exception, followed by " ---> " and each nested cause.
std::string ExceptionText(const std::exception& e);

// Collects every message logged while it lives (from any thread). Tests use it
// to assert on log lines; it silences stderr unless told otherwise.
class LogCapture {
public:
    explicit LogCapture(bool keepStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> Messages() const;
    // True when some message of the type (any type when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    size_t Count(LogType type) const;
    void Clear();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared with the observer, which may still run on another thread
};

}  // namespace engine
