#pragma once
// Handlers of clip events, registered per class (no lookup of methods by name
// at run time). When a playing state crosses an event's time, the animator calls
// the handler registered under the event's function name on each live
// component of its object whose class (or a base) registered one.
//
//   ENGINE_ANIMATION_EVENT(HeroAnim, "FootStep", &HeroAnim::FootStep);          // void()
//   ENGINE_ANIMATION_EVENT(HeroAnim, "PlaySound", &HeroAnim::PlaySound);        // void(const std::string&)
//   ENGINE_ANIMATION_EVENT(HeroAnim, "SkillAction_1", &HeroAnim::OnSkill);      // void(const AnimationEvent&)
//
// Handlers may take nothing, an int, a float, a string or the whole event.

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class AnimationEvents {
public:
    using Handler = std::function<void(Component&, const AnimationEvent&)>;
    static void Register(const TypeInfo& type, std::string_view functionName, Handler handler);
    // The handler of the class or its nearest base; null when none.
    static const Handler* Find(const TypeInfo& type, std::string_view functionName);
    // Calls the handler on every live component of the object that has one;
    // the number of calls.
    static int Dispatch(GameObject& object, const AnimationEvent& event);

    template <class C>
    static void Register(std::string_view name, void (C::*m)()) {
        Register(C::StaticType(), name, [m](Component& c, const AnimationEvent&) { (static_cast<C&>(c).*m)(); });
    }
    template <class C>
    static void Register(std::string_view name, void (C::*m)(int)) {
        Register(C::StaticType(), name,
                 [m](Component& c, const AnimationEvent& e) { (static_cast<C&>(c).*m)(e.intParameter); });
    }
    template <class C>
    static void Register(std::string_view name, void (C::*m)(float)) {
        Register(C::StaticType(), name,
                 [m](Component& c, const AnimationEvent& e) { (static_cast<C&>(c).*m)(e.floatParameter); });
    }
    template <class C>
    static void Register(std::string_view name, void (C::*m)(const std::string&)) {
        Register(C::StaticType(), name,
                 [m](Component& c, const AnimationEvent& e) { (static_cast<C&>(c).*m)(e.stringParameter); });
    }
    template <class C>
    static void Register(std::string_view name, void (C::*m)(const AnimationEvent&)) {
        Register(C::StaticType(), name, [m](Component& c, const AnimationEvent& e) { (static_cast<C&>(c).*m)(e); });
    }
};

}  // namespace engine

#define ENGINE_ANIM_PP_CAT_(a, b) a##b
#define ENGINE_ANIM_PP_CAT(a, b) ENGINE_ANIM_PP_CAT_(a, b)
// In the class's .cpp file, at namespace scope.
#define ENGINE_ANIMATION_EVENT(Class, name, method) \
    static const bool ENGINE_ANIM_PP_CAT(           \
        engineAnimEvent_, __COUNTER__) = (::engine::AnimationEvents::Register<Class>(name, method), true)
