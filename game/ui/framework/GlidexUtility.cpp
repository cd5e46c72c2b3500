/*
 * Runs the short UI flights in which icons, texts and rewards travel across a canvas to a target.
 * The single flights create one temporary object, dress it with a copied image or a label, tween
 * it to the end point and finish in EndPulse, whose callback destroys it. Reward flights start in
 * PlayAnimation, which builds a template icon for an item, picks a target by item type and hands
 * the template to MultiFlyAnimation to fly as several copies. Gold and money flights also drive
 * the sound, pulse and count-up of UiGoldPower, sharing its Playing flag.
 */
#include "game/ui/framework/GlidexUtility.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/framework/MultiFlyAnimation.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UiMainCityBg.h"
#include "game/ui/maincity/UiMainCityView.h"

namespace {

// Used for both anchors of an image, so that its size delta is its actual size rather than an
// offset from the parent's size.
constexpr engine::Vector2 Centre{0.5f, 0.5f};

// Callers use the result unchecked, so the object must have been created with a RectTransform, as
// the objects from NewFlyingObject are.
engine::RectTransform* RectOf(engine::GameObject* obj) { return obj->GetComponent<engine::RectTransform>(); }

// Gives an empty pointer while GameWorld has no default materials, and NewChildImage hands that on
// to SetMaterial unchanged.
std::shared_ptr<engine::Material> UiTopMaterial() {
    DefaultMaterials* materials = GameWorld::Materials.Get();
    return materials ? materials->UiTop.Shared() : nullptr;
}

// The item kinds drawn on a rarity background in a reward flight.
bool HasRarityBg(EItemType type) {
    switch (type) {
        case EItemType::Debris:
        case EItemType::RandomGun:
        case EItemType::RandomDebrisGun:
        case EItemType::Gun:
        case EItemType::Helmet:
        case EItemType::Clothes:
        case EItemType::Ornaments: return true;
        default: return false;
    }
}

// Makes a square image that lets taps through. The parent's transform owns it, so destroying the
// template root also removes its icon and rarity background.
XUI_Image* NewChildImage(const char* name, engine::Transform* parent, float size) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->SetSizeDelta({size, size});
    auto* image = rect->GetGameObject()->AddComponent<XUI_Image>();
    image->DisableRayCast();
    image->SetMaterial(UiTopMaterial());
    return image;
}

// Where gold and money fly: the battle counter while it has an instance, else the bar.
engine::Vector3 CurrencyTarget(engine::Vector3 barPosition) {
    // Both conditions must hold to leave the bar: a battle counter without a gold root still falls
    // back to barPosition. Money goes to the same gold root during battle.
    if (UiBattleGold* battle = UiBattleGold::GetInstance()) {
        if (engine::RectTransform* root = battle->RootGold()) return root->Position();
    }
    return barPosition;
}

}  // namespace

// Creates the object unparented, puts it on the UI layer and only then attaches it to the canvas.
// Passing false to SetParent keeps the local values, so the object takes on the canvas's scale.
// The caller owns the result and has to arrange its destruction.
engine::GameObject* GlidexUtility::NewFlyingObject(const char* name, XUI_Layer uiLayer) {
    HOTFIX_STATIC(GlidexUtility, NewFlyingObject, name, uiLayer);
    engine::RectTransform* rect = engine::RectTransform::Create(name);
    GameObjectTools::SetLayer(rect, Layers::Ui);
    rect->SetParent(XUI_Manager::GetCanvas(uiLayer), false);
    return rect->GetGameObject();
}

// Copies only sprite and colour; the size is left to the caller, which sets it afterwards.
// sourceImage is read straight away and not kept, so it may go away once the flight has started.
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
    // Without default materials the label keeps whatever font the component starts with.
    if (DefaultMaterials* materials = GameWorld::Materials.Get()) {
        label->SetFont(std::dynamic_pointer_cast<engine::FontAsset>(materials->DefaultFont.Shared()));
    }
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetFontStyle(engine::FontStyle::Normal);
    // With rich text off, markup in the passed string is shown literally instead of being
    // interpreted.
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

// Scales up to 1.8 and back to 1, each in 0.3 s, so onEnd runs about 0.6 s after the call. Both
// halves use unscaled time and therefore finish even while the game is paused through its time
// scale. The object must stay alive throughout, because the transform is held as a raw pointer;
// callers destroy it from onEnd.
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

// A gentler pulse than EndPulse, peaking at 1.3, for an image that stays on screen: it activates
// the object first and neither destroys it nor reports the end.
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

// Moves a copy in a straight line, slow at first and fast at the end. onComplete waits for the
// closing pulse: with moveTime 0.5 it runs about 1.1 s after the start at normal time scale.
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
                // The callback runs before the destruction, so the flown copy still exists while
                // it executes.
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

    // The curve's points are copied into the tween, so later movement of the source or the target
    // does not bend a flight already under way.
    const engine::Vector3 p0 = startPos;
    const engine::Vector3 p2 = endPos;
    const engine::Vector3 d = endPos - startPos;
    constexpr float angle = 60.0f * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    // The control point is the start-to-end vector turned by 60 degrees in the XY plane, which
    // forms an equilateral triangle with both ends. From (0,0) to (100,0) it lies at about (50,
    // 86.6), and halfway through the flight the copy is at about (50, 43.3).
    const engine::Vector3 p1 = startPos + engine::Vector3(d.x * c - d.y * s, d.x * s + d.y * c, d.z);
    // The copy starts from the source's own scale and blends linearly to 1: a source at 0.5 gives
    // 0.75 at half way.
    const engine::Vector3 fromScale = sourceImage->GetTransform()->LocalScale();
    // A Ref instead of a raw pointer, because the delay and the flight leave time for the object
    // to be destroyed while the tween still runs.
    engine::Ref<engine::Transform> flying(t);

    // The tween's getter and setter both outlive this function, so the progress value they share
    // lives on the heap.
    auto progress = std::make_shared<float>(0.0f);
    engine::Tweens::To([progress] { return *progress; },
                       [=](float v) {
                           *progress = v;
                           engine::Transform* ft = flying.Get();
                           if (!ft) return;  // destroyed by someone else: nothing left to move
                           // Quadratic Bezier weights, u squared, 2uv and v squared, which add up
                           // to 1; v = 0 gives the start and v = 1 the end exactly.
                           const float u = 1.0f - v;
                           ft->SetPosition(p0 * (u * u) + p1 * (2.0f * v * u) + p2 * (v * v));
                           ft->SetLocalScale(fromScale + (engine::Vector3(1, 1, 1) - fromScale) * v);
                       },
                       1.0f, moveTime)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([flying, onComplete = std::move(onComplete)] {
            engine::Transform* ft = flying.Get();
            // A lost object skips the pulse but still reports completion, so a caller waiting on
            // onComplete is not left hanging.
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
    // The steps run one after another: grow or shrink from startScale to 1, hold for waitTime,
    // then move. Only after the whole sequence does the pulse start, and its end destroys the
    // text.
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(t, 1.0f, scaleTime).SetEase(engine::Ease::InExpo));
    seq.AppendInterval(waitTime);
    seq.Append(engine::Tweens::Move(t, endPos, moveTime).SetEase(engine::Ease::InExpo));
    // Binds the sequence to the text object, since its steps work on a raw transform pointer.
    seq.SetLink(obj);
    seq.OnComplete([obj] { EndPulse(obj, [obj] { engine::Object::Destroy(obj); }); });
}

// Shows the icon with its caption on a darkened screen, then flies it to endPos. With scaleTime
// 0.5, waitTime 1 and moveTime 0.5, EndFlyingImage is sent at about 2 s and onComplete runs at
// about 2.6 s, at normal time scale.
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
    // Anchors at opposite corners with a zero size delta stretch the shade over the whole canvas
    // at any resolution.
    overlayRect->SetAnchorMin({0, 0});
    overlayRect->SetAnchorMax({1, 1});
    overlayRect->SetSizeDelta({0, 0});
    overlay->GetTransform()->SetPosition(engine::Vector3(0, 0, 0));

    engine::RectTransform* imgRect = engine::RectTransform::Create("img", overlay->GetTransform());
    engine::GameObject* img = imgRect->GetGameObject();
    AddSourceImage(img, sourceImage);
    engine::Vector2 size = sourceImage->RectTransform()->GetRect().Size();
    // Widens narrow icons to 100 and keeps their proportions: 40 by 60 is multiplied by 2.5 and
    // becomes 100 by 150. The test for a width above zero prevents a division by zero.
    if (size.x < 100.0f && size.x > 0.0f) size = size * (100.0f / size.x);
    imgRect->SetSizeDelta(size);
    imgRect->SetAnchoredPosition({0, 0});
    img->GetTransform()->SetLocalScale(engine::Vector3(startScale, startScale, startScale));

    // The caption is a child of the icon, so it scales, moves and pulses along with it and needs
    // no tween of its own.
    engine::RectTransform* textRect = engine::RectTransform::Create("textObj", img->GetTransform());
    AddText(textRect->GetGameObject(), text, 24, engine::Color(1, 1, 1, 1));
    textRect->SetLocalPosition(engine::Vector3(0, -65, 0));

    engine::Transform* t = img->GetTransform();
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(t, 1.0f, scaleTime).SetEase(engine::Ease::InExpo));
    seq.AppendInterval(waitTime);
    seq.Append(engine::Tweens::Move(t, endPos, moveTime).SetEase(engine::Ease::InExpo));
    // Linked to the overlay because it is the parent of everything the sequence touches;
    // destroying it takes the icon and caption too.
    seq.SetLink(overlay);
    seq.OnComplete([overlay, img, onComplete = std::move(onComplete)] {
        // Sent on arrival, before the pulse, so listeners hear it while the overlay is still up
        // and catching taps.
        GameEventCenter::Send("EndFlyingImage");
        EndPulse(img, [overlay, onComplete] {
            // The overlay is removed immediately, before the callback, so that onComplete already
            // finds the screen free of it.
            engine::Object::DestroyNow(overlay);
            if (!onComplete) return;
            // A standard exception from the callback is logged here and does not escape into the
            // tween update; the overlay is gone by then either way.
            try {
                onComplete();
            } catch (const std::exception& e) {
                Dbg::LogError(e.what());
            }
        });
    });
}

void GlidexUtility::PlayAnimation(int32_t itemId, int64_t itemCount, XUI_Layer uiLayer, bool isIndependentUpdate) {
    HOTFIX_STATIC(GlidexUtility, PlayAnimation, itemId, itemCount, uiLayer, isIndependentUpdate);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!item) {
        // Reward ids come from mail and server answers: an unknown one flies nothing.
        Dbg::LogError("GlidexUtility.PlayAnimation: no item " + std::to_string(itemId));
        return;
    }
    // Looked up before any object is created, so this early return has nothing to clean up.
    engine::RectTransform* canvas = XUI_Manager::GetCanvas(uiLayer);
    if (!canvas) {
        Dbg::LogError("GlidexUtility.PlayAnimation: no canvas for the layer");
        return;
    }

    engine::RectTransform* root = engine::RectTransform::Create("flyRootObject");
    root->SetSizeDelta({70, 70});
    root->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Unlike NewFlyingObject, this attaches with true, which keeps the root's world placement and
    // size when it joins the canvas.
    root->SetParent(canvas, true);
    // The first sibling is drawn first, so the template lies behind the canvas's other children.
    root->SetAsFirstSibling();
    engine::GameObject* itemClone = root->GetGameObject();

    const bool debris = item->IsDebrisIcon();
    XUI_Image* icon = NewChildImage("icon", root, debris ? 50.0f : 67.0f);
    XUI_Utility::SetSprite(icon, EImagePath::Icon, item->icon, false);
    if (HasRarityBg(item->type)) {
        XUI_Image* rarity = NewChildImage("rarity", root, 70.0f);
        // The background is created after the icon and would cover it; moving it to the front of
        // the sibling list draws it underneath.
        rarity->GetTransform()->SetAsFirstSibling();
        XUI_Utility::SetRarityBg(rarity, item->rarity, debris);
        icon->RectTransform()->SetAnchoredPosition(debris ? engine::Vector2(0, -6) : engine::Vector2(0, 0));
    }

    // A count of zero or less flies nothing, but the template already exists and must be destroyed
    // before leaving.
    if (itemCount < 1) {
        engine::Object::Destroy(itemClone);
        return;
    }
    const engine::Vector2 size{70, 70};
    // The type chooses the target: equipment and debris go to the equip position, consumables to
    // the fight position, currencies to their counter. A case that ends in break has started a run
    // and goes on to hide the template.
    switch (item->type) {
        case EItemType::Gun:
        case EItemType::Grenades:
        case EItemType::Helmet:
        case EItemType::Clothes:
        case EItemType::Ornaments:
        case EItemType::Debris:
            DoCommonAni(size, itemCount, UiMainCityView::Equip(), itemClone, canvas, isIndependentUpdate);
            break;
        case EItemType::Gold: DoGoldAni(size, itemCount, itemClone, canvas, isIndependentUpdate); break;
        case EItemType::Money: DoMoneyAni(size, itemCount, itemClone, canvas, isIndependentUpdate); break;
        case EItemType::Consume:
            DoCommonAni(size, itemCount, UiMainCityView::Fight(), itemClone, canvas, isIndependentUpdate);
            break;
        default:
            // This one item is routed by id, and only when its type has no case above. Anything
            // else here has no target, so its template is destroyed and nothing flies.
            if (itemId == 6) {
                DoCommonAni(size, itemCount, UiMainCityView::Hero(), itemClone, canvas, isIndependentUpdate);
                break;
            }
            engine::Object::Destroy(itemClone);
            return;
    }
    // The copies exist: the template stays hidden until the run has shown them all.
    if (engine::IsAlive(itemClone)) itemClone->SetActive(false);
}

namespace {

// Gold and money fly to their counter alike: at most ten copies, the coin sound once per
// run of the counter, its pulse per arrival and its count-up at the end.
void FlyCurrency(engine::Vector2 size, int64_t count, engine::GameObject* itemClone, engine::RectTransform* canvas,
                 bool isIndependentUpdate, engine::Vector3 target, void (*pulse)(), void (*countUp)(int64_t)) {
    // The callback runs later, when the template may already be gone, so it holds a Ref rather
    // than the raw pointer.
    engine::Ref<engine::GameObject> clone(itemClone);
    MultiFlyAnimation fly;
    fly.OnAllStartFly = [clone] { engine::Object::Destroy(clone.Get()); };
    fly.OnFirstFlyFinish = [] {};
    fly.OnOneFlyFinish = [pulse] {
        // The first arrival sets the flag and plays the sound; further arrivals find it set and
        // only pulse. It is not cleared here, so a second flight landing while it is still set
        // stays silent.
        if (!UiGoldPower::Playing) {
            UiGoldPower::Playing = true;
            UiGoldPower::PlayMoneyAudio();
        }
        pulse();
    };
    // The count-up gets the full amount, not the number of copies: 250 gold flies as 10 icons but
    // counts up by 250.
    fly.OnAllFlyFinish = [count, countUp] { countUp(count); };
    fly.DoMultiFlyAnimation(itemClone, size, canvas, target, std::min<int64_t>(count, 10),
                            engine::Vector4(-80, 80, -80, 80), 0.0f, 1.5f, isIndependentUpdate);
}

}  // namespace

void GlidexUtility::DoGoldAni(engine::Vector2 size, int64_t goldCount, engine::GameObject* itemClone,
                              engine::RectTransform* canvas, bool isIndependentUpdate) {
    HOTFIX_STATIC(GlidexUtility, DoGoldAni, size, goldCount, itemClone, canvas, isIndependentUpdate);
    // The target is worked out once at the start, so a battle counter that appears or vanishes
    // mid-flight does not redirect the copies.
    FlyCurrency(size, goldCount, itemClone, canvas, isIndependentUpdate, CurrencyTarget(UiGoldPower::Gold()),
                &UiGoldPower::DoGoldScaleAnimation, &UiGoldPower::DoGoldTipsUpAnimation);
}

void GlidexUtility::DoMoneyAni(engine::Vector2 size, int64_t moneyCount, engine::GameObject* itemClone,
                               engine::RectTransform* canvas, bool isIndependentUpdate) {
    HOTFIX_STATIC(GlidexUtility, DoMoneyAni, size, moneyCount, itemClone, canvas, isIndependentUpdate);
    FlyCurrency(size, moneyCount, itemClone, canvas, isIndependentUpdate, CurrencyTarget(UiGoldPower::Money()),
                &UiGoldPower::DoMoneyScaleAnimation, &UiGoldPower::DoMoneyTipsUpAnimation);
}

// The plain variant for items without a counter: the copies fly to end with no sound, pulse or
// count-up. Its one callback destroys the template once all copies have started.
void GlidexUtility::DoCommonAni(engine::Vector2 size, int64_t itemCount, engine::Vector3 end,
                                engine::GameObject* itemClone, engine::RectTransform* canvas,
                                bool isIndependentUpdate) {
    HOTFIX_STATIC(GlidexUtility, DoCommonAni, size, itemCount, end, itemClone, canvas, isIndependentUpdate);
    engine::Ref<engine::GameObject> clone(itemClone);
    MultiFlyAnimation fly;
    fly.OnAllStartFly = [clone] { engine::Object::Destroy(clone.Get()); };
    // Small counts fly one copy per item and larger ones are capped: 3 items give 3 copies, 25
    // give 10.
    fly.DoMultiFlyAnimation(itemClone, size, canvas, end, std::min<int64_t>(itemCount, 10),
                            engine::Vector4(-80, 80, -80, 80), 0.0f, 1.5f, isIndependentUpdate);
}
