// Scrambles or unscrambles a stored file (local storage records, scrambled
// text resources).
//
//   scramble encode <in> <out> [format]    format 3, 4 or 5 (default 5)
//   scramble decode <in> <out>             fails on a damaged file
//
// An empty file encodes to a bare header and decodes back to an empty file.
// The scrambler is obfuscation, not protection: this tool reads every file.

#include <csignal>
#include <optional>
#include <string>
#include <string_view>

#include "apps/Usage.h"
#include "engine/core/Log.h"
#include "engine/text/File.h"
#include "game/boot/FileUtility.h"

namespace {

constexpr std::string_view Usage =
    "usage: scramble encode <in> <out> [format]    format 3, 4 or 5 (default 5)\n"
    "       scramble decode <in> <out>             fails on a damaged file\n";

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode != "encode" && mode != "decode") {
        return apps::UsageError(Usage, mode.empty() ? "" : "scramble: unknown argument " + std::string(mode));
    }
    if (argc < 4 || argc > (mode == "encode" ? 5 : 4)) return apps::UsageError(Usage);
    int format = 5;
    if (argc == 5) {
        const std::string_view f = argv[4];
        format = f == "3" ? 3 : f == "4" ? 4 : f == "5" ? 5 : 0;
        if (format == 0) return apps::UsageError(Usage, "scramble: format must be 3, 4 or 5, not " + std::string(f));
    }

    engine::IoResult<engine::Bytes> in = engine::File::ReadAllBytes(argv[2]);
    if (!in.Ok()) {
        engine::Log::Errorf("scramble: cannot read {}: {}", argv[2], in.error);
        return 1;
    }
    engine::Bytes out;
    if (mode == "encode") {
        out = FileUtility::CopyFrom(in.value, static_cast<uint8_t>(format));
    } else {
        std::optional<engine::Bytes> plain = FileUtility::TryCopyTo(in.value);
        if (!plain) {
            engine::Log::Errorf("scramble: {} is damaged", argv[2]);
            return 1;
        }
        out = std::move(*plain);
    }
    if (engine::IoStatus s = engine::File::WriteAllBytes(argv[3], out); !s) {
        engine::Log::Errorf("scramble: cannot write {}: {}", argv[3], s.error);
        return 1;
    }
    return 0;
}
