#pragma once
// The SDK facade's entries, in table order; each forwards to one wrapper, named by its
// suffix: GPGS (sign-in and billing), TA (analytics), AdmixAdSDK (ads), IInstallo
// (attribution), FB (social).

#include <functional>
#include <vector>

#include "game/platform/SdkEntry.h"

class SDKCalls : public SdkFacade {
public:
    SDKCalls();
    const std::vector<SdkEntry>& Entries() const override { return entries_; }

    // The chain that DoNothing extends and runs (three test lines a call).
    std::vector<std::function<void()>> testChain;

private:
    std::vector<SdkEntry> entries_;
};

// The voice facade: one entry, Init(uid), which does nothing.
class SDKVoice : public SdkFacade {
public:
    SDKVoice();
    const std::vector<SdkEntry>& Entries() const override { return entries_; }

private:
    std::vector<SdkEntry> entries_;
};
