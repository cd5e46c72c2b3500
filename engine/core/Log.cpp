/*
 * Formats log messages into lines for stderr and an optional file, then hands them to the
 * registered observers. The sinks, the mute count and the observer list sit in one process-wide
 * state behind one mutex, which Write holds while printing and releases before raising observers.
 * That mutex is not recursive, so code holding it must not log. LogCapture builds on the same
 * path: it registers an observer that stores messages under a mutex of its own, and removes it on
 * destruction.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    int muted = 0;  // captures that silence stderr
    std::FILE* file = nullptr;
    int nextObserverId = 1;
    std::vector<std::pair<int, std::shared_ptr<Log::Observer>>> observers;
};

LogState& State() {
    static LogState* state = new LogState();  // outlives every static that logs at exit
    return *state;
}

// __cxa_demangle returns malloc'd memory, hence std::free as the deleter; a name it cannot decode
// comes back unchanged.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Log";
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
    LogState& s = State();
    LogMessage message{type, std::string(text), std::string(stackTrace)};
    std::vector<std::shared_ptr<Observer>> observers;
    {
        std::lock_guard lock(s.mutex);
        // Formatting is skipped when neither sink wants the line. Muting affects stderr alone, so
        // an open file still gets the text.
        if ((s.toStderr && s.muted == 0) || s.file) {
            std::string line = fmt::format("[{}] {}\n", LogTypeName(type), text);
            if (!stackTrace.empty()) line += fmt::format("{}\n", stackTrace);
            if (s.toStderr && s.muted == 0) std::fputs(line.c_str(), stderr);
            if (s.file) {
                std::fputs(line.c_str(), s.file);
                std::fflush(s.file);
            }
        }
        // Copying the shared pointers keeps an observer callable if it is removed after the lock
        // is released; it can therefore still receive this message after RemoveObserver returns.
        observers.reserve(s.observers.size());
        for (auto& [id, observer] : s.observers) observers.push_back(observer);
    }
    // Raised outside the lock so an observer may log or remove itself.
    for (auto& observer : observers) (*observer)(message);
}

void Log::Exception(const std::exception& e) { Write(LogType::Exception, ExceptionText(e)); }

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

bool Log::OpenFile(const std::string& path) {
    // Opened before the lock is taken: the failure path logs, which needs the same mutex, and a
    // failed open leaves the previous file in use.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        Errorf("log: can not open {}", path);
        return false;
    }
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = f;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

int Log::AddObserver(Observer observer) {
    std::lock_guard lock(State().mutex);
    int id = State().nextObserverId++;
    State().observers.emplace_back(id, std::make_shared<Observer>(std::move(observer)));
    return id;
}

void Log::RemoveObserver(int id) {
    std::lock_guard lock(State().mutex);
    auto& list = State().observers;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

std::string ExceptionText(const std::exception& e) {
    // typeid on the reference gives the thrown object's dynamic type, so a runtime_error caught as
    // std::exception is still named as such.
    std::string text = Demangle(typeid(e).name()) + ": " + e.what();
    try {
        // Does nothing when no cause is nested; otherwise the cause is thrown here and the
        // recursion appends it, outermost first.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        text += " ---> " + ExceptionText(inner);
    } catch (...) {
        text += " ---> unknown exception";
    }
    return text;
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<LogMessage> messages;
    int observerId = 0;
    bool muted = false;
};

LogCapture::LogCapture(bool keepStderr) : impl_(std::make_shared<Impl>()) {
    // The lambda holds its own reference to Impl, so a call still running on another thread after
    // the capture is gone writes to live memory.
    impl_->observerId = Log::AddObserver([impl = impl_](const LogMessage& m) {
        std::lock_guard lock(impl->mutex);
        impl->messages.push_back(m);
    });
    if (!keepStderr) {
        std::lock_guard lock(State().mutex);
        // A count rather than a flag, so captures can overlap: with two alive it is 2, and ending
        // one leaves 1, still silent.
        ++State().muted;
        impl_->muted = true;
    }
}

LogCapture::~LogCapture() {
    Log::RemoveObserver(impl_->observerId);
    if (impl_->muted) {
        std::lock_guard lock(State().mutex);
        --State().muted;
    }
}

std::vector<LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->messages;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(impl_->mutex);
    for (auto& m : impl_->messages)
        if (m.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(impl_->mutex);
    for (auto& m : impl_->messages)
        if (m.type == type && m.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& m : impl_->messages) n += m.type == type;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(impl_->mutex);
    impl_->messages.clear();
}

}  // namespace engine
