#pragma once
// The install-attribution SDK, started with the other SDKs.

#include <string>

class IInstallo {
public:
    static IInstallo& Inst();
    // Initialises the SDK with the developer key and app id, then starts it.
    void Init();
};
