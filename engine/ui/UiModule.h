#pragma once
// Per-engine UI state: the enabled canvases, and the once-a-frame layout pass
// (Phase::Layout, after late update): scalers, canvases' driven rects, then the
// registered layout passes (layout groups, fitters, graphics rebuilds) in order.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;

class UiModule : public EngineModule {
public:
    UiModule();
    ~UiModule() override;
    // The live engine's UI state (created on first use); null without an engine.
    static UiModule* Current();

    std::vector<Canvas*>& Canvases() { return canvases_; }

    // A step of the layout pass, run by `order` (lower first) after the canvases
    // are sized. Passes live as long as the engine.
    using Pass = std::function<void()>;
    void AddLayoutPass(int order, std::string name, Pass pass);

    // The whole layout pass, now.
    void Layout();

private:
    struct NamedPass {
        int order;
        std::string name;
        Pass pass;
    };
    Engine* engine_ = nullptr;
    Engine::HookId hook_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<NamedPass> passes_;
    // Layout's copies, kept between frames (the layout never runs inside itself).
    std::vector<Canvas*> canvasesNow_;
    std::vector<Ref<Canvas>> rootsNow_;
    std::vector<NamedPass> passesNow_;
    bool inLayout_ = false;
};

}  // namespace engine
