/*
 * Shows a level as a row of stars and animates the scale of a single one. SetLevel decides which
 * stars are active, while PlayAni only scales, so the level has to be set before its star can be
 * seen popping in. One tween handle is shared, so a new pop replaces the running one.
 */
#include "game/ui/herogun/UiHeroStarBind.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(UiHeroStarBind) { r.Field("StarObj", &UiHeroStarBind::StarObj); }

// Two straight pieces that meet at 1.5. For example 0 gives 0.8, 0.35 gives 1.15, 0.7 gives 1.5,
// 0.85 gives 1.25 and 1 gives 1.
float UiHeroStarBind::PopScale(float v) {
    HOTFIX_STATIC(UiHeroStarBind, PopScale, v);
    if (v <= 0.7f) return 0.8f + (1.5f - 0.8f) * (v / 0.7f);
    return 1.5f + (1.0f - 1.5f) * ((v - 0.7f) / 0.3f);
}

void UiHeroStarBind::InitObj() {
    HOTFIX(UiHeroStarBind, InitObj);
    for (const engine::Ref<XUI_Image>& star : StarObj)
        if (XUI_Image* s = star.Get()) s->GetGameObject()->SetActive(false);
}

void UiHeroStarBind::SetLevel(int32_t level) {
    HOTFIX(UiHeroStarBind, SetLevel, level);
    // Stored as given, not cut to the number of stars: level 7 with 5 stars keeps 7 and shows 5.
    Level = level;
    InitObj();
    const int32_t shown = std::min<int32_t>(level, static_cast<int32_t>(StarObj.size()));
    for (int32_t i = 0; i < shown; ++i)
        if (XUI_Image* s = StarObj[static_cast<size_t>(i)].Get()) s->GetGameObject()->SetActive(true);
}

void UiHeroStarBind::PlayAni(int32_t level) {
    HOTFIX(UiHeroStarBind, PlayAni, level);
    if (level < 1 || level > static_cast<int32_t>(StarObj.size())) return;
    XUI_Image* star = StarObj[static_cast<size_t>(level - 1)].Get();
    if (!star) return;
    _tween.Kill();
    engine::Ref<engine::Transform> t = star->GetTransform();
    // Hides the star during the delay; without it the star would stand at its old size and then
    // jump to 0.8.
    t->SetLocalScale(engine::Vector3::Zero);
    // The progress value is shared by getter and setter, which both run after this method has
    // returned, so it cannot be a local variable.
    auto v = std::make_shared<float>(0.0f);
    _tween = engine::Tweens::To([v] { return *v; },
                                [v, t](float x) {
                                    *v = x;
                                    const float s = PopScale(x);
                                    if (engine::Transform* tr = t.Get()) tr->SetLocalScale(engine::Vector3(s, s, s));
                                },
                                1.0f, PopSeconds)
                 .SetDelay(PopDelay)
                 .SetEase(engine::Ease::Linear);
}

void UiHeroStarBind::KillTween() {
    HOTFIX(UiHeroStarBind, KillTween);
    // Completing the tween leaves the star at scale 1 instead of frozen halfway.
    _tween.Kill(true);
    _tween = {};
}

void UiHeroStarBind::OnDestroyed() {
    HOTFIX(UiHeroStarBind, OnDestroyed);
    KillTween();
    engine::Object::Destroy(GetGameObject());
    engine::Component::OnDestroyed();
}
