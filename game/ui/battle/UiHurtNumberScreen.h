#pragma once
// The local hero's damage numbers and tips: pooled screen items on the SelfHurt layer
// (at most 15 kept idle) that rise on the left edge from (130, -200) to (130, 30), fade
// and go back to their pool. Moves and fades on game time.
//
//   if (UiHurtNumberScreen* s = UiHurtNumberScreen::Create()) s->InitHurtNum(120, false, false, 1, white, false, 0);

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class xHurtNumBind;

class UiHurtNumberScreen : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiHurtNumberScreen, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCount = 15;

    // An item from the pool on its layer's canvas; null (logged by the pool) when none
    // can be had.
    static UiHurtNumberScreen* Create();
    // Fills the pool to MaxCount (a mission's load does it) with primed idle items.
    static void Warm();

    void InitHurtNum(int64_t value, bool isCure, bool isCirt, float scale, const engine::Color& customColor,
                     bool highPrecise, int32_t itemId);
    void InitBuffTips(const std::string& text, const engine::Color& color, int32_t fontSize, int32_t itemId,
                      int32_t buffId);
    // Resets the item and gives it back to its pool.
    void DestroyHurtNumber();

    int32_t GetMaxCacheCount() override;
    void OnLoadFinish() override;
    void Update() override;

    xHurtNumBind* UiBind() const { return _uiBind.Get(); }
    bool InMove() const { return _inMove; }
    bool InFade() const { return _inFade; }

private:
    // False (logged, item given back) when the template's widgets are missing.
    bool CheckBind();
    void TweenLocal();
    float Alpha() const;
    void SetAlpha(float alpha);

    engine::Ref<xHurtNumBind> _uiBind;
    float _hurtNumberScale = 1.0f;
    bool _isCirt = false;
    bool _isCure = false;
    bool _highPrecise = false;
    engine::Color _customColor = engine::Color::White;
    int32_t _iconItemId = 0;
    int32_t _iconBuffId = 0;
    engine::Vector3 _defaultLocalScale;
    engine::Vector3 _targetPos;
    bool _inMove = false;
    bool _inFade = false;
};
