#pragma once
// One attachment of the mail open in the mail box: the item's icon on its rarity frame,
// the count, and a mask once the mail's attachments have been taken.
//
//   cell->Init(mail, {itemId, count});

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/MailData.h"

class XUI_Image;
class XUI_Text;

class UIAttachmentItemBind : public engine::Component {
    ENGINE_COMPONENT(UIAttachmentItemBind, engine::Component)
public:
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Count;
    engine::Ref<XUI_Image> IconMask;

    // Keeps the mail (a copy: only its taken flag is read) and the [item id, count] entry,
    // and shows them.
    void Init(const MailContent& mail, const std::vector<int32_t>& reward);
    void SetData();
    void Received();
    void Unreceive();

    const std::vector<int32_t>& Reward() const { return _reward; }

private:
    std::vector<int32_t> _reward;
    MailContent _mailContent;
};
