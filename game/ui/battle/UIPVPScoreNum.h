#pragma once
// The floating score number of the versus HUD: "+score" over a side's score, yellow with
// the head-shot icon or green with the kill icon. It rises (7 × dt), waits 1 s, fades
// (10 × dt) on game time and goes back to its pool, which keeps 15 idle.
//
//   if (UIPVPScoreNum* n = UIPVPScoreNum::Create(score->GetTransform()))
//       n->InitScoreNum(false, "120", true);

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Image;
class XUI_NumberImage;

// The widgets and settings of the score number's template.
class UIPVPScoreNumBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPScoreNumBind, engine::Component)
public:
    engine::Ref<XUI_NumberImage> label;
    engine::Ref<XUI_Image> HeadShotIcon;
    engine::Ref<XUI_Image> KillIcon;
    engine::Ref<XUI_Image> PreciseKillIcon;
    engine::Ref<XUI_Image> IconBg;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<engine::RectTransform> RootRectTrans;
    float ScoreNumberScale = 1.0f;
    float StartPosY = 0.0f;
    float TargetPosY = 60.0f;
};

class UIPVPScoreNum : public XUI_CacheInstance {
    ENGINE_COMPONENT(UIPVPScoreNum, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 15;
    static constexpr float WaitSeconds = 1.0f;

    // A pooled number under parent; null when the pool gives none.
    static UIPVPScoreNum* Create(engine::Transform* parent);

    void InitScoreNum(bool isEnemy, const std::string& scoreNum, bool isHeadShot);
    void SetStrValue(const std::string& value);

    int32_t GetMaxCacheCount() override { return MaxCacheCount; }
    void OnLoadFinish() override;
    void Update() override;
    // Clears the number and recycles it.
    void DestroyScoreNumber();

    UIPVPScoreNumBind* Bind() const { return _uiBind.Get(); }
    bool InMove() const { return _inMove; }
    bool InWait() const { return _inWait; }
    bool InFade() const { return _inFade; }
    bool HighPrecise() const { return _highPrecise; }
    engine::Vector2 TargetPos() const { return _targetPos; }

private:
    bool _inMove = false;
    bool _inFade = false;
    bool _inWait = false;
    engine::Vector2 _targetPos;
    engine::Ref<UIPVPScoreNumBind> _uiBind;
    bool _highPrecise = false;
    float _time0 = 0.0f;
};
