#pragma once
// How every program answers its arguments: "--help" or "-h" prints the usage on standard
// output and exits 0; an unknown or bad argument prints the problem and the usage on
// standard error and exits 2.
//
//   constexpr std::string_view Usage = "usage: tool <in> <out>\n";
//   int main(int argc, char** argv) {
//       if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
//       ...
//       if (unknown) return apps::UsageError(Usage, "tool: unknown argument " + arg);
//   }

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace apps {

inline bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Any argument asks for help (checked before the others, so "--help" wins over a bad one).
inline bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsHelp(argv[i])) return true;
    }
    return false;
}

inline int ShowUsage(std::string_view usage) {
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return 0;
}

inline int UsageError(std::string_view usage, std::string_view problem = {}) {
    if (!problem.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(problem.size()), problem.data());
    std::fwrite(usage.data(), 1, usage.size(), stderr);
    return 2;
}

// The whole argument handling of a program that takes only positional arguments, from
// minCount to maxCount of them: help first, then any argument starting with "-" is
// unknown, then the count; run gets the arguments and gives the exit status.
//
//   return apps::RunWithPositionalArgs(argc, argv, "tool", Usage, 2, 3, RunTool);
template <class Run>
int RunWithPositionalArgs(int argc, char** argv, std::string_view tool, std::string_view usage, size_t minCount,
                          size_t maxCount, Run run) {
    if (AsksForHelp(argc, argv)) return ShowUsage(usage);
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a.starts_with("-")) return UsageError(usage, std::string(tool) + ": unknown argument " + a);
    }
    if (args.size() < minCount || args.size() > maxCount) return UsageError(usage);
    return run(args);
}

}  // namespace apps
