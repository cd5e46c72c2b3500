#pragma once
// Shared by the fuzz targets: a quiet log, a private folder, and the checks that
// turn a broken promise of a reader into a crash the fuzzer keeps.
//
// Every target is one LLVMFuzzerTestOneInput. Under clang it links libFuzzer; in the
// test build it links ReplayMain.cpp, which feeds it the files of the corpus.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

// Once per process: the engine log off stderr (FUZZ_LOG=1 keeps it), a private temp
// folder as the data, persistent and storage folders. Returns that folder.
const std::string& Setup();

// A file of the repository (the bundled content, say) by its path from the root.
inline std::string Source(std::string_view path) { return std::string(FUZZ_SOURCE_DIR "/").append(path); }

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The text before and after the first `separator` (all of it and "" when there is none).
inline std::pair<std::string_view, std::string_view> Split(std::string_view text, char separator = '\0') {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

// The first byte as a selector (0 for an empty input) and the rest.
inline std::pair<uint8_t, std::string_view> Selector(std::string_view text) {
    if (text.empty()) return {0, {}};
    return {static_cast<uint8_t>(text[0]), text.substr(1)};
}

[[noreturn]] inline void Broken(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

// A reader's promise that must hold for every input.
#define FUZZ_CHECK(cond)                                        \
    do {                                                        \
        if (!(cond)) ::fuzz::Broken(__FILE__, __LINE__, #cond); \
    } while (0)
