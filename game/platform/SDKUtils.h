#pragma once
// The one door from game code to the phone's SDKs: an action name and its arguments
// reach every facade entry whose name begins with the action (GameInit reaches the
// five initialisers), and the entries' results come back in table order.
//
//   SDKUtils::InvokeReflect("SetUserId", {std::to_string(pid)});
//   bool in = SDKUtils::AnyTrue(SDKUtils::InvokeReflect("HasLogin"));
//
// A failing entry is logged and skipped; an action that no entry answers does nothing.

#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/SdkEntry.h"
#include "game/platform/SdkValue.h"

class SDKCalls;
class SDKVoice;

class SDKUtils {
public:
    static SdkArgs InvokeReflect(std::string_view nameFilter, SdkArgs args = {});
    static SdkArgs CallVoice(std::string_view nameFilter, SdkArgs args = {});
    // The dispatch over either facade object.
    static SdkArgs InvokeCaller(const SdkFacade& caller, std::string_view nameFilter, const SdkArgs& args);
    // The entry filter: accepts every entry.
    static bool InitFilter(const SdkEntry& entry, std::string_view criterion);
    // True when any result is the bool true (boolean queries: "HasLogin", "CheckAdVaild").
    static bool AnyTrue(const SdkArgs& results);

    static SDKCalls& SdkCaller();
    static SDKVoice& VoiceCaller();

    // Every dispatched call writes its "invoke member" line while set.
    static inline bool enableLog = true;

    // What tests observe of the game's actions: the last dispatches through
    // InvokeReflect (at most CallsKept), each argument as the value it holds (an int32_t,
    // a std::string, an SdkCallbacks table, ...), and a hook run before each one, which
    // may throw as a failing platform would.
    struct Call {
        std::string prefix;
        std::vector<std::any> args;
    };
    static constexpr size_t CallsKept = 512;
    static inline std::deque<Call> Calls;
    static inline std::function<void(const Call&)> OnInvoke;
};
