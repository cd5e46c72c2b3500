#pragma once
// The ad network's placement of an ad type, and the scene batch that preloads it. Table
// "ui/ad/adPlacement", keyed by the ad type's number.
//
//   std::string placement = TypeToPlacement::GetId(15);   // "" without a row

#include <cstdint>
#include <string>
#include <vector>

#include "game/config/SceneDeploy.h"
#include "game/kernel/Conditionable.h"

class TypeToPlacement : public Conditionable {
    ENGINE_TYPE(TypeToPlacement, Conditionable)
public:
    int32_t id = 0;
    std::string AdPlacement;
    ESceneType load_batch = ESceneType::None;
    std::string scenario;

    // Null for an id of 0 or less, a missing table or no row.
    static TypeToPlacement* GetDeploy(int32_t id);
    // The row's placement; "" when the row is missing or has none.
    static std::string GetId(int32_t adType);
    // The row's scenario when the row has a placement; else "".
    static std::string GetScenarioId(int32_t adType);
    // The rows of that batch in table order, the first of each placement only; empty
    // (ok false) for a batch of 0 or less or a missing table.
    static std::vector<TypeToPlacement*> GetBatch(int32_t batchNo, bool* ok = nullptr);
};
