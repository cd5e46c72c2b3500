// fuzz-libs: game_recording
// A recorded session's file, as `game --replay` reads it. A file that is refused says why
// and leaves the target untouched; one that is read writes back to a file that reads to
// the same recording (and so writes the same bytes again).

#include <cstdint>
#include <string>

#include "apps/game/SessionRecording.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The corpus's files name this build.
constexpr const char* kBuild = "fuzz-build";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    SessionRecording read;
    read.seed = 17;
    std::string error;
    if (!SessionRecording::Read(fuzz::Text(data, size), kBuild, read, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(read.seed == 17 && read.deltas.empty() && read.items.empty());
        return 0;
    }
    FUZZ_CHECK(!read.deltas.empty());
    for (const SessionRecording::Item& item : read.items)
        FUZZ_CHECK(item.frame >= 1 && item.frame <= static_cast<int64_t>(read.deltas.size()));
    const std::string written = read.Write();
    SessionRecording again;
    FUZZ_CHECK(SessionRecording::Read(written, kBuild, again, error));
    FUZZ_CHECK(again.Write() == written);
    FUZZ_CHECK(again.items.size() == read.items.size() && again.deltas == read.deltas);
    return 0;
}
