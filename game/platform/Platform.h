#pragma once
// Product settings handed to the SDKs and the network steps of start-up.
//
//   if (Platform::ForceOnline) ShowRetryDialog(); else GoOnWithoutIt();

#include <string>

class Platform {
public:
    // The boot chain and the resource update retry a failed network step instead of
    // going on without it.
    static inline bool ForceOnline = true;
    // The ad code id handed to the SDKs.
    static inline std::string AdCodeId;
    // The channel label of this build (the address service's "{0}").
    static inline std::string Channel = "dev";
    // The device identifier given to the crash reporter as its user id.
    static inline std::string DeviceId;
    // Debug-only buttons show also outside a debug build.
    static inline bool ForceShowDebugButton = false;
};
