#pragma once
// Tweens, sequences and delayed calls, advanced in the engine's Tweens phase.
//
//   engine::Tweens::LocalMove(t, {0, 50, 0}, 0.3f).SetEase(engine::Ease::OutBack);
//   engine::Tweens::To([&] { return hp; }, [&](float v) { hp = v; }, 0.0f, 1.0f)
//       .SetUpdate(engine::TweenTime::Unscaled)
//       .OnComplete([] { ... });
//   engine::Sequence s = engine::Tweens::NewSequence();
//   s.Append(engine::Tweens::Scale(t, 1.1f, 0.1f)).Append(engine::Tweens::Scale(t, 1.0f, 0.1f));
//   s.SetLoops(-1, engine::LoopType::Yoyo);
//   engine::Tween call = engine::Tweens::DelayedCall(2.0f, [] { ... });
//   call.Kill();                                   // never runs
//
// A tween plays on its own from the first Tweens phase after its creation (the
// same frame when created earlier in it): its delay runs first, then it reads its
// start value (so a tween of a sequence starts where the previous one ended),
// calls OnStart, and from then on writes its value, calls OnUpdate once per
// frame and OnComplete at its end. A finished tween is killed unless auto-kill is
// off. Tweens created by callbacks of the Tweens phase start in the next frame.
//
// Ending a tween:
//   Kill() / Kill(false)  stops it where it is; no callback runs;
//   Kill(true)            jumps to the end first: the pending callbacks of a
//                         sequence and the completions run synchronously, then
//                         OnComplete and OnKill (they may start and kill tweens);
//   Complete()            the same jump; the tween is then killed unless
//                         auto-kill is off. An infinite tween ends its current loop.
//   linked object gone    a tween linked to an object (SetLink; the transform
//                         shortcuts link themselves) stops silently once that
//                         object is destroyed; so does a sequence holding it.
//   KillAll, by target or id   as Kill(complete) on each root tween that matches.
// OnKill therefore runs only after a completion.
//
// Handles are values; a null, killed or finished-and-killed handle ignores every
// call and reads inactive. Tweens added to a sequence belong to it: control the
// sequence (calls on the nested tween are logged and ignored).
//
// Time: game time (scaled; frozen at time scale 0) by default, or unscaled time.
// Real time is unscaled time here: the frame loop already caps long stalls.
// A callback, getter or setter that throws is logged and the tween goes on.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Easing.h"

namespace engine {

class Object;
class Transform;

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from the previous end (sequences: as Restart)
};

enum class TweenTime : uint8_t {
    Game,      // scaled game time
    Unscaled,  // unscaled time: runs during a pause
    Real = Unscaled,
};

using TweenCallback = std::function<void()>;

class Tween {
public:
    Tween() = default;

    // Alive: not killed (a finished tween with auto-kill off stays alive).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Alive, not paused and not finished (true during the delay).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop (or, with includeLoops, of every loop, delay excluded);
    // infinity for infinite loops. 0 for an inactive handle.
    float Duration(bool includeLoops = true) const;
    // Seconds played, delay excluded, every loop counted.
    float Elapsed() const;
    int CompletedLoops() const;

    // ---- Settings (chainable) ----
    Tween& SetEase(Ease ease);  // sequences play linearly: ignored there
    Tween& SetDelay(float seconds);
    // loops -1 is infinite; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenTime time);
    Tween& SetUpdate(bool ignoreTimeScale) {
        return SetUpdate(ignoreTimeScale ? TweenTime::Unscaled : TweenTime::Game);
    }
    Tween& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value (read when the tween starts).
    Tween& SetRelative(bool relative = true);
    Tween& SetId(std::string id);
    // For Tweens::Kill(target): any pointer identity (an object, a field, a view).
    Tween& SetTarget(const void* target);
    Tween& SetTarget(const Object* target);  // objects by their Object address
    // The tween stops silently once the object is destroyed. Null unlinks.
    Tween& SetLink(const Object* object);
    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // ---- Controls ----
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    const std::string& Id() const;
    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    uint32_t index_ = 0;
    uint32_t serial_ = 0;
};

// A timeline of tweens, intervals and callbacks. Tweens added must be fresh
// (not started, not in a sequence); their own time settings and auto-kill are
// the sequence's business. Adding to a sequence that already plays lengthens it
// while it is in its first loop; otherwise (finished, killed, later loops) the
// addition is logged and dropped, and the tween plays on its own. Callbacks run
// when the playhead passes them in either direction (a yoyo's backward loops
// too), once at a turning point. Incremental loops replay as Restart.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the element added last (parallel to it).
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

private:
    friend class TweenSystem;
};

class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    // ---- Values through a getter and a setter ----
    // owner, when given, is both the target and the link: the UI and render
    // shortcuts pass the component whose property they tween.
    static Tween To(Getter<float> get, Setter<float> set, float end, float duration, const Object* owner = nullptr);
    // Interpolated in double precision, rounded half away from zero.
    static Tween To(Getter<int> get, Setter<int> set, int end, float duration, const Object* owner = nullptr);
    static Tween To(Getter<Color> get, Setter<Color> set, Color end, float duration, const Object* owner = nullptr);
    static Tween To(Getter<Vector2> get, Setter<Vector2> set, Vector2 end, float duration,
                    const Object* owner = nullptr);
    static Tween To(Getter<Vector3> get, Setter<Vector3> set, Vector3 end, float duration,
                    const Object* owner = nullptr);
    static Tween To(Getter<Vector4> get, Setter<Vector4> set, Vector4 end, float duration,
                    const Object* owner = nullptr);

    // ---- Transform shortcuts: targeted at and linked to the transform ----
    static Tween Move(Transform* t, Vector3 end, float duration);       // world position
    static Tween LocalMove(Transform* t, Vector3 end, float duration);  // local position
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);  // local scale
    static Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }
    // Euler degrees, each axis the short way round (relative: exactly as given).
    static Tween Rotate(Transform* t, Vector3 end, float duration);
    static Tween LocalRotate(Transform* t, Vector3 end, float duration);
    // Local Euler z from its current value to end, literally (-1080 spins three times).
    static Tween LocalRotateZ(Transform* t, float end, float duration);

    // ---- Sequences and delayed calls ----
    static Sequence NewSequence();
    // A tween with no value that runs action at its end; Kill() drops it unrun.
    static Tween DelayedCall(float seconds, TweenCallback action, bool ignoreTimeScale = false);

    // ---- Kills over root tweens (count killed) ----
    // At a scene change: KillAll() drops every tween and delayed call unrun.
    static int KillAll(bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int Kill(const Object* target, bool complete = false);  // as the shortcuts store it
    static int KillById(std::string_view id, bool complete = false);
    // Root tweens alive (nested ones are counted with their sequence).
    static int ActiveCount();
    static bool IsTweening(const void* target);
    static bool IsTweening(const Object* target);
};

}  // namespace engine
