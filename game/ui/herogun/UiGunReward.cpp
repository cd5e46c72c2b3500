/*
 * Plays the reward sound, has the shared gun_reward helper bring up the view, then fills and later
 * empties one pop-up. OnLoadFinish finds the bind and wires the buttons, Refresh stores the
 * continuation and draws the entry, and OnClose gives back the model and word lines before it runs
 * the continuation. The word lines are pooled objects tracked in _wordIcons, so a redraw and a
 * close both go through RecycleWords. The tutorial state is read at load for the extra button
 * action and again in Refresh for the guide itself.
 */
#include "game/ui/herogun/UiGunReward.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Sound.h"
#include "game/storage/LockDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/GunRewardShowing.h"
#include "game/ui/herogun/UiEquipWord.h"
#include "game/ui/herogun/UiSlotPicture.h"

ENGINE_REGISTER_COMPONENT(UiGunRewardBind) {
    r.Field("Title", &UiGunRewardBind::Title);
    r.Field("BtnClose", &UiGunRewardBind::BtnClose);
    r.Field("CloseBg", &UiGunRewardBind::CloseBg);
    r.Field("WordGrid", &UiGunRewardBind::WordGrid);
    r.Field("SkinName", &UiGunRewardBind::SkinName);
    r.Field("ModelSlot", &UiGunRewardBind::ModelSlot);
}

ENGINE_REGISTER_COMPONENT(UiGunReward) {}

namespace {
// True only in the gap between the two tutorial steps: 803 finished and 804 not yet.
bool GunGuideDue() {
    return GuideMgr::IsFinished(UiGunReward::GuideBefore) && !GuideMgr::IsFinished(UiGunReward::GuideGun);
}
}  // namespace

void UiGunReward::Show(const EquipIconData& data, std::function<void()> onClose) {
    HOTFIX_STATIC(UiGunReward, Show, data, onClose);
    Sound::PlayUiAudioOneShot(RewardSound);
    gun_reward::Show<UiGunReward>(data, std::move(onClose), CloseNewest);
}

void UiGunReward::OnLoadFinish() {
    HOTFIX(UiGunReward, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunRewardBind>();
    if (!_bind) {
        Dbg::LogError("UiGunReward: the template has no UiGunRewardBind");
        return;
    }
    if (XUI_Button* b = _bind->CloseBg.Get()) b->onClick.AddListener(this, &UiGunReward::CloseSelf);
    if (XUI_Button* b = _bind->BtnClose.Get()) b->onClick.AddListener(this, &UiGunReward::CloseSelf);
    CheckAndAddGuide();
}

// Runs once, at load, so a guide step finished later neither adds nor removes the jump. The
// listener is added beside CloseSelf, not in its place, and captures nothing, so it does not
// depend on this view still being open.
void UiGunReward::CheckAndAddGuide() {
    HOTFIX(UiGunReward, CheckAndAddGuide);
    if (!_bind || !GunGuideDue()) return;
    for (XUI_Button* b : {_bind->BtnClose.Get(), _bind->CloseBg.Get()})
        if (b) b->onClick.AddListener([] { LockDataMgr::GoToView(EGoto::Equip, 0); });
}

// Wraps the name in a rich-text colour tag: rarity 4 and "Hawk" give
// "<color=#f457dd>Hawk</color>".
std::string UiGunReward::ColorName(const std::string& name, int32_t rarity) {
    HOTFIX_STATIC(UiGunReward, ColorName, name, rarity);
    const char* format = nullptr;
    switch (rarity) {
        case 1: format = "<color=gray>{0}</color>"; break;
        case 2: format = "<color=#97f104>{0}</color>"; break;
        case 3: format = "<color=#9becf9>{0}</color>"; break;
        case 4: format = "<color=#f457dd>{0}</color>"; break;
        case 5: format = "<color=#fffe00>{0}</color>"; break;
        // An unknown rarity drops the name as well as the colour.
        default: return "";
    }
    return engine::Format(format, name);
}

void UiGunReward::Refresh(const EquipIconData& data, std::function<void()> onClose) {
    HOTFIX(UiGunReward, Refresh, data, onClose);
    // Stored before the bind is tested, so a pop-up with a broken template still runs its
    // continuation on close.
    _onClose = std::move(onClose);
    UiGunRewardBind* bind = _bind.Get();
    if (!bind) return;
    if (XUI_Text* t = bind->Title.Get()) t->SetText(data.SkinId() != 0 ? G::R("新皮肤") : G::R("新武器"));
    _model.Load(data.Model, bind->ModelSlot.Get());
    UiSlotPicture::Show(bind->ModelSlot.Get(), "GunPicture", EImagePath::Icon, data.Icon, 1.0f);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data.ItemId);
    // An item without a table row counts as rarity 0, for which ColorName returns an empty text.
    if (XUI_Text* t = bind->SkinName.Get()) t->SetText(ColorName(data.Name, item ? item->rarity : 0));
    // Lines of an earlier entry go back first; otherwise the new ones would be added below them.
    RecycleWords();
    for (int32_t wordId : data.WordList) {
        if (UiEquipWord* line = UiEquipWord::Create(bind->WordGrid.Get())) {
            line->RefreshById(wordId);
            _wordIcons.emplace_back(line);
        }
    }
    if (GunGuideDue()) GuideMgr::TryShowGuide(GuideGun, nullptr);
}

void UiGunReward::RecycleWords() {
    HOTFIX(UiGunReward, RecycleWords);
    for (const auto& line : _wordIcons)
        if (UiEquipWord* l = line.Get()) l->DoRecycle();
    _wordIcons.clear();
}

void UiGunReward::CloseSelf() {
    HOTFIX(UiGunReward, CloseSelf);
    XUI_Manager::Close(this, nullptr);
}

void UiGunReward::OnClose(CloseNotify notify) {
    HOTFIX(UiGunReward, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    _model.Clear();
    RecycleWords();
    if (_onClose) {
        // The continuation is moved to a local and the member emptied before the call, so a close
        // or Refresh reached from inside it cannot run it twice or lose a new one. It comes last,
        // when this pop-up has already let go of its model and lines.
        std::function<void()> run = std::move(_onClose);
        _onClose = nullptr;
        run();
    }
}
