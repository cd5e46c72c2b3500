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

#include "engine/core/Log.h"
#include "engine/text/File.h"
#include "game/boot/FileUtility.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 4 || argc > 5) {
        engine::Log::Error("usage: scramble encode <in> <out> [format] | scramble decode <in> <out>");
        return 2;
    }
    const std::string_view mode = argv[1];
    engine::IoResult<engine::Bytes> in = engine::File::ReadAllBytes(argv[2]);
    if (!in.Ok()) {
        engine::Log::Errorf("scramble: cannot read {}: {}", argv[2], in.error);
        return 1;
    }
    engine::Bytes out;
    if (mode == "encode") {
        int format = 5;
        if (argc == 5) format = std::atoi(argv[4]);
        if (format < 3 || format > 5) {
            engine::Log::Errorf("scramble: format must be 3, 4 or 5, not {}", argv[4]);
            return 2;
        }
        out = FileUtility::CopyFrom(in.value, static_cast<uint8_t>(format));
    } else if (mode == "decode" && argc == 4) {
        std::optional<engine::Bytes> plain = FileUtility::TryCopyTo(in.value);
        if (!plain) {
            engine::Log::Errorf("scramble: {} is damaged", argv[2]);
            return 1;
        }
        out = std::move(*plain);
    } else {
        engine::Log::Error("usage: scramble encode <in> <out> [format] | scramble decode <in> <out>");
        return 2;
    }
    if (engine::IoStatus s = engine::File::WriteAllBytes(argv[3], out); !s) {
        engine::Log::Errorf("scramble: cannot write {}: {}", argv[3], s.error);
        return 1;
    }
    return 0;
}
