#pragma once
// Records the interface sounds the game plays while it lives: every id that Sound took
// (one the per-id frame limit dropped is not listed), in order; each call still runs.
//
//   UiSoundCalls uiSounds;
//   button->onClick.Invoke();
//   EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{91});

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"

struct UiSoundCalls {
    std::vector<int32_t> ids;

    size_t Count(int32_t id) const { return static_cast<size_t>(std::count(ids.begin(), ids.end(), id)); }

    // An interface sound by id that Sound takes goes on to load its clip within the call:
    // that load marks it taken.
    hp::ScopedPatch play{"Sound.PlayUiAudioOneShot", [this](hp::Call& call) {
                             if (call.slot->signature->params[0]->kind != hp::Kind::Int) return call.Body();
                             const bool outer = asking_;
                             asking_ = true;
                             loaded_ = false;
                             call.Body();
                             if (loaded_) ids.push_back(call.Arg<int32_t>(0));
                             asking_ = outer;
                             loaded_ = false;
                         }};
    hp::ScopedPatch load{"Sound.Load", [this](hp::Call& call) {
                             if (asking_) loaded_ = true;
                             call.Body();
                         }};

private:
    bool asking_ = false;
    bool loaded_ = false;
};
