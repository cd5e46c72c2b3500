#pragma once
// The render side of one engine: the enabled cameras, the frame's render record
// and the per-frame ticks of particle systems, trails and video players.
// Created on first use; game code reaches it through Camera, ParticleSystem ...
//
// Frame: at Clocks the previous frame's debug drawing and labels are cleared;
// at Layout particles, trails and videos advance; at Render each enabled camera
// renders in depth order (Camera::Current() is set meanwhile), then the
// immediate-mode GUI passes run (the objects layer raises OnImmediateGui).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class Light;
class TrailRenderer;
class VideoPlayer;
class Material;
class Texture;

class RenderModule final : public EngineModule {
public:
    RenderModule();
    ~RenderModule() override;
    // The live engine's module (created on first use); null without an engine.
    static RenderModule* Current();
    // The module when it exists (never creates one: for removals).
    static RenderModule* Existing();

    // Cameras in order of enabling.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // Enabled renderers, lights and particle systems, in order of enabling.
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
    Camera* CurrentCamera() const { return current_; }
    // Names of the cameras the last render record drew, in draw order.
    const std::vector<std::string>& LastRenderedCameras() const { return lastRendered_; }
    int64_t RenderedFrames() const { return renderedFrames_; }

    // Runs one render record now (the Render phase does it each frame).
    void RenderAll();

    // Registration by the components themselves.
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);
    void Add(VideoPlayer* v);
    void Remove(VideoPlayer* v);

private:
    friend class Camera;
    void Tick();
    // Ticks a copy of the list, skipping what a tick removed meanwhile.
    template <class T>
    void TickEach(const std::vector<T*>& list);

    Engine* engine_ = nullptr;
    std::vector<Engine::HookId> hooks_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<VideoPlayer*> videos_;
    // While ticking: what was removed since the copy was taken (usually nothing).
    bool ticking_ = false;
    std::vector<const void*> removedInTick_;
    Camera* current_ = nullptr;
    std::vector<std::string> lastRendered_;
    int64_t renderedFrames_ = 0;
};

// Blits and other whole-screen operations, recorded (nothing is drawn).
struct BlitRecord {
    std::string source;  // texture names; "" for the screen
    std::string destination;
    std::string material;  // "" for a plain copy
    int pass = -1;
};

class Graphics {
public:
    // Copies source into destination through the material (recorded).
    static void Blit(const Texture* source, const Texture* destination, const Material* material = nullptr,
                     int pass = -1);
    static const std::vector<BlitRecord>& Blits();
    static void ClearRecord();
};

}  // namespace engine
