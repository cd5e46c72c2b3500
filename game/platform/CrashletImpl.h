#pragma once
// Crash reporting, set up once as the launcher starts; device details go with every
// reported log.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/StartupSdks.h"

class CrashletImpl {
public:
    using Extras = engine::ICrashReporter::Extras;

    static void Init();
    // The crash reports' user id (never logged).
    static void SetUserId(const std::string& userId);
    static void SetLogCallbackExtrasHandler(std::function<Extras()> handler);
    // The device details, keys in their fixed order.
    static Extras MyLogCallbackExtrasHandler();

    static inline bool inited = false;
};
