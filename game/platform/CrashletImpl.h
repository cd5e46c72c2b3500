#pragma once
// The crash-report service, over the platform's crash reporter stand-in.

#include <string>

#include "engine/platform/Platform.h"

class CrashletImpl {
public:
    // Initialises the service once per process.
    static void Init() {
        if (inited_) return;
        inited_ = true;
        engine::Platform::CrashReporter().Init(AppId);
    }
    // The user id sent with crash reports (never logged).
    static void SetUserId(const std::string& userId) { engine::Platform::CrashReporter().SetUserId(userId); }

private:
    static inline bool inited_ = false;

public:
    // The crash-report application id of this product.
    static inline std::string AppId = "corvex";
};
