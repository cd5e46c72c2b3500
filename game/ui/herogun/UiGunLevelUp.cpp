/*
 * Plays an upgrade result as a chain of tweens: Refresh draws the starting values and starts the
 * count, and the completion of one link starts the next until the last asks the manager to close
 * the view. The handles are members so that KillTweens can stop the chain wherever it stands,
 * which a tap, a new Refresh and OnClose rely on. OnClose then releases the model and runs the
 * caller's callback.
 */
#include "game/ui/herogun/UiGunLevelUp.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/UiGunTexts.h"
#include "game/ui/herogun/UiSlotPicture.h"

ENGINE_REGISTER_COMPONENT(UiGunLevelUpBind) {
    r.Field("CloseBg", &UiGunLevelUpBind::CloseBg);
    r.Field("ModelSlot", &UiGunLevelUpBind::ModelSlot);
    r.Field("Cur", &UiGunLevelUpBind::Cur);
    r.Field("Add", &UiGunLevelUpBind::Add);
}

ENGINE_REGISTER_COMPONENT(UiGunLevelUp) {}

void UiGunLevelUp::Show(const std::string& model, int64_t prev, int64_t after, std::function<void()> onClose) {
    HOTFIX_STATIC(UiGunLevelUp, Show, model, prev, after, onClose);
    XUI_Manager::Show<UiGunLevelUp>([model, prev, after, onClose](UiGunLevelUp* view) {
        if (view) view->Refresh(model, prev, after, onClose);
    });
}

void UiGunLevelUp::OnLoadFinish() {
    HOTFIX(UiGunLevelUp, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunLevelUpBind>();
    if (!_bind) {
        Dbg::LogError("UiGunLevelUp: the template has no UiGunLevelUpBind");
        return;
    }
    if (XUI_Button* b = _bind->CloseBg.Get()) b->onClick.AddListener(this, &UiGunLevelUp::OnClickClose);
}

// Starts again from the state before the first tap. _after is kept because OnClickClose may need
// the final number before the count gets there. With 40 and 44 the labels start as "40" and "+4".
void UiGunLevelUp::Refresh(const std::string& model, int64_t prev, int64_t after, std::function<void()> onClose) {
    HOTFIX(UiGunLevelUp, Refresh, model, prev, after, onClose);
    _after = after;
    _onClose = std::move(onClose);
    _clickStep = 0;
    RefreshModel(model);
    UiGunLevelUpBind* bind = _bind.Get();
    XUI_Text* cur = bind ? bind->Cur.Get() : nullptr;
    XUI_Text* add = bind ? bind->Add.Get() : nullptr;
    if (cur) cur->SetText(std::to_string(prev));
    if (add) {
        add->SetText("+" + std::to_string(after - prev));
        // An earlier run fades this label to alpha 0, so a view that is refreshed again needs it
        // opaque.
        add->SetColor(add->GetColor().WithAlpha(1.0f));
    }
    KillTweens();
    // Without the Cur label there is no count and no timed close; the pop-up then waits for taps
    // on the background.
    if (!cur) return;
    engine::Ref<XUI_Text> curRef(cur);
    engine::Ref<XUI_Text> addRef(add);
    engine::Ref<UiGunLevelUp> self(this);
    // The tween's getter and setter share this number, and it sits on the heap because they
    // outlive this call.
    auto value = std::make_shared<double>(static_cast<double>(prev));
    const auto end = static_cast<float>(after);
    t2 = engine::Tweens::To([value] { return static_cast<float>(*value); },
                            [value, curRef](float v) {
                                *value = v;
                                if (XUI_Text* t = curRef.Get())
                                    t->SetText(UiGunTexts::Thousands(static_cast<int64_t>(std::llround(v))));
                            },
                            end, CountSeconds, cur)
             .OnComplete([self, curRef, addRef, after] {
                 UiGunLevelUp* view = self.Get();
                 XUI_Text* c = curRef.Get();
                 if (!view || !c) return;
                 // A float can't hold every integer above 16,777,216, so the exact value is
                 // written once the count ends.
                 c->SetText(UiGunTexts::Thousands(after));
                 if (XUI_Text* a = addRef.Get()) {
                     engine::Ref<XUI_Text> held(a);
                     view->t1 = engine::Tweens::To([held] { return held ? held->GetColor().a : 0.0f; },
                                                   [held](float v) {
                                                       if (XUI_Text* t = held.Get())
                                                           t->SetColor(t->GetColor().WithAlpha(v));
                                                   },
                                                   0.0f, FadeSeconds, a);
                 }
                 engine::Transform* tr = c->GetTransform();
                 // The pulse starts together with the fade: 0.3 s up to 1.2, 0.3 s back to 1, then
                 // a 0.5 s wait, which with the 1 s count makes 2.1 s. Each step looks the view up
                 // again through self, as it may be gone by then.
                 view->t3 = engine::Tweens::Scale(tr, PulseScale, PulseSeconds).OnComplete([self, curRef] {
                     UiGunLevelUp* v = self.Get();
                     XUI_Text* t = curRef.Get();
                     if (!v || !t) return;
                     v->t4 = engine::Tweens::Scale(t->GetTransform(), 1.0f, PulseSeconds).OnComplete([self] {
                         UiGunLevelUp* w = self.Get();
                         if (!w) return;
                         w->t5 = engine::Tweens::DelayedCall(
                             CloseDelay,
                             [self] {
                                 if (UiGunLevelUp* x = self.Get()) XUI_Manager::Close(x, nullptr);
                             },
                             true);
                     });
                 });
             });
}

// The first tap is used up even if the count has already ended. It stops the pending timed close
// as well, so the pop-up then stays until a second tap.
void UiGunLevelUp::OnClickClose() {
    HOTFIX(UiGunLevelUp, OnClickClose);
    if (_clickStep == 0) {
        KillTweens();
        ++_clickStep;
        if (UiGunLevelUpBind* bind = _bind.Get()) {
            if (XUI_Text* cur = bind->Cur.Get()) {
                cur->SetText(std::to_string(_after));
                // A tap during the pulse would otherwise leave the label at a scale between 1 and
                // 1.2.
                cur->GetTransform()->SetLocalScale(engine::Vector3::One);
            }
            if (XUI_Text* add = bind->Add.Get()) add->SetText("");
        }
        return;
    }
    XUI_Manager::Close(this, nullptr);
}

void UiGunLevelUp::RefreshModel(const std::string& modelStr) {
    HOTFIX(UiGunLevelUp, RefreshModel, modelStr);
    UiGunLevelUpBind* bind = _bind.Get();
    _model.Load(modelStr, bind ? bind->ModelSlot.Get() : nullptr);
    if (bind)
        UiSlotPicture::Show(bind->ModelSlot.Get(), "GunPicture", EImagePath::Icon, UiSlotPicture::GunIcon(modelStr),
                            1.0f);
}

void UiGunLevelUp::ClearModel() {
    HOTFIX(UiGunLevelUp, ClearModel);
    _model.Clear();
}

void UiGunLevelUp::KillTweens() {
    HOTFIX(UiGunLevelUp, KillTweens);
    // Links that haven't started yet are empty tweens and pass through here too; resetting each
    // handle drops the tween just killed.
    for (engine::Tween* t : {&t1, &t2, &t3, &t4, &t5}) {
        t->Kill();
        *t = engine::Tween();
    }
}

void UiGunLevelUp::OnClose(CloseNotify notify) {
    HOTFIX(UiGunLevelUp, OnClose, notify);
    KillTweens();
    XUI_OpenView::OnClose(std::move(notify));
    ClearModel();
    if (_onClose) {
        // Moved out first so that it runs once even if it leads back here. It comes last because
        // the upgrade dialog's callback may refill or close that dialog.
        std::function<void()> run = std::move(_onClose);
        _onClose = nullptr;
        run();
    }
}
