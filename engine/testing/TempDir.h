#pragma once
// A folder private to the running test process (each test runs in its own
// process). Created on first use and removed when the process exits.

#include <filesystem>

namespace engine::testing {

const std::filesystem::path& TempDir();

}  // namespace engine::testing
