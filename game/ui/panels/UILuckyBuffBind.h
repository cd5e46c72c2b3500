#pragma once
// The small card of the lucky panels: a buff, a hit-point change or an item, with an icon,
// a name and a line of text. Bg and Count are optional and skipped when a template lacks
// them. Every text but an item's is shown on one line (line breaks removed). A destroyed
// card takes its whole object with it.
//
//   card->SetData(buffRow, 1);       // a buff at one layer
//   card->SetRecoverHp(0.3f);        // "恢复血量30%"
//   card->SetReward(20001, 3);       // an item with "x3"

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Buff;
class BuffDeploy;
class XUI_Image;
class XUI_Text;

class UILuckyBuffBind : public engine::Component {
    ENGINE_COMPONENT(UILuckyBuffBind, engine::Component)
public:
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Des;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Text> Count;

    // A buff the hero holds, described at its current layer count.
    void SetData(Buff* buff);
    void SetData(BuffDeploy* deploy, int32_t level);
    // The attack buff of an event, its description not localised.
    void SetAddAtk(BuffDeploy* deploy, int32_t level);
    void SetLoseHp(int32_t percent);
    void SetRecoverHp(int32_t hp);
    void SetRecoverHp(float share);
    void SetReward(int32_t itemId, int32_t count);

    // The text without its line breaks.
    static std::string OneLine(std::string text);

    void OnDestroyed() override;

private:
    void Fill(const std::string& name, int32_t imagePath, const std::string& icon, const std::string& des);
};
