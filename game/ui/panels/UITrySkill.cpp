/*
 * Offers a choice of trial skills and hands the picked one to the hero. ShowInfo either runs the
 * finish callback at once or opens the view after a delay; OnShow then draws the skill ids and
 * clones one widget per id. A tap, the sure button and auto play all lead to UITrySkill::OnClick,
 * where _picked lets one choice through per showing. The skill is given directly or after an icon
 * copy has flown to the skill button, and then the view closes. OnClose destroys the widgets
 * before it runs the stored callback, so the caller's next step follows the close.
 */
#include "game/ui/panels/UITrySkill.h"

#include <utility>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GamePlayer.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/input/MobileOperator.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/LuckyDraw.h"

// Each string is the key its reference is registered under. Renaming a C++ member leaves the key
// alone; changing a key breaks whatever still uses the old one.
ENGINE_REGISTER_COMPONENT(UiTrySkillItemBind) {
    r.Field("Icon", &UiTrySkillItemBind::Icon);
    r.Field("Btn", &UiTrySkillItemBind::Btn);
    r.Field("Name", &UiTrySkillItemBind::Name);
    r.Field("Des", &UiTrySkillItemBind::Des);
}

ENGINE_REGISTER_COMPONENT(UiTrySkillBind) {
    r.Field("RewardIcon", &UiTrySkillBind::RewardIcon);
    r.Field("Desc", &UiTrySkillBind::Desc);
    r.Field("RewardIconRoot", &UiTrySkillBind::RewardIconRoot);
    r.Field("SureButton", &UiTrySkillBind::SureButton);
}

// Registers no fields of its own: the view reaches its widgets through the UiTrySkillBind that
// OnLoadFinish finds on the same game object.
ENGINE_REGISTER_COMPONENT(UITrySkill) {}

// ---- one choice ----

void UiTrySkillItemBind::Init(int32_t skillId, ClickAction action) {
    HOTFIX(UiTrySkillItemBind, Init, skillId, action);
    _skillId = skillId;
    _action = std::move(action);
    SetData();
}

void UiTrySkillItemBind::SetData() {
    HOTFIX(UiTrySkillItemBind, SetData);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(_skillId);
    if (!item) {
        Dbg::LogError("技能ID不存在:" + std::to_string(_skillId));
        return;
    }
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item->icon, false);
    for (auto [text, value] : {std::pair{Name.Get(), &item->name}, {Des.Get(), &item->comment}}) {
        if (!text) continue;
        // Cleared before SetText, so the table text is already marked as not needing localization
        // when it is assigned.
        text->needLocalization = false;
        text->SetText(*value);
    }
    // SetData runs on every Init, but the listener is added once. A second listener would make a
    // single tap run the action twice.
    if (!_wired && Btn) {
        _wired = true;
        Btn->onClick.AddListener(this, &UiTrySkillItemBind::OnClick);
    }
}

// Hands over the icon along with the id, because the view starts the flight from that icon's
// position. AutoSelectSkill and OnClickSure call this directly, so they take the same path as a
// tap.
void UiTrySkillItemBind::OnClick() {
    HOTFIX(UiTrySkillItemBind, OnClick);
    if (_action) _action(Icon.Get(), _skillId);
}

// ---- the pop-up ----

void UITrySkill::ShowInfo(Action onFinish) {
    HOTFIX_STATIC(UITrySkill, ShowInfo, onFinish);
    // With the guide finished the callback runs synchronously, inside this call, and no view is
    // opened.
    if (GuideMgr::IsFinished(GuideId)) {
        if (onFinish) onFinish();
        return;
    }
    engine::Tweens::DelayedCall(
        ShowDelay,
        [onFinish = std::move(onFinish)] {
            XUI_Manager::Show<UITrySkill>([onFinish](UITrySkill* view) {
                // Copied rather than moved: the captured callback is const inside these lambdas.
                view->OnEventFinishAction = onFinish;
                // Reset per showing, since a view that is shown again would otherwise keep the
                // last pick and ignore taps.
                view->_picked = false;
            });
        },
        true);
}

// Draws from the row keyed by the current mission id. A mission without a row gives an empty list,
// which OnShow answers by closing the view.
std::vector<int32_t> UITrySkill::RandomSkill() {
    HOTFIX_STATIC(UITrySkill, RandomSkill);
    std::vector<int32_t> ids;
    const LuckyTrySkillDeploy* row = TableMgr::GetDeploy<LuckyTrySkillDeploy>(LuckyDraw::MissionId());
    if (!row) return ids;
    for (const auto& [id, count] : TableMgr::RandomIds(row->SkillId, row->ShowCount, false)) ids.push_back(id);
    return ids;
}

// Static and independent of the view, so the flight can still deliver the skill after the view is
// gone. Does nothing when the active character is not a Character.
void UITrySkill::GiveSkill(int32_t skillId) {
    HOTFIX_STATIC(UITrySkill, GiveSkill, skillId);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return;
    hero->SkillMgr()->PickUpSkill(EquipDataMgr::CreateSkillData(skillId, 1), EEquipSlot::Skill);
}

void UITrySkill::OnEnable() {
    HOTFIX(UITrySkill, OnEnable);
    XUI_OpenView::OnEnable();
    // Paired with DoContionueGame in OnBeforeClose; both must name the same pause source.
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UITrySkill::OnLoadFinish() {
    HOTFIX(UITrySkill, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiTrySkillBind>();
    if (!_uiBind) {
        Dbg::LogError("UITrySkill: the template has no UiTrySkillBind");
        return;
    }
    if (XUI_Button* sure = _uiBind->SureButton.Get()) sure->onClick.AddListener(this, &UITrySkill::OnClickSure);
}

void UITrySkill::OnShow() {
    HOTFIX(UITrySkill, OnShow);
    XUI_OpenView::OnShow();
    UiTrySkillBind* bind = _uiBind.Get();
    engine::GameObject* prefab = bind ? bind->RewardIcon.Get() : nullptr;
    engine::GameObject* root = bind ? bind->RewardIconRoot.Get() : nullptr;
    // The widgets' actions hold this reference instead of a raw pointer, so a click that arrives
    // after the view is destroyed finds null and is dropped.
    engine::Ref<UITrySkill> self = this;
    for (int32_t skillId : RandomSkill()) {
        if (!prefab || !root) break;
        engine::GameObject* copy = engine::Instantiate(*prefab, root->GetTransform(), false);
        UiTrySkillItemBind* item = copy ? copy->GetComponent<UiTrySkillItemBind>() : nullptr;
        // A clone without the bind component is removed and the loop stops, because further clones
        // come from the same template.
        if (!item) {
            if (copy) engine::Object::Destroy(copy);
            break;
        }
        copy->SetActive(true);
        item->Init(skillId, [self](XUI_Image* icon, int32_t id) {
            if (UITrySkill* view = self.Get()) view->OnClick(icon, id);
        });
        _itemList.push_back(item);
    }
    if (XUI_Button* sure = bind ? bind->SureButton.Get() : nullptr) {
        // OnClick switches this button off after a pick, so a new showing has to switch it on
        // again.
        sure->SetActiveSafe(true);
        // The button is visible for exactly one choice, which is the one OnClickSure takes from
        // the front of the list.
        sure->SetActiveByCanvasGroup(_itemList.size() == 1);
    }
    if (const LuckyTrySkillDeploy* row = TableMgr::GetDeploy<LuckyTrySkillDeploy>(LuckyDraw::MissionId());
        row && bind && bind->Desc)
        bind->Desc->SetText(row->Desc);
    Sound::PlayUIAudioOneShot(UISoundId::UITryWeapon_Show);
    if (_itemList.empty()) {
        // Nothing to choose from: the step ends instead of waiting for a click that cannot come.
        Dbg::LogError("UITrySkill: no trial skill for mission " + std::to_string(LuckyDraw::MissionId()));
        XUI_Manager::Close(this, nullptr);
        return;
    }
    if (MissionAutoPlayMgr::IsAutoSelect()) AutoSelectSkill();
}

void UITrySkill::AutoSelectSkill() {
    HOTFIX(UITrySkill, AutoSelectSkill);
    if (_itemList.empty()) return;
    // The upper bound is exclusive: three widgets give index 0, 1 or 2. The widget is kept as a
    // Ref because it may be destroyed before the automatic click fires.
    engine::Ref<UiTrySkillItemBind> item =
        _itemList[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_itemList.size())))];
    UIEffectUtil::AutoBtnClick(item ? item->Btn.Get() : nullptr, [item] {
        if (UiTrySkillItemBind* choice = item.Get()) choice->OnClick();
    });
}

void UITrySkill::OnClickSure() {
    HOTFIX(UITrySkill, OnClickSure);
    if (!_itemList.empty())
        if (UiTrySkillItemBind* first = _itemList.front().Get()) first->OnClick();
}

void UITrySkill::OnClick(XUI_Image* icon, int32_t skillId) {
    HOTFIX(UITrySkill, OnClick, icon, skillId);
    // During the flight the view stays open, so _picked is what stops a second skill from being
    // chosen.
    if (_picked || !GetGameObject()->ActiveSelf()) return;
    _picked = true;
    UiSkillBtn* skillBtn = XUI_Manager::GetInstance<UiSkillBtn>();
    // The flight needs a visible target and a source icon. Without either, the skill is given and
    // the view closes immediately.
    if (skillBtn && skillBtn->GetGameObject()->ActiveInHierarchy() && icon) {
        FlyToSkillButton(icon, skillId);
    } else {
        GiveSkill(skillId);
        XUI_Manager::Close(this, nullptr);
    }
    BattleLogMgr::OnPickSkill(LuckyDraw::MissionId(), LuckyDraw::WaveId(), skillId);
    // Must come after FlyToSkillButton, which clones the icon owned by one of these widgets. If
    // closing has already emptied the list, this call does nothing.
    DestroyItems();
    if (UiTrySkillBind* bind = _uiBind.Get(); bind && bind->SureButton) bind->SureButton->SetActiveSafe(false);
}

// Clones the icon under the Tips canvas, outside the view, so destroying the choice widgets leaves
// the copy flying. The steps are chained: 1 s of movement, then 0.1 s up and 0.1 s down in scale.
void UITrySkill::FlyToSkillButton(XUI_Image* icon, int32_t skillId) {
    HOTFIX(UITrySkill, FlyToSkillButton, icon, skillId);
    engine::RectTransform* tips = XUI_Manager::GetCanvas(XUI_Layer::Tips);
    // Read before cloning: the copy gets a new parent and does not keep its world position, so the
    // position is set again below.
    const engine::Vector3 from = icon->GetTransform()->Position();
    engine::GameObject* copy = engine::Instantiate(*icon->GetGameObject(), tips ? tips->GetTransform() : nullptr,
                                                   false);
    if (!copy) {
        GiveSkill(skillId);
        XUI_Manager::Close(this, nullptr);
        return;
    }
    GameObjectTools::SetLayer(copy->GetTransform(), Layers::Ui);
    engine::Transform* t = copy->GetTransform();
    t->SetPosition(from);
    t->SetLocalScale(engine::Vector3(RestScale, RestScale, RestScale));
    _fly = copy;
    UiSkillBtn* skillBtn = XUI_Manager::GetInstance<UiSkillBtn>();
    const engine::Vector3 to = skillBtn ? skillBtn->GetIconPos() : from;
    engine::Ref<UITrySkill> self = this;
    // The game is paused while the view is open, so the tweens run on unscaled time.
    engine::Tweens::Move(t, to, FlyTime)
        .SetEase(engine::Ease::InExpo)
        .SetUpdate(engine::TweenTime::Unscaled)
        .OnComplete([self, t, skillId] {
            MobileOperator::BanCameraMove = false;
            if (!GuideMgr::IsFinished(GuideId)) GuideMgr::SetFinished(GuideId);
            // A short pop on arrival: 0.8 * 1.2 = 0.96, then back to 0.8. The skill is given at
            // the peak, about 1.1 s after the choice.
            engine::Tweens::Scale(t, RestScale * 1.2f, 0.1f)
                .SetUpdate(engine::TweenTime::Unscaled)
                .OnComplete([self, t, skillId] {
                    GiveSkill(skillId);
                    engine::Tweens::Scale(t, RestScale, 0.1f)
                        .SetUpdate(engine::TweenTime::Unscaled)
                        .OnComplete([self, t] {
                            engine::Object::Destroy(t->GetGameObject());
                            GuideMgr::GuideUseSkill();
                            if (UITrySkill* view = self.Get()) XUI_Manager::Close(view, nullptr);
                        });
                });
        });
}

void UITrySkill::OnBeforeClose() {
    HOTFIX(UITrySkill, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

void UITrySkill::OnClose(CloseNotify notify) {
    HOTFIX(UITrySkill, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    DestroyItems();
    // Taken out of the member before the call, so it runs once per showing and may itself install
    // a new callback. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    if (finish) finish();
}

// Covers a view destroyed without being closed. After a normal close the list is already empty.
void UITrySkill::OnDestroyed() {
    HOTFIX(UITrySkill, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    DestroyItems();
}

void UITrySkill::DestroyItems() {
    HOTFIX(UITrySkill, DestroyItems);
    // A widget that is already destroyed reads as null and is skipped; clearing the list makes
    // repeated calls harmless.
    for (engine::Ref<UiTrySkillItemBind>& item : _itemList)
        if (UiTrySkillItemBind* widget = item.Get()) engine::Object::Destroy(widget->GetGameObject());
    _itemList.clear();
}
