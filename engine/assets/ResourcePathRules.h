#pragma once
// The resource paths a tool accepts from its command line or a scene's settings: relative
// steps separated by "/", none of them empty, "." or "..", and no "\". Such a path names a
// file inside the resource folder and nothing outside it.
//
//   if (!engine::IsPlainResourcePath(path)) return Fail(path + " is not a resource path");

#include <algorithm>
#include <string_view>

namespace engine {

inline bool IsPlainResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view step = path.substr(start, slash - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace engine
