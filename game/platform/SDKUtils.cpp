/*
 * Carries an action from game code to the matching rows of a facade table. InvokeReflect records
 * the call, runs the test hook and hands over to InvokeCaller, while CallVoice goes there
 * directly. InvokeCaller walks the table and, for each matching row, has Bind check the arguments,
 * with Fit converting single values, before the handler runs. Failures stay within their row, so
 * one broken SDK does not stop the others.
 */
#include "game/platform/SDKUtils.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/platform/SDKCalls.h"

namespace {

// The value for a parameter of `kind`, converting a 32-bit integer to a 64-bit one, a
// float or an enumeration; null when it does not fit.
std::optional<SdkValue> Fit(const SdkValue& v, SdkParam kind) {
    // The comparison works because SdkParam starts at 1 and follows the order of SdkValue's
    // storage, where null is 0: String is 5 and so is std::string. A new kind must take the same
    // place in both.
    const size_t index = v.Get().index();
    if (index == static_cast<size_t>(kind)) return v;
    if (v.IsNull()) {
        // A null text or list reads as an empty one.
        switch (kind) {
            case SdkParam::String: return SdkValue(std::string());
            case SdkParam::StringList: return SdkValue(std::vector<std::string>());
            case SdkParam::ActionList: return SdkValue(std::vector<SdkAction>());
            case SdkParam::ResultActionList: return SdkValue(std::vector<SdkResultAction>());
            case SdkParam::Callbacks: return SdkValue(SdkCallbacks());
            default: break;
        }
    }
    // Only 32-bit integers convert. An int64_t is refused for an Int32 or Float parameter, and a
    // bool for any number.
    if (v.Is<int32_t>()) {
        const int32_t i = v.As<int32_t>();
        switch (kind) {
            case SdkParam::Int64: return SdkValue(int64_t{i});
            case SdkParam::Float: return SdkValue(static_cast<float>(i));
            case SdkParam::SceneType: return SdkValue(static_cast<ESceneType>(i));
            default: break;
        }
    }
    return std::nullopt;
}

// The arguments checked against the entry's parameters; throws with the reason.
SdkArgs Bind(const SdkEntry& entry, const SdkArgs& args) {
    // LoadFullScreenAdAdmixAdSDK has one parameter, one of them optional, so least is 0. optional
    // must not exceed the parameter count, or this unsigned subtraction wraps.
    const size_t least = entry.params.size() - entry.optional;
    if (args.size() < least || args.size() > entry.params.size()) {
        throw std::invalid_argument(entry.name + ": takes " + std::to_string(entry.params.size()) + " arguments, got " +
                                    std::to_string(args.size()));
    }
    SdkArgs bound;
    bound.reserve(args.size());
    // Left-out trailing arguments are not filled in, so bound may be shorter than params.
    for (size_t i = 0; i < args.size(); ++i) {
        std::optional<SdkValue> v = Fit(args[i], entry.params[i]);
        if (!v) {
            throw std::invalid_argument(entry.name + ": argument " + std::to_string(i + 1) + " is a " +
                                        args[i].KindName() + " of the wrong kind");
        }
        bound.push_back(std::move(*v));
    }
    return bound;
}

}  // namespace

SdkArgs SDKUtils::InvokeReflect(std::string_view nameFilter, SdkArgs args) {
    HOTFIX_STATIC(SDKUtils, InvokeReflect, nameFilter, args);
    Call call{std::string(nameFilter), {}};
    for (const SdkValue& v : args) call.args.push_back(v.ToAny());
    // Dropping the oldest first keeps the record at CallsKept: with 512 held, one goes and one
    // comes.
    if (Calls.size() >= CallsKept) Calls.pop_front();
    Calls.push_back(call);
    // Runs outside the per-row try, so an exception here reaches the caller and no row runs,
    // though the call is already recorded. The hook gets the local copy, which stays valid if it
    // dispatches again and changes Calls.
    if (OnInvoke) OnInvoke(call);
    return InvokeCaller(SdkCaller(), nameFilter, args);
}

SdkArgs SDKUtils::CallVoice(std::string_view nameFilter, SdkArgs args) {
    HOTFIX_STATIC(SDKUtils, CallVoice, nameFilter, args);
    return InvokeCaller(VoiceCaller(), nameFilter, args);
}

SdkArgs SDKUtils::InvokeCaller(const SdkFacade& caller, std::string_view nameFilter, const SdkArgs& args) {
    HOTFIX_STATIC(SDKUtils, InvokeCaller, caller, nameFilter, args);
    SdkArgs results;
    for (const SdkEntry& entry : caller.Entries()) {
        if (!InitFilter(entry, nameFilter)) continue;
        // An empty filter matches the whole table, initialisers included.
        if (!nameFilter.empty() && !std::string_view(entry.name).starts_with(nameFilter)) continue;
        if (enableLog) Dbg::Log(std::string(nameFilter) + "=> invoke member:" + entry.name);
        try {
            // Bind sits inside the try so that a mismatch skips this row only. Failed rows add
            // nothing, so a result's position does not tell which row gave it.
            results.push_back(entry.body(Bind(entry, args)));
        } catch (const std::exception& e) {
            Dbg::LogError(std::string("SDK call ") + entry.name + " failed: " + e.what());
        } catch (...) {
            Dbg::LogError(std::string("SDK call ") + entry.name + " failed");
        }
    }
    return results;
}

bool SDKUtils::InitFilter(const SdkEntry& entry, std::string_view criterion) {
    HOTFIX_STATIC(SDKUtils, InitFilter, entry, criterion);
    return true;
}

bool SDKUtils::AnyTrue(const SdkArgs& results) {
    HOTFIX_STATIC(SDKUtils, AnyTrue, results);
    for (const SdkValue& v : results) {
        // An empty list gives false, so a query whose rows all failed reads as a no.
        if (v.IsTrue()) return true;
    }
    return false;
}

SDKCalls& SDKUtils::SdkCaller() {
    HOTFIX_STATIC(SDKUtils, SdkCaller);
    // Built on first use and kept, so testChain lasts across calls.
    static SDKCalls caller;
    return caller;
}

SDKVoice& SDKUtils::VoiceCaller() {
    HOTFIX_STATIC(SDKUtils, VoiceCaller);
    static SDKVoice caller;
    return caller;
}
