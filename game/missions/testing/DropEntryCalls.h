#pragma once
// Records the drop records entered into any mission's drops while it lives, oldest first
// (null ones are ignored, as the streamer ignores them); each call still runs.
//
//   DropEntryCalls dropEntries;               // a fixture member
//   ... a kill pays its coins ...
//   ASSERT_EQ(dropEntries.entered.size(), 3u);
//   EXPECT_EQ(dropEntries.entered[0]->Tid, 1);

#include <memory>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/missions/drops/DropItemData.h"

struct DropEntryCalls {
    std::vector<std::shared_ptr<DropItemData>> entered;
    hp::ScopedPatch patch{"DropItemChunkStreamer.EnterChunk", [this](hp::Call& call) {
                              if (const auto& data = call.Arg<std::shared_ptr<DropItemData>>(0))
                                  entered.push_back(data);
                              call.Body();
                          }};
};
