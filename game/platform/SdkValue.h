#pragma once
// One argument or result of an SDK action: a closed set of kinds, as the platform
// wrappers take them.
//
//   SDKUtils::InvokeReflect("TrackClick", {int32_t{17}});
//   SDKUtils::InvokeReflect("DoPurchase", {productId, SdkCallbacks{{"onPurchaseOk", ok}}});

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/config/SceneDeploy.h"

// Callbacks the SDK wrappers accept from game code.
using SdkAction = std::function<void()>;
using SdkResultAction = std::function<void(int32_t code, const std::string& text)>;
// By name; each takes one JSON text (the shape of MultiCaller's table).
using SdkCallbacks = std::map<std::string, std::function<void(const std::string&)>>;

class SdkValue {
public:
    // Null first, so a default value is null.
    using Storage =
        std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, ESceneType, std::vector<std::string>,
                     std::vector<SdkAction>, std::vector<SdkResultAction>, SdkCallbacks>;

    SdkValue() = default;
    SdkValue(std::nullptr_t) {}
    SdkValue(bool v) : v_(v) {}
    SdkValue(int32_t v) : v_(v) {}
    SdkValue(int64_t v) : v_(v) {}
    SdkValue(float v) : v_(v) {}
    SdkValue(std::string v) : v_(std::move(v)) {}
    SdkValue(const char* v) : v_(std::string(v ? v : "")) {}
    SdkValue(ESceneType v) : v_(v) {}
    SdkValue(std::vector<std::string> v) : v_(std::move(v)) {}
    SdkValue(std::vector<SdkAction> v) : v_(std::move(v)) {}
    SdkValue(std::vector<SdkResultAction> v) : v_(std::move(v)) {}
    SdkValue(SdkCallbacks v) : v_(std::move(v)) {}
    // Tables written with by-value callbacks convert to the same kind.
    SdkValue(const std::map<std::string, std::function<void(std::string)>>& table) {
        SdkCallbacks c;
        for (const auto& entry : table) c.emplace(entry.first, [fn = entry.second](const std::string& s) { fn(s); });
        v_ = std::move(c);
    }

    const Storage& Get() const { return v_; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(v_);
    }
    template <class T>
    const T& As() const {
        return std::get<T>(v_);
    }
    // Whether it is the bool true (boolean queries read a result list with it).
    bool IsTrue() const { return Is<bool>() && As<bool>(); }
    // The kind's name, for the logged failure of a mismatched argument.
    const char* KindName() const;
    // The held value as std::any (null as an empty any).
    std::any ToAny() const;

private:
    Storage v_;
};

using SdkArgs = std::vector<SdkValue>;
