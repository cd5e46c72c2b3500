/*
 * Keeps the lists of enabled render components of one engine and drives them through three engine
 * hooks: clearing debug drawing, ticking, and rendering cameras. Components enter and leave the
 * lists through Add and Remove, which may also happen in the middle of a tick or a render pass, so
 * both loops walk a copy and check that an entry is still wanted before touching it. Graphics
 * stands apart: it only appends blits to a log shared by the whole process.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

namespace {

// Null and repeated items are ignored, so enabling twice cannot lead to two ticks per frame, and
// the list keeps the order of first adding.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

// Before the objects layer's OnImmediateGui pass.
constexpr int RenderRecordPriority = 0;
// After the late frame hooks of components have moved things.
constexpr int TickPriority = -100;

}  // namespace

// Without an engine no hook is added and engine_ stays null, which the destructor checks.
RenderModule::RenderModule() {
    engine_ = Engine::Current();
    if (!engine_) return;
    hooks_.push_back(engine_->AddHook(Phase::Clocks, 100, [] { DebugDraw::BeginFrame(); }));
    hooks_.push_back(engine_->AddHook(Phase::Layout, TickPriority, [this] { Tick(); }));
    hooks_.push_back(engine_->AddHook(Phase::Render, RenderRecordPriority, [this] { RenderAll(); }));
}

// Two of the hooks capture this, so they must be gone before the module is.
RenderModule::~RenderModule() {
    if (engine_)
        for (Engine::HookId id : hooks_) engine_->RemoveHook(id);
}

RenderModule* RenderModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Module<RenderModule>() : nullptr;
}

RenderModule* RenderModule::Existing() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<RenderModule>() : nullptr;
}

void RenderModule::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderModule::Remove(Camera* c) {
    RemoveFrom(cameras_, c);
    // Keeps CurrentCamera() from pointing at a camera that was removed during its own render.
    if (current_ == c) current_ = nullptr;
}
void RenderModule::Add(Renderer* r) { AddOnce(renderers_, r); }
void RenderModule::Remove(Renderer* r) { RemoveFrom(renderers_, r); }
void RenderModule::Add(Light* l) { AddOnce(lights_, l); }
void RenderModule::Remove(Light* l) { RemoveFrom(lights_, l); }
void RenderModule::Add(ParticleSystem* p) { AddOnce(particles_, p); }
void RenderModule::Remove(ParticleSystem* p) {
    RemoveFrom(particles_, p);
    // The pointer is kept only to compare addresses in TickEach, since the object may be destroyed
    // by then.
    if (ticking_) removedInTick_.push_back(p);
}
void RenderModule::Add(TrailRenderer* t) { AddOnce(trails_, t); }
void RenderModule::Remove(TrailRenderer* t) {
    RemoveFrom(trails_, t);
    if (ticking_) removedInTick_.push_back(t);
}
void RenderModule::Add(VideoPlayer* v) { AddOnce(videos_, v); }
void RenderModule::Remove(VideoPlayer* v) {
    RemoveFrom(videos_, v);
    if (ticking_) removedInTick_.push_back(v);
}

template <class T>
void RenderModule::TickEach(const std::vector<T*>& list) {
    // A copy: a tick may disable or destroy a component (a stopped effect), its own or another's.
    ScratchList<T*> held;
    std::vector<T*>& copy = *held;
    copy.assign(list.begin(), list.end());
    // The removals are tracked per list. A component added during the pass is not in the copy and
    // gets its first tick next frame; one removed and added again is also skipped until then.
    removedInTick_.clear();
    ticking_ = true;
    for (T* item : copy) {
        // This test has to come before the call, as a removed item may no longer exist.
        if (!removedInTick_.empty() &&
            std::find(removedInTick_.begin(), removedInTick_.end(), item) != removedInTick_.end())
            continue;
        item->Tick();
    }
    ticking_ = false;
    removedInTick_.clear();
}

void RenderModule::Tick() {
    TickEach(particles_);
    TickEach(trails_);
    TickEach(videos_);
}

void RenderModule::RenderAll() {
    ScratchList<Camera*> held;
    std::vector<Camera*>& order = *held;
    order.assign(cameras_.begin(), cameras_.end());
    // By depth, equal depths in their order (a stable insertion sort: no buffer for a few cameras).
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && order[j]->depth < order[j - 1]->depth; --j) std::swap(order[j], order[j - 1]);
    // The names are written over last frame's, whose room they reuse.
    size_t rendered = 0;
    for (Camera* c : order) {
        // An earlier camera's render may have removed this one, so the live list is asked again.
        if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) continue;
        current_ = c;
        c->Render();
        if (rendered < lastRendered_.size()) lastRendered_[rendered] = c->Name();
        else lastRendered_.push_back(c->Name());
        ++rendered;
    }
    // Drops names left over from a frame with more cameras: after three cameras and then two, the
    // third name goes.
    lastRendered_.resize(rendered);
    current_ = nullptr;
    ++renderedFrames_;
}

// ---- Graphics -------------------------------------------------------------------------

namespace {
// Created on first use, so there is no start-up order to respect.
std::vector<BlitRecord>& BlitLog() {
    static std::vector<BlitRecord> log;
    return log;
}
}  // namespace

// Stores names instead of pointers, so a record stays readable after its textures and material are
// gone. Records add up until ClearRecord.
void Graphics::Blit(const Texture* source, const Texture* destination, const Material* material, int pass) {
    BlitRecord r;
    r.source = source ? source->TextureName() : std::string();
    r.destination = destination ? destination->TextureName() : std::string();
    r.material = material ? material->MaterialName() : std::string();
    r.pass = pass;
    BlitLog().push_back(std::move(r));
}

// The reference is to the live log: later blits show up in it, and may invalidate iterators taken
// earlier.
const std::vector<BlitRecord>& Graphics::Blits() { return BlitLog(); }
void Graphics::ClearRecord() { BlitLog().clear(); }

}  // namespace engine
