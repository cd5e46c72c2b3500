#pragma once
// The buff card every buff panel shows: icon, name, the description at the layer the pick
// would reach, the family line, rarity stars, frame and background, the ornaments that
// strengthen the buff and a recommendation mark. A tap reports (Index, BuffId) to the
// panel. Optional widgets a template lacks are skipped; the Selected mark belongs to the
// multi-pick panels.
//
//   card->Init(i);                                        // once, when the panel loads
//   card->Refresh(buffId, onClick, false, missionId, false, poolRow);

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class RougeLikePoolDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

// The rarity stars of a card.
class UIBuffStarBind : public engine::Component {
    ENGINE_COMPONENT(UIBuffStarBind, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> StarObj;

    // Hides every star, then shows the first count in array order.
    void SetStars(int32_t count);
    void InitObj();
};

// One line of an equipped ornament that strengthens the card's buff.
class UIBuffOrnamentIconBind : public engine::Component {
    ENGINE_COMPONENT(UIBuffOrnamentIconBind, engine::Component)
public:
    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Desc;   // optional: the bonus as a percentage
    engine::Ref<XUI_Text> Desc2;  // optional: the bonus as a sentence

    void Refresh(int32_t itemId, float percent);
};

class UIBuffBigIconBind : public engine::Component {
    ENGINE_COMPONENT(UIBuffBigIconBind, engine::Component)
public:
    using ClickAction = std::function<void(int32_t index, int32_t buffId)>;

    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<engine::GameObject> Selected;
    engine::Ref<XUI_Text> MasterName;
    engine::Ref<XUI_Image> MasterBg;
    engine::Ref<XUI_Image> IconFrame;
    engine::Ref<XUI_Image> RecommendIcon;
    engine::Ref<UIBuffStarBind> Stars;
    engine::Ref<engine::GameObject> GoldenGlowEffect;
    engine::Ref<UIBuffOrnamentIconBind> Ornament1;
    engine::Ref<UIBuffOrnamentIconBind> Ornament2;
    engine::Ref<engine::GameObject> Container2;

    int32_t BuffId() const { return _buffId; }
    int32_t Index = 0;
    engine::Color DefaultNameColor = engine::Color::White;

    // Keeps the position and listens to the card's button.
    void Init(int32_t index);
    void Refresh(int32_t buffId, ClickAction onClick, bool singleLine, int32_t missionId, bool isDouble,
                 RougeLikePoolDeploy* poolDeploy);
    void BtnClick();

    // Fills the ornament lines of the buff; whether a line is shown.
    bool RefreshOrnaments(int32_t buffId);
    // The card is marked: its buff belongs to the family the hero collected most.
    bool IsRecommend(int32_t buffId) const;

    // The mark of a card picked on a multi-pick panel (its Selected object shown).
    bool IsMarked() const { return Selected && Selected->ActiveSelf(); }
    void SetMarked(bool on) {
        if (Selected) Selected->SetActive(on);
    }
    // The marked cards of a multi-pick panel's grid.
    static int32_t CountMarked(const std::vector<engine::Ref<UIBuffBigIconBind>>& cards);
    // A tap on card `index` of such a grid: unmarks it, or marks it while fewer than
    // maxSelected are marked; false when nothing changed.
    static bool ToggleMark(const std::vector<engine::Ref<UIBuffBigIconBind>>& cards, int32_t index,
                           int32_t maxSelected);
    // The name colour for 3-star rows.
    static constexpr engine::Color Gold{1.0f, 0.945f, 0.0745f, 1.0f};

    void OnCreate() override;

private:
    ClickAction _onClick;
    int32_t _buffId = 0;
};
