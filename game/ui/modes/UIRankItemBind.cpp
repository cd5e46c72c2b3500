/*
 * Fills one rank row from a list record and provides the two halves of its entry animation.
 * SetData writes the record into the widgets and may change the record's rank. StartAni remembers
 * where the background stands and drops it at once; DoAni tweens it back to that remembered place,
 * so StartAni has to run first.
 */
#include "game/ui/modes/UIRankItemBind.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/config/G.h"
#include "game/progress/FaceDataMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIRankItemBind) {
    r.Field("face", &UIRankItemBind::face);
    r.Field("nick", &UIRankItemBind::nick);
    r.Field("score", &UIRankItemBind::score);
    r.Field("rank", &UIRankItemBind::rank);
    r.Field("medal", &UIRankItemBind::medal);
    r.Field("medalSprites", &UIRankItemBind::medalSprites);
    r.Field("Bg", &UIRankItemBind::Bg);
    r.Field("_initPos", &UIRankItemBind::_initPos);
}

namespace {
// The distance the entry animation drops a row's background.
constexpr float kAniDrop = 1500.0f;
}  // namespace

void UIRankItemBind::SetData(RankListItemData& data) {
    HOTFIX(UIRankItemBind, SetData, data);
    // An unknown avatar gives an empty name, which hides the image.
    if (XUI_Image* img = face.Get())
        XUI_Utility::SetSprite(img, EImagePath::IconHead, FaceDataMgr::GetOtherFace(data.face), false);
    if (XUI_Text* t = nick.Get()) t->SetText(data.nick);
    std::string rankText;
    if (data.score != 0) {
        rankText = data.rank < 1 ? G::R("一") : std::to_string(data.rank);
    } else {
        rankText = G::R("一");
        // Reset before the medal check below, so a record with rank 2 and score 0 gets the
        // placeholder text and no medal.
        data.rank = 0;
    }
    if (XUI_Text* t = rank.Get()) t->SetText(rankText);
    if (XUI_Text* t = score.Get()) t->SetText(XUI_Utility::TransNumTo_K_M(data.score));
    if (XUI_Image* m = medal.Get()) {
        const bool medalled = data.rank >= 1 && data.rank <= 3;
        m->SetActiveByCanvasGroup(medalled);
        // Rank 3 takes index 2 and so needs three sprites; with a shorter list the image keeps the
        // sprite it has.
        if (medalled && static_cast<size_t>(data.rank) <= medalSprites.size())
            m->SetSprite(medalSprites[static_cast<size_t>(data.rank - 1)].Shared());
    }
}

void UIRankItemBind::StartAni() {
    HOTFIX(UIRankItemBind, StartAni);
    XUI_Image* bg = Bg.Get();
    if (!bg) return;
    engine::Transform* t = bg->GetTransform();
    const engine::Vector3 p = t->LocalPosition();
    // This becomes DoAni's target, so the background must be at rest here. From y = 20 it drops to
    // -1480.
    _initPos = engine::Vector2(p.x, p.y);
    t->SetLocalPosition(engine::Vector3(p.x, p.y - kAniDrop, p.z));
}

void UIRankItemBind::DoAni(float aniTime) {
    HOTFIX(UIRankItemBind, DoAni, aniTime);
    XUI_Image* bg = Bg.Get();
    if (!bg) return;
    engine::Transform* t = bg->GetTransform();
    // z comes from the live transform, because _initPos holds x and y alone.
    engine::Tweens::LocalMove(t, engine::Vector3(_initPos.x, _initPos.y, t->LocalPosition().z), aniTime);
}
