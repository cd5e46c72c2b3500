#pragma once
// The shared memory of an enemy unit's AI and skills: values by key name (EBlackBoard).
// Each key holds one kind of value by convention; a read of another kind, or of an
// absent key, gives the kind's empty value (0, false, the zero point, null).
//
//   ai->BlackBorad.SetValue(EBlackBoard::AimCircle, effect);
//   Effect* circle = ai->BlackBorad.GetValue<Effect>(EBlackBoard::AimCircle);

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Effect;

// The blackboard's key names.
class EBlackBoard {
public:
    static constexpr const char* AimCircle = "AimCircle";
    static constexpr const char* Follow = "Follow";
    static constexpr const char* AimLine = "AimLine";
    static constexpr const char* UVA_Pos = "UVA_Pos";
    static constexpr const char* GrenadesTipsId = "GrenadesTipsId";
    static constexpr const char* RpgBullet = "RpgBullet";
    static constexpr const char* RpgBullet2 = "RpgBullet2";
};

class AIBlackBoard {
public:
    // Empties the store (the AI owner calls it once, when it is made).
    void Init();
    // Leaves every entry in place: a unit's skills keep their keys for the owner's life
    // and set them back to nothing themselves when they stop.
    void Clear();

    void SetValue(const std::string& key, int32_t value) { dict[key] = value; }
    void SetValue(const std::string& key, float value) { dict[key] = value; }
    void SetValue(const std::string& key, bool value) { dict[key] = value; }
    void SetValue(const std::string& key, const engine::Vector3& value) { dict[key] = value; }
    // Any scene object; null stores nothing under the key (it reads as absent).
    void SetValue(const std::string& key, const engine::Object* value) {
        dict[key] = engine::Ref<engine::Object>(value);
    }

    int32_t GetInt(const std::string& key) const { return Read<int32_t>(key, 0); }
    float GetFloat(const std::string& key) const { return Read<float>(key, 0.0f); }
    bool GetBool(const std::string& key) const { return Read<bool>(key, false); }
    engine::Vector3 GetVector3(const std::string& key) const {
        return Read<engine::Vector3>(key, engine::Vector3::Zero);
    }
    // The live object under the key as T; null when absent, destroyed or of another class.
    template <class T>
    T* GetValue(const std::string& key) const {
        return dynamic_cast<T*>(Read<engine::Ref<engine::Object>>(key, nullptr).Get());
    }

    // The effect under the key (the aim-circle and grenade readers).
    Effect* GetEffect(const std::string& key) const;
    void SetEffect(const std::string& key, Effect* effect);

private:
    using Value = std::variant<int32_t, float, bool, engine::Vector3, engine::Ref<engine::Object>>;
    template <class T>
    T Read(const std::string& key, T absent) const {
        auto it = dict.find(key);
        if (it == dict.end()) return absent;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : absent;
    }

    std::unordered_map<std::string, Value> dict;
};
