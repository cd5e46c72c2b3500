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

#include <cstdio>
#include <string_view>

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

}  // namespace apps
