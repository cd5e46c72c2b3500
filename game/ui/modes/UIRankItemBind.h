#pragma once
// One row of a rank list: avatar, name, score, rank and the medal of the first three.
// The entry animation moves its background down out of sight and slides it back.
//
//   row->SetData(entry);      // a score of 0 also writes rank 0 into entry
//   row->StartAni();          // down 1500 at once
//   row->DoAni(0.15f);        // back to where it stood
//
// Main thread only.

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/progress/RankListItemData.h"

class XUI_Image;
class XUI_Text;

class UIRankItemBind : public engine::Component {
    ENGINE_COMPONENT(UIRankItemBind, engine::Component)
public:
    engine::Ref<XUI_Image> face;
    engine::Ref<XUI_Text> nick;
    engine::Ref<XUI_Text> score;
    engine::Ref<XUI_Text> rank;
    engine::Ref<XUI_Image> medal;
    // For ranks 1, 2 and 3, in that order.
    std::vector<engine::AssetRef<engine::Sprite>> medalSprites;
    engine::Ref<XUI_Image> Bg;
    // Where Bg stood when the entry animation started.
    engine::Vector2 _initPos;

    // Fills the row. The record is the caller's: without a score its rank becomes 0
    // (unranked), which later rank checks read.
    void SetData(RankListItemData& data);
    void StartAni();
    void DoAni(float aniTime);
};
