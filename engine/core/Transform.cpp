/*
 * Keeps the tree of transforms and derives world placement from local values on demand. The
 * placement setters store local values and call MarkDirty, which flags the subtree and tells the
 * watching channels; the world matrix and rotation are rebuilt at the next read, parents first.
 * Moves in the tree update the parent's child list or the scene's root list, and changes under a
 * parent also put a new structure stamp on the chain of ancestors. The channels, the sibling-order
 * listener and the stamp counter are shared by all transforms without locking.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SiblingOrder.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform) {}

namespace {

// One list for all transforms. A listener's index here is also its bit number in each transform's
// watchMask_.
std::vector<Transform::ChangeListener>& Channels() {
    static std::vector<Transform::ChangeListener> channels;
    return channels;
}

// A parent axis scaled to 0 has no inverse; 0 is stored instead of an infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

SiblingOrderListener siblingOrderListener = nullptr;

uint64_t structureStamps = 0;

}  // namespace

Transform::~Transform() = default;

// ---- Hierarchy ----

uint64_t Transform::NextStructureStamp() { return ++structureStamps; }

// Gives this transform and every ancestor the same new stamp, so a stamp remembered from any of
// them shows whether the tree below it changed. settled_ must be cleared along the way: a newly
// attached child may be clean, and an ancestor still marked settled would make MarkDirty stop
// before reaching it.
void Transform::TouchStructure() {
    const uint64_t stamp = NextStructureStamp();
    for (Transform* t = this; t; t = t->parent_) {
        t->structureStamp_ = stamp;
        t->settled_ = false;
    }
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which SetParent relies on to refuse itself as parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Errorf("Transform::GetChild: index {} out of range ({} children of {})", index, ChildCount(), Name());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

namespace {
// Scene hands out its roots as const; the cast lets the code here edit the scene's own vector in
// place. Null when the object is in no scene.
std::vector<GameObject*>* RootListOf(GameObject* go) {
    Scene* s = go->GetScene();
    return s ? &const_cast<std::vector<GameObject*>&>(s->Roots()) : nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (!gameObject_) return 0;
    if (auto* roots = RootListOf(gameObject_)) {
        auto it = std::find(roots->begin(), roots->end(), gameObject_);
        return static_cast<int>(it - roots->begin());
    }
    return 0;
}

namespace {
// True when the item changed place.
template <class T>
bool MoveWithin(std::vector<T>& v, T item, int index) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return false;
    const size_t from = static_cast<size_t>(it - v.begin());
    // Clamped to the size before the removal, while the insert comes after it, so `index` is the
    // item's final place. In [A, B, C], moving A to 2 gives [B, C, A], and asking for 99 gives the
    // same.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(v.size()) - 1));
    if (at == from) return false;
    v.erase(it);
    v.insert(v.begin() + static_cast<ptrdiff_t>(at), item);
    return true;
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    bool moved = false;
    if (parent_) {
        moved = MoveWithin(parent_->children_, this, index);
        if (moved) parent_->TouchStructure();
    } else if (gameObject_) {
        if (auto* roots = RootListOf(gameObject_)) moved = MoveWithin(*roots, gameObject_, index);
    }
    // Only a real move changes what draws in hierarchy order.
    if (moved && siblingOrderListener) siblingOrderListener(*this);
}

void SetSiblingOrderListener(SiblingOrderListener listener) { siblingOrderListener = listener; }

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (t && !path.empty()) {
        size_t cut = path.find('/');
        std::string_view step = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        // Empty steps are skipped, so "/a//b/" finds the same child as "a/b".
        if (step.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (c->Name() == step) {
                next = c;
                break;
            }
        t = next;
    }
    // A path that is empty or only slashes never leaves this transform, and that counts as not
    // found.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// Takes the transform out of the list but leaves parent_ as it is; SetParent replaces it right
// after. The old parent's chain is stamped here because the later stamp in SetParent walks only
// the new chain.
void Transform::RemoveFromParentList() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->TouchStructure();
    } else if (gameObject_) {
        if (auto* roots = RootListOf(gameObject_)) std::erase(*roots, gameObject_);
    }
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    World* w = World::Current();
    if (!w || !gameObject_ || IsDestroyed()) {
        Log::Error("Transform::SetParent: not a live scene object");
        return false;
    }
    // Nothing is relinked for the same parent, so the sibling order stays as it was.
    if (parent == parent_) return true;
    if (gameObject_->destroying_) return false;
    if (parent) {
        if (parent->IsDestroyed() || !parent->gameObject_ || parent->gameObject_->destroying_) {
            Log::Errorf("Transform::SetParent: the new parent of {} is destroyed", Name());
            return false;
        }
        // Without this test the parent links could form a loop, and walks up the chain such as
        // Root would never end.
        if (parent->IsChildOf(this)) {
            Log::Errorf("Transform::SetParent: {} cannot go under its own subtree ({})", Name(), parent->Name());
            return false;
        }
    }
    Vector3 p, s;
    Quaternion q;
    // Read before relinking, since these values come from the old parent's chain. Afterwards
    // SetWorld turns them into local values under the new parent.
    if (keepWorld) {
        p = Position();
        q = Rotation();
        s = LossyScale();
    }
    RemoveFromParentList();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        TouchStructure();
    } else if (auto* roots = RootListOf(gameObject_)) {
        roots->push_back(gameObject_);
    }
    if (keepWorld) SetWorld(p, q, s);
    else MarkDirty();
    // Comes last, when the lists, the parent link and the local values already have their new
    // state.
    w->AfterReparent(gameObject_);
    return true;
}

void Transform::DetachChildren() {
    // A copy, because each SetParent call erases an entry from children_.
    std::vector<Transform*> children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

// ---- Local values ----

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalised on each write, so that repeated products from Rotate do not drift away from unit
    // length.
    localRotation_ = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkDirty();
}

// ---- World values ----

const Matrix4x4& Transform::LocalToWorld() const {
    // The parent is read recursively, so cleaning one transform cleans its whole chain of
    // ancestors. MarkDirty depends on this: a clean transform never sits below a dirty one. The
    // rotation is carried beside the matrix as a product of rotations, because scale in the matrix
    // would blur it.
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->LocalToWorld() * local;
            worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Quaternion Transform::Rotation() const {
    // Called for its side effect: it refreshes worldRotation_ when the transform is dirty.
    LocalToWorld();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = LocalToWorld().LossyScale();
    // The matrix loses mirrors; the chain of local scales keeps their signs.
    for (const Transform* t = this; t; t = t->parent_) {
        // Mirrors on the same axis cancel out: a local x of -2 under a parent x of -3 flips the
        // sign twice, so 6 stays 6.
        if (t->localScale_.x < 0) s.x = -s.x;
        if (t->localScale_.y < 0) s.y = -s.y;
        if (t->localScale_.z < 0) s.z = -s.z;
    }
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted world rotation.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
    MarkDirty();
}

// Marks dirty once for both values, so watching channels hear one change instead of two.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
    MarkDirty();
}

// Scale is divided axis by axis: a world scale of 2 under a parent scale of 4 stores 0.5. Under a
// rotated parent with uneven scale the matrix can be skewed, and the result is then an
// approximation.
void Transform::SetWorld(const Vector3& p, const Quaternion& q, const Vector3& s) {
    if (parent_) {
        Vector3 ps = parent_->LossyScale();
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (Quaternion::Inverse(parent_->Rotation()) * q).Normalized();
        localScale_ = {SafeDivide(s.x, ps.x), SafeDivide(s.y, ps.y), SafeDivide(s.z, ps.z)};
    } else {
        localPosition_ = p;
        localRotation_ = q.Normalized();
        localScale_ = s;
    }
    MarkDirty();
}

void Transform::SetForward(const Vector3& direction) {
    // A zero vector gives no direction to face, so the transform stays as it is and is not marked
    // changed.
    if (direction.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(direction));
}
void Transform::SetRight(const Vector3& direction) {
    if (direction.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::FromToRotation(Vector3::Right, direction));
}
void Transform::SetUp(const Vector3& direction) {
    if (direction.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::FromToRotation(Vector3::Up, direction));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - Position();
    if (dir.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion e = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * e);
    else SetRotation(e * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, then adds the point back: at (3, 0, 0), half a turn about
    // the up axis through (1, 0, 0) gives (-1, 0, 0).
    Vector3 p = point + r * (Position() - point);
    SetPositionAndRotation(p, r * Rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return WorldToLocal().MultiplyPoint3x4(p); }
// Uses the rotation alone, so the length is kept whatever the scale. The vector version below goes
// through the inverse matrix instead.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return WorldToLocal().MultiplyVector(v); }

// ---- Change tracking ----

void Transform::MarkDirty() {
    // A clean transform's ancestors are clean (reading one places them all), so a dirty
    // one has a dirty subtree; settled, nothing below needs telling either.
    if (dirty_ && settled_) return;
    // Both flags are set before the listeners run, so one that reads the placement gets rebuilt
    // values, which makes this transform clean again.
    dirty_ = true;
    hasChanged_ = true;
    if (watchMask_) {
        auto& channels = Channels();
        for (size_t i = 0; i < channels.size(); ++i)
            if ((watchMask_ >> i) & 1u) channels[i](*this);
    }
    // A watched transform never settles, and so neither do its ancestors: its listeners must hear
    // of every change, even when it is already dirty. Otherwise a subtree settles once all of it
    // is dirty, and further writes return at the top without walking it again.
    bool settled = watchMask_ == 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->MarkDirty();
        settled = settled && children_[i]->settled_ && children_[i]->dirty_;
    }
    // A listener may have read a placement or cleared a change flag meanwhile.
    settled_ = settled && dirty_ && hasChanged_;
}

void Transform::Unsettle() {
    // Can stop at the first unsettled transform, because a parent settles only when all its
    // children have: above an unsettled one nothing should be settled.
    for (Transform* t = this; t && t->settled_; t = t->parent_) t->settled_ = false;
}

int Transform::AddChangeChannel(ChangeListener listener) {
    auto& channels = Channels();
    // Watch builds its bit as 1u << channel, which has room for indices 0 to 31.
    if (channels.size() >= 32 || !listener) {
        Log::Error("Transform::AddChangeChannel: no free channel");
        return -1;
    }
    channels.push_back(std::move(listener));
    // Entries are never removed, so the index stays good as a bit number.
    return static_cast<int>(channels.size() - 1);
}

void Transform::Watch(int channel, bool watch) {
    if (channel < 0 || channel >= static_cast<int>(Channels().size())) {
        Log::Errorf("Transform::Watch: no channel {}", channel);
        return;
    }
    if (watch) {
        watchMask_ |= 1u << channel;
        // An ancestor that settled earlier would end MarkDirty before it got here, and the new
        // watcher would miss changes. Clearing a bit needs no such step, as the next MarkDirty can
        // settle the subtree again.
        Unsettle();
    } else {
        watchMask_ &= ~(1u << channel);
    }
}

}  // namespace engine
