#pragma once
// The lock-on marker the quick-draw skill puts on each enemy it marks: a circle that
// shrinks from 1.5 to 0.5 over the aiming time (game time), and a skull shown once the
// stored-up damage would kill. Pooled (at most 10 in use); follows the enemy's centre.
//
//   UIMonsterSkull::Create(enemy, 3, [](UIMonsterSkull* skull) { ... });
//   skull->ShowSkull();  skull->Release();

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"

class XUI_Image;

namespace engine {
class Transform;
}

// The widgets of the marker's template.
class UIMonsterSkullBind : public engine::Component {
    ENGINE_COMPONENT(UIMonsterSkullBind, engine::Component)
public:
    engine::Ref<XUI_Image> SkullIcon;
    engine::Ref<XUI_Image> Circle;
};

class UIMonsterSkull : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(UIMonsterSkull, XUI_CacheMissionUi)
public:
    static constexpr int32_t MaxCacheCount = 10;
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xMonsterSkull.prefab";

    // A marker bound to the enemy for totalTime seconds, handed to the callback when the
    // pool answers (nothing for a null enemy).
    static void Create(MonsterBase* monster, float totalTime, const std::function<void(UIMonsterSkull*)>& callback);
    // Markers in use now.
    static int32_t ActiveCount();

    void Bind(MonsterBase* monster, float totalTime);
    // Once per binding: the circle snaps to 0.5 (unscaled time) and the skull shows.
    void ShowSkull();
    void Release();
    bool InSkull() const { return _inSkull; }

    UIMonsterSkullBind* UiBind();

    void OnCreate() override;
    void OnLateUpdate() override;

    engine::Ref<MonsterBase> Master;

private:
    void UpdatePlace();

    engine::Ref<UIMonsterSkullBind> _uiBind;
    engine::Ref<engine::Transform> _cacheTransForm;
    engine::Ref<engine::Transform> _slot;
    engine::Vector3 _defaultLocalScale;
    engine::Tween _scaleTween;
    bool _inSkull = false;
};
