#pragma once
// The bundled content/ packed once per build (the test build's test-package step, named
// to the tests by TEST_PACKAGE_DIR), which tests that load the content unchanged share
// read-only instead of packing it again each: packing bakes navigation and parses every
// template, the larger part of such a test's time. Writes go to the test's own
// persistent folder, never into a package.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// The shared package's folder, or "" when there is none or it is older than a file of
// the content folder (a content edit without a build): the caller then packs its own.
inline std::string SharedBundledPackage(const std::string& contentRoot = "content") {
    namespace fs = std::filesystem;
    const char* dir = std::getenv("TEST_PACKAGE_DIR");
    if (!dir || !*dir || contentRoot != "content") return {};
    std::error_code ec;
    const fs::file_time_type packed = fs::last_write_time(std::string(dir) + ".stamp", ec);
    if (ec) return {};
    for (fs::recursive_directory_iterator it(contentRoot, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->last_write_time(ec) > packed) {
            std::fprintf(stderr, "the shared test package is older than %s: this test packs its own\n",
                         it->path().c_str());
            return {};
        }
    }
    return ec ? std::string() : std::string(dir);
}
