#pragma once
// A folder private to the running test case: made on first use in a case, removed when
// the next case asks for one and when the process exits. The cases of a suite share a
// process, so each starts with an empty folder.

#include <filesystem>

namespace engine::testing {

const std::filesystem::path& TempDir();

}  // namespace engine::testing
