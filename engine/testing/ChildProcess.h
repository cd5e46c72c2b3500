#pragma once
// A program run as a child of the test: started with arguments, its standard output
// read line by line, killed with SIGKILL and waited for. For tests that must prove
// what survives a crash, or that need a fresh process.
//
//   engine::testing::ChildProcess child({SelfPath(), "--writer", dir});
//   std::optional<std::string> line = child.ReadLine(2000);  // nullopt: time-out or end
//   child.Kill();
//   int status = child.Wait();                                 // -9 after a SIGKILL
//
//   engine::testing::ChildProcess forked([] { WriteLoop(); return 0; });   // fork, no exec
//
// A forked child is a copy of the test process: start it only while no other thread is
// busy (a lock another thread holds stays held in the copy), and mind that the copy
// inherits every generator's state. Its standard output is the pipe; it should write
// with ::write, not stdio.
// Standard error is inherited (sanitizer reports reach the test log). The child is
// killed and reaped by the destructor when still running.

#include <sys/types.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

class ChildProcess {
public:
    // Starts args[0] (a path) with the arguments; Running() is false when it could not start.
    explicit ChildProcess(const std::vector<std::string>& args);
    // Forks; the child runs body and ends with its result (no exit handlers run).
    explicit ChildProcess(const std::function<int()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // The next line of the child's output without its "\n"; nullopt when none came
    // within timeoutMs (negative: wait without limit) or the output ended. A last line
    // without "\n" is returned at the end.
    std::optional<std::string> ReadLine(int timeoutMs);
    // Every remaining line until the output ends (the child exited or closed it).
    std::vector<std::string> ReadAll();

    // SIGKILL; nothing when it has ended already.
    void Kill();
    // Waits for the end: the exit code, or minus the signal that ended it.
    int Wait();

    // The threads of this process (1: safe to fork).
    static int ThreadCount();
    // The path of the running executable (to start the test binary in a helper mode).
    static std::string SelfPath();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    std::string buffer_;
    bool eof_ = false;
};

}  // namespace engine::testing
