#pragma once
// A pooled floating text: rises 50 units in 2.5 s, fades out in 0.5 s and goes back
// to its pool (at most 15 idle kept). Moves and fades on game time.
//
//   UiNumberTips::ShowInfo("+100", worldPos, panel, 24);

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Text;

namespace engine {
class Transform;
}

// The widgets of the number tip's template.
class UITipBind : public engine::Component {
    ENGINE_COMPONENT(UITipBind, engine::Component)
public:
    engine::Ref<engine::Transform> Root;
    engine::Ref<XUI_Text> Txt;
};

class UiNumberTips : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiNumberTips, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCount = 15;
    static constexpr float TweenOutTime = 2.5f;

    // A tip from the pool under parent at the world position pos.
    static void ShowInfo(const std::string& textStr, const engine::Vector3& pos, engine::Transform* parent,
                         int32_t fontSize);
    // Starts the rise with the text.
    void Show(const std::string& textStr);
    int32_t GetMaxCacheCount() override;

    void OnLoadFinish() override;
    void OnRecycle() override;

    UITipBind* Bind() const { return _bind.Get(); }

private:
    void OnStayTimeOut();

    engine::Ref<UITipBind> _bind;
};
