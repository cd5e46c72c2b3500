#pragma once
// The floating score badge over a creature (versus kills, box-shooting hits): a pooled
// world-space widget on the HurtNum canvas (at most 10 alive, the oldest taken over) that
// grows in over 0.25 s, rises one unit, fades and keeps its apparent size. Game time.
//
//   UIHurtNumberScore::Show(target, 250);   // "+250" on the blue badge
//
// Shown keeps a copy of every request taken (the newest 256) for the tools and tests that
// look back on a fight.

#include <cstdint>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "game/combat/creatures/Creature.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"

class XUI_Image;
class XUI_NumberImage;

// The widgets and the two badge sprites of the score template.
class xHurtScoreBind : public engine::Component {
    ENGINE_COMPONENT(xHurtScoreBind, engine::Component)
public:
    engine::AssetRef<engine::Sprite> RedBg;
    engine::AssetRef<engine::Sprite> BlueBg;
    engine::Ref<XUI_NumberImage> label;
    engine::Ref<XUI_Image> Bg;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
};

class UIHurtNumberScore : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(UIHurtNumberScore, XUI_CacheMissionUi)
public:
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xhurtScore.prefab";
    static constexpr int32_t MaxCacheCount = 10;
    static constexpr int32_t RecordCount = 256;

    // One request taken.
    struct Label {
        engine::Ref<Creature> master;
        int32_t score = 0;
    };
    static inline std::vector<Label> Shown;

    // Shows score in a badge over master; nothing without a creature.
    static void Show(Creature* master, int32_t score);

    // Fills the badge at anchor and starts its rise.
    void Init(engine::Transform* anchor, int32_t score);
    void OnRecycle() override;
    // The badge's own frame: size and motion while in use.
    void OnLateUpdate() override;

    xHurtScoreBind* UiBind() const { return _uiBind.Get(); }
    float CurrScale() const { return _currScale; }
    bool InMove() const { return _inMove; }
    bool InFade() const { return _inFade; }
    const engine::Vector3& TargetPos() const { return _targetPos; }

private:
    void InitDefault();
    void UpdateScale();
    void UpdateTween();
    void Release();

    engine::Ref<xHurtScoreBind> _uiBind;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> _masterTransform;
    engine::Vector3 _defaultLocalScale;
    float _currScale = 0.0f;
    engine::Vector3 _currentPos;
    engine::Vector3 _targetPos;
    bool _inMove = false;
    bool _inFade = false;
};
