#pragma once
// The pooled screen arrow of one enemy the hero can damage: while the enemy is off screen
// it sits at the left or right edge turned towards it and pulsing, its inner image lit
// while the enemy's attack warning is on. Its per-frame test also tells the mission's
// enemy-fire limiter whether the enemy is on screen (AddControl / OutScreen): an enemy
// without an arrow never counts as on screen there. The HUD root makes one per enemy:
//
//   UIMonsterArrow::Create(monster);   // null when none can be had (logged by the pool)

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class MonsterBase;
class XUI_Image;

namespace engine {
class RectTransform;
}

// The widgets of the arrow's template.
class UIMonsterArrowBind : public engine::Component {
    ENGINE_COMPONENT(UIMonsterArrowBind, engine::Component)
public:
    engine::Ref<XUI_Image> Image;
};

class UIMonsterArrow : public XUI_CacheInstance {
    ENGINE_COMPONENT(UIMonsterArrow, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 10;
    // Slack left and right of the screen before an enemy counts as off screen (pixels).
    static constexpr float ScreenSlack = 30.0f;
    // How far inside the canvas edge the arrow sits.
    static constexpr float EdgeInset = 40.0f;
    static constexpr float MinScale = 0.8f;
    static constexpr float MaxScale = 1.3f;

    // An arrow from the pool for the enemy, hidden; null when none can be had.
    static UIMonsterArrow* Create(MonsterBase* monster);
    // Tells the limiter the enemy is off screen and goes back to the pool.
    void DoRecycle();

    void Update() override;
    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

    MonsterBase* Monster() const;
    UIMonsterArrowBind* Bind() const { return _bind.Get(); }
    float CurrScale() const { return _currScale; }

private:
    void UpdateScale();

    engine::Ref<engine::RectTransform> _rect;
    engine::Vector2 _screenCenter;
    engine::Ref<MonsterBase> _monster;
    engine::Ref<UIMonsterArrowBind> _bind;
    float _currScale = 0;
    float _scaleChange = 0;
};
