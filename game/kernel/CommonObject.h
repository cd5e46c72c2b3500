#pragma once
// Base of the game's scene components: caches its transform, binds itself under a
// parent or an entity's slot, shows and hides its scene object safely, destroys it.
//
// Owners (factories and managers) call OnPreDestroy before they destroy or pool one.
// Derived classes override OnCreate / OnDestroyed / OnPreDestroy and call the base.
// The truth test is the engine's: a handle (engine::Ref) knows that the engine destroyed a
// component, and engine::IsAlive does for one destroyed earlier in this frame. A raw
// CommonObject* kept longer cannot know (its memory may be gone): code that keeps a
// component beyond the current call keeps a Ref.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameEntity;
enum class CommonSlot : int32_t;

class CommonObject : public engine::Component {
    ENGINE_COMPONENT(CommonObject, engine::Component)
public:
    // The component's transform: cached at creation, none after destruction.
    virtual engine::Transform* TransForm();

    void OnCreate() override;
    void OnDestroyed() override;
    virtual void OnPreDestroy();

    // A new component of that type on this component's scene object (null when the type
    // is not a component).
    engine::Component* AddComponent(const engine::TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }

    // Under parent keeping the local values, then local position zero and rotation
    // identity: the local scale stays.
    void Bind(engine::Transform* parent);
    // Under the entity's slot (the entity's own transform when the slot is empty) keeping
    // the world placement, then local position zero and rotation identity: the world scale
    // stays.
    void Bind(GameEntity* entity, CommonSlot slot);
    // Under the active scene's root; with resetTransform also scale 1, position zero and
    // rotation identity.
    void UnBind(bool resetTransform);
    void ResetLocalTransform(bool pos, bool rota);

    void SetActive(bool b);
    // Sets the scene object's own active flag only when it differs; nothing when gone.
    virtual void SetActiveSafe(bool active);

    // Destroys obj's scene object at once; nothing for none or a gone object.
    static void DestroyObj(CommonObject* obj);

private:
    engine::Transform* transForm_ = nullptr;
};
