#pragma once
// One entry of an SDK facade: a name, the kinds of its parameters and a handler that
// forwards to one wrapper; and the facade base whose table the dispatch walks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/platform/SdkValue.h"

// A parameter's kind; the order follows SdkValue's storage.
enum class SdkParam : int32_t {
    Bool = 1,
    Int32,
    Int64,
    Float,
    String,
    SceneType,
    StringList,
    ActionList,
    ResultActionList,
    Callbacks,
};

struct SdkEntry {
    std::string name;
    std::vector<SdkParam> params;
    // Values already checked against params (and converted). Returns null for none.
    std::function<SdkValue(const SdkArgs&)> body;
    // Trailing parameters that may be left out (a caller that passes more than the
    // entry needs).
    size_t optional = 0;
};

class SdkFacade {
public:
    virtual ~SdkFacade() = default;
    // In table order; names are unique.
    virtual const std::vector<SdkEntry>& Entries() const = 0;
};
