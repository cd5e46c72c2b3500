#include "game/ui/framework/GlidexUtility.h"

#include <cmath>
#include <exception>
#include <memory>
#include <numbers>

#include "engine/assets/Asset.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

constexpr engine::Vector2 Centre{0.5f, 0.5f};

engine::RectTransform* RectOf(engine::GameObject* obj) { return obj->GetComponent<engine::RectTransform>(); }

}  // namespace

engine::GameObject* GlidexUtility::NewFlyingObject(const char* name, XUI_Layer uiLayer) {
    HOTFIX_STATIC(GlidexUtility, NewFlyingObject, name, uiLayer);
    engine::RectTransform* rect = engine::RectTransform::Create(name);
    GameObjectTools::SetLayer(rect, Layers::Ui);
    rect->SetParent(XUI_Manager::GetCanvas(uiLayer), false);
    return rect->GetGameObject();
}

XUI_Image* GlidexUtility::AddSourceImage(engine::GameObject* obj, XUI_Image* sourceImage) {
    HOTFIX_STATIC(GlidexUtility, AddSourceImage, obj, sourceImage);
    auto* image = obj->AddComponent<XUI_Image>();
    image->SetSprite(sourceImage->Sprite());
    image->SetColor(sourceImage->GetColor());
    image->DisableRayCast();
    engine::RectTransform* rect = RectOf(obj);
    rect->SetAnchorMin(Centre);
    rect->SetAnchorMax(Centre);
    return image;
}

XUI_Text* GlidexUtility::AddText(engine::GameObject* obj, const std::string& text, int fontSize, engine::Color color) {
    HOTFIX_STATIC(GlidexUtility, AddText, obj, text, fontSize, color);
    auto* label = obj->AddComponent<XUI_Text>();
    if (DefaultMaterials* materials = GameWorld::Materials.Get()) {
        label->SetFont(std::dynamic_pointer_cast<engine::FontAsset>(materials->DefaultFont.Shared()));
    }
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetFontStyle(engine::FontStyle::Normal);
    label->SetSupportRichText(false);
    label->raycastTarget = false;
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetText(text);
    RectOf(obj)->SetSizeDelta({200, 100});
    obj->AddComponent<engine::Shadow>();
    obj->AddComponent<engine::Outline>();
    return label;
}

void GlidexUtility::EndPulse(engine::GameObject* obj, Callback onEnd) {
    HOTFIX_STATIC(GlidexUtility, EndPulse, obj, onEnd);
    engine::Transform* t = obj->GetTransform();
    engine::Tweens::Scale(t, 1.8f, 0.3f)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete([t, onEnd = std::move(onEnd)] {
            engine::Tweens::Scale(t, 1.0f, 0.3f)
                .SetEase(engine::Ease::OutQuad)
                .SetUpdate(engine::TweenTime::Unscaled)
                .OnComplete(onEnd);
        });
}

void GlidexUtility::DoScaleAni(engine::GameObject* image) {
    HOTFIX_STATIC(GlidexUtility, DoScaleAni, image);
    image->SetActive(true);
    engine::Transform* t = image->GetTransform();
    engine::Tweens::Scale(t, 1.3f, 0.3f)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete([t] {
            engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
        });
}

void GlidexUtility::FlyImage(XUI_Image* sourceImage, engine::Vector3 startPos, engine::Vector3 endPos,
                             XUI_Layer uiLayer, float moveTime, Callback onComplete) {
    HOTFIX_STATIC(GlidexUtility, FlyImage, sourceImage, startPos, endPos, uiLayer, moveTime, onComplete);
    engine::GameObject* obj = NewFlyingObject("Flying Image", uiLayer);
    AddSourceImage(obj, sourceImage);
    RectOf(obj)->SetSizeDelta(sourceImage->RectTransform()->SizeDelta());
    obj->GetTransform()->SetPosition(startPos);
    engine::Tweens::Move(obj->GetTransform(), endPos, moveTime)
        .SetEase(engine::Ease::InExpo)
        .OnComplete([obj, onComplete = std::move(onComplete)] {
            EndPulse(obj, [obj, onComplete] {
                if (onComplete) onComplete();
                engine::Object::Destroy(obj);
            });
        });
}

void GlidexUtility::FlyBezierImage(XUI_Image* sourceImage, engine::Vector3 startPos, engine::Vector3 endPos,
                                   XUI_Layer uiLayer, float moveTime, float delay, Callback onComplete) {
    HOTFIX_STATIC(GlidexUtility, FlyBezierImage, sourceImage, startPos, endPos, uiLayer, moveTime, delay, onComplete);
    engine::GameObject* obj = NewFlyingObject("Flying Image", uiLayer);
    AddSourceImage(obj, sourceImage);
    RectOf(obj)->SetSizeDelta(sourceImage->RectTransform()->SizeDelta());
    engine::Transform* t = obj->GetTransform();
    t->SetPosition(startPos);

    const engine::Vector3 p0 = startPos;
    const engine::Vector3 p2 = endPos;
    const engine::Vector3 d = endPos - startPos;
    constexpr float angle = 60.0f * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const engine::Vector3 p1 = startPos + engine::Vector3(d.x * c - d.y * s, d.x * s + d.y * c, d.z);
    const engine::Vector3 fromScale = sourceImage->GetTransform()->LocalScale();
    engine::Ref<engine::Transform> flying(t);

    auto progress = std::make_shared<float>(0.0f);
    engine::Tweens::To([progress] { return *progress; },
                       [=](float v) {
                           *progress = v;
                           engine::Transform* ft = flying.Get();
                           if (!ft) return;  // destroyed by someone else: nothing left to move
                           const float u = 1.0f - v;
                           ft->SetPosition(p0 * (u * u) + p1 * (2.0f * v * u) + p2 * (v * v));
                           ft->SetLocalScale(fromScale + (engine::Vector3(1, 1, 1) - fromScale) * v);
                       },
                       1.0f, moveTime)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([flying, onComplete = std::move(onComplete)] {
            engine::Transform* ft = flying.Get();
            if (!ft) {
                if (onComplete) onComplete();
                return;
            }
            engine::GameObject* o = ft->GetGameObject();
            EndPulse(o, [o, onComplete] {
                if (onComplete) onComplete();
                engine::Object::Destroy(o);
            });
        });
}

void GlidexUtility::PlayTextAnimation(const std::string& text, engine::Vector3 startPos, engine::Vector3 endPos,
                                      XUI_Layer uiLayer, int fontSize, engine::Color color, float startScale,
                                      float scaleTime, float moveTime, float waitTime) {
    HOTFIX_STATIC(GlidexUtility, PlayTextAnimation, text, startPos, endPos, uiLayer, fontSize, color, startScale,
                  scaleTime, moveTime, waitTime);
    engine::GameObject* obj = NewFlyingObject("Flying Text", uiLayer);
    AddText(obj, text, fontSize, color);
    engine::Transform* t = obj->GetTransform();
    t->SetPosition(startPos);
    t->SetLocalScale(engine::Vector3(startScale, startScale, startScale));
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(t, 1.0f, scaleTime).SetEase(engine::Ease::InExpo));
    seq.AppendInterval(waitTime);
    seq.Append(engine::Tweens::Move(t, endPos, moveTime).SetEase(engine::Ease::InExpo));
    seq.SetLink(obj);
    seq.OnComplete([obj] { EndPulse(obj, [obj] { engine::Object::Destroy(obj); }); });
}

void GlidexUtility::PlayTweenOperator(XUI_Image* sourceImage, const std::string& text, engine::Vector3 endPos,
                                      XUI_Layer uiLayer, float startScale, float scaleTime, float moveTime,
                                      float waitTime, Callback onComplete) {
    HOTFIX_STATIC(GlidexUtility, PlayTweenOperator, sourceImage, text, endPos, uiLayer, startScale, scaleTime, moveTime,
                  waitTime, onComplete);
    GameEventCenter::Send("StartFlyingImage");

    // The overlay keeps its raycast so taps stop at it while the icon is shown.
    engine::GameObject* overlay = NewFlyingObject("Flying Image", uiLayer);
    auto* shade = overlay->AddComponent<XUI_Image>();
    shade->SetColor(engine::Color(0, 0, 0, 0.8f));
    engine::RectTransform* overlayRect = RectOf(overlay);
    overlayRect->SetAnchorMin({0, 0});
    overlayRect->SetAnchorMax({1, 1});
    overlayRect->SetSizeDelta({0, 0});
    overlay->GetTransform()->SetPosition(engine::Vector3(0, 0, 0));

    engine::RectTransform* imgRect = engine::RectTransform::Create("img", overlay->GetTransform());
    engine::GameObject* img = imgRect->GetGameObject();
    AddSourceImage(img, sourceImage);
    engine::Vector2 size = sourceImage->RectTransform()->GetRect().Size();
    if (size.x < 100.0f && size.x > 0.0f) size = size * (100.0f / size.x);
    imgRect->SetSizeDelta(size);
    imgRect->SetAnchoredPosition({0, 0});
    img->GetTransform()->SetLocalScale(engine::Vector3(startScale, startScale, startScale));

    engine::RectTransform* textRect = engine::RectTransform::Create("textObj", img->GetTransform());
    AddText(textRect->GetGameObject(), text, 24, engine::Color(1, 1, 1, 1));
    textRect->SetLocalPosition(engine::Vector3(0, -65, 0));

    engine::Transform* t = img->GetTransform();
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(t, 1.0f, scaleTime).SetEase(engine::Ease::InExpo));
    seq.AppendInterval(waitTime);
    seq.Append(engine::Tweens::Move(t, endPos, moveTime).SetEase(engine::Ease::InExpo));
    seq.SetLink(overlay);
    seq.OnComplete([overlay, img, onComplete = std::move(onComplete)] {
        GameEventCenter::Send("EndFlyingImage");
        EndPulse(img, [overlay, onComplete] {
            engine::Object::DestroyNow(overlay);
            if (!onComplete) return;
            try {
                onComplete();
            } catch (const std::exception& e) {
                Dbg::LogError(e.what());
            }
        });
    });
}
