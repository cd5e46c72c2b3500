#pragma once
// The automatic-attack consumable: the mission allows automatic attack and target choice.

#include "game/hero/ConsumeItemBase.h"

class ConsumeItem_AutoAtk : public ConsumeItemBase {
    ENGINE_TYPE(ConsumeItem_AutoAtk, ConsumeItemBase)
public:
    // Sets the mission record's AutoAttack and AutoChoose and shows both HUD buttons.
    void OnInit() override;
};
