#pragma once
// Record conventions: the JSON parameter column.
//
// A record class (suffix `Deploy`, base Conditionable) has one public field per column,
// registered in declaration order with the key column first; private fields (named with a
// leading "_") are caches, never columns. A column read as JSON carries the JSON-object
// mark: `r.Field("luckyStoryType", &MissionWaveDeploy::luckyStoryType).JsonObjectField()`,
// or `r.JsonObject()` on a class whose values always come as JSON.
//
// Some records name a behaviour class in one column and hold its parameters as JSON in
// another. The parameters are parsed once into the behaviour class's nested parameter
// class (its own, else the nearest base's that derives from the family's parameter base)
// and kept on the record:
//
//   class GunDeploy : public Conditionable {
//       ...
//       std::string PropsClass, Params;
//       Gun::Param* GetParam() {
//           return _paramCache.Get(Params, Common::GetType(PropsClass), JsonParamCache<Gun::Param>::DbgError);
//       }
//   private:
//       JsonParamCache<Gun::Param> _paramCache;
//   };
//
// A missing class or a class without a parameter class gives null and is not kept; a bad
// JSON text is reported on every call (nothing is kept either).
//
// GetOrDefault is for behaviours that read their parameters unconditionally: a row whose
// class declares a parameter class of its own (not the family base) but whose column is
// empty gets a default object of that class, kept, with one error logged for the row.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"

template <class P>
class JsonParamCache {
public:
    using Report = std::function<void(const std::string& error)>;

    JsonParamCache() = default;
    JsonParamCache(const JsonParamCache&) = delete;
    JsonParamCache& operator=(const JsonParamCache&) = delete;

    // The kept parameters, else parsed from json into the parameter class of
    // behaviourClass; null when there are none.
    P* Get(std::string_view json, const engine::TypeInfo* behaviourClass, const Report& reportBadJson) {
        NO_HOTFIX;
        if (cache_) return cache_.get();
        if (json.empty() || !behaviourClass) return nullptr;
        const engine::TypeInfo* paramType = Common::LookupNestedType(behaviourClass, &P::StaticType(), Common::Public);
        if (!paramType || !paramType->CanCreate()) return nullptr;
        std::string error;
        std::unique_ptr<P> made = engine::JsonCreate<P>(json, *paramType, &error);
        if (!made) {
            if (reportBadJson) reportBadJson(error);
            return nullptr;
        }
        cache_ = std::move(made);
        return cache_.get();
    }

    // Get, else (empty column, a class with a parameter class of its own) the defaults of
    // that class, reported once through report with rowName.
    P* GetOrDefault(std::string_view json, const engine::TypeInfo* behaviourClass, std::string_view rowName,
                    const Report& report) {
        NO_HOTFIX;
        if (cache_ || !json.empty()) return Get(json, behaviourClass, report);
        if (!behaviourClass) return nullptr;
        const engine::TypeInfo* paramType = Common::LookupNestedType(behaviourClass, &P::StaticType(), Common::Public);
        if (!paramType || paramType == &P::StaticType() || !paramType->CanCreate()) return nullptr;
        std::unique_ptr<P> made(paramType->CreateAs<P>());
        if (!made) return nullptr;
        if (report)
            report(std::string(rowName) + ": " + behaviourClass->Name() + " has no parameters; using the defaults");
        cache_ = std::move(made);
        return cache_.get();
    }

    P* Cached() const { return cache_.get(); }
    explicit operator bool() const { return cache_ != nullptr; }

    // The two ways the records report a bad text.
    static void DbgError(const std::string& error) { Dbg::LogError(error); }
    static void EngineError(const std::string& error) { engine::Log::Error(error); }

private:
    std::unique_ptr<P> cache_;
};
