#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Graphic) {
    r.Field("color", &Graphic::color_);
    r.Field("raycastTarget", &Graphic::raycastTarget);
}

// ---- VertexHelper ----

// Room for one more quad at once: a fresh list grows once per quad at most, not once per
// vertex (the list keeps its room between rebuilds, Clear() only empties it).
namespace {
void RoomForQuad(std::vector<UIVertex>& vertices) {
    if (vertices.capacity() - vertices.size() >= 4) return;
    vertices.reserve(std::max(vertices.size() + 4, vertices.capacity() * 2));
}
}  // namespace

void VertexHelper::AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
    RoomForQuad(vertices_);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    vertices_.push_back(d);
}

void VertexHelper::AddRect(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin, Vector2 uvMax) {
    RoomForQuad(vertices_);
    UIVertex v;
    v.color = color;
    auto at = [&](float x, float y, float u, float w) {
        v.position = Vector3(x, y, 0);
        v.uv0 = Vector2(u, w);
        vertices_.push_back(v);
    };
    at(min.x, min.y, uvMin.x, uvMin.y);
    at(min.x, max.y, uvMin.x, uvMax.y);
    at(max.x, max.y, uvMax.x, uvMax.y);
    at(max.x, min.y, uvMax.x, uvMin.y);
}

// ---- Rebuild pass ----

namespace {

// Per engine: registers the pass that rebuilds dirty graphics once a frame, after
// the canvases are sized and the layout passes before it ran.
class GraphicRebuildState : public EngineModule {
public:
    GraphicRebuildState() {
        if (UiModule* ui = UiModule::Current())
            ui->AddLayoutPass(1000, "graphics", [] {
                UiModule* ui = UiModule::Current();
                if (!ui) return;
                // Kept between frames (the layout never runs inside itself).
                static std::vector<Ref<Graphic>> dirty;
                dirty.clear();
                for (Canvas* c : ui->Canvases()) c->AppendDirtyGraphics(dirty);
                for (const Ref<Graphic>& r : dirty)
                    if (Graphic* g = r.Get()) g->Rebuild();
                dirty.clear();
            });
    }
};

}  // namespace

void Graphic::EnsureRebuildPass() {
    if (Engine* e = Engine::Current()) e->Module<GraphicRebuildState>();
}

// ---- Graphic ----

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(std::make_shared<Shader>("UI/Default"));
        m->SetMaterialName("Default UI Material");
        return m;
    }();
    return material;
}

void Graphic::SetColor(const Color& c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

Color Graphic::EffectiveColor() const {
    return color_.WithAlpha(color_.a * CanvasGroup::EffectiveAlpha(GetGameObject()));
}

const std::shared_ptr<Material>& Graphic::GetMaterial() const { return material_ ? material_ : DefaultMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material_ == material) return;
    material_ = std::move(material);
    SetMaterialDirty();
    OnMaterialChanged();
}

void Graphic::SetCulled(bool culled) {
    if (culled_ == culled) return;
    culled_ = culled;
    if (!culled) SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const {
    Transform* t = GetTransform();
    return t ? t->As<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const { return canvas_.Get(); }

int32_t Graphic::Depth() const {
    Canvas* c = canvas_.Get();
    return c && !culled_ ? c->DepthOf(this) : -1;
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) {
    if (!IsActiveAndEnabled()) return false;
    if (!CanvasGroup::EffectiveBlocksRaycasts(GetGameObject())) return false;
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (Component* c : t->GetGameObject()->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* canvas = c->As<Canvas>(); canvas && canvas->overrideSorting) stop = true;
            if (auto* filter = dynamic_cast<RaycastFilter*>(c))
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stop) break;
    }
    return true;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    layoutDirty_ = true;
    EnsureRebuildPass();
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    EnsureRebuildPass();
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    EnsureRebuildPass();
}

void Graphic::Rebuild() {
    if (verticesDirty_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        // Copies: a modifier may remove itself.
        const auto modifiers = modifiers_;
        for (const auto& [id, modify] : modifiers) modify(mesh_);
    }
    layoutDirty_ = verticesDirty_ = materialDirty_ = false;
}

int Graphic::AddMeshModifier(MeshModifier modifier) {
    const int id = nextModifierId_++;
    modifiers_.emplace_back(id, std::move(modifier));
    SetVerticesDirty();
    return id;
}

void Graphic::RemoveMeshModifier(int id) {
    auto it = std::find_if(modifiers_.begin(), modifiers_.end(), [id](const auto& m) { return m.first == id; });
    if (it == modifiers_.end()) return;
    modifiers_.erase(it);
    SetVerticesDirty();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    vh.AddRect(r.Min(), r.Max(), color_);
}

// A graphic moved while disabled still joins the canvas it lands under: it leaves it here
// at the latest, so the canvas's draw order never keeps a freed graphic.
Graphic::~Graphic() { LeaveCanvas(); }

// A graphic is a member of one canvas at most: one joined while moved disabled leaves it
// first when it is enabled under another.
void Graphic::JoinCanvas() { JoinCanvas(Canvas::FindFor(GetGameObject())); }

void Graphic::JoinCanvas(Canvas* c) {
    if (canvas_.Get() != c) LeaveCanvas();
    canvas_ = c;
    if (c) c->AddGraphic(this);
}

void Graphic::LeaveCanvas() {
    if (Canvas* c = canvas_.Get()) c->RemoveGraphic(this);
    canvas_ = nullptr;
}

void Graphic::UpdateCanvas() {
    Canvas* now = Canvas::FindFor(GetGameObject());
    if (now != canvas_.Get()) {
        LeaveCanvas();
        JoinCanvas(now);
    } else if (now) {
        now->MarkOrderDirty();
    }
    inRaycastSet_ = true;
}

void Graphic::OnEnable() {
    JoinCanvas();
    inRaycastSet_ = true;
    SetAllDirty();
}

void Graphic::OnDisable() { LeaveCanvas(); }

void Graphic::OnParentChanged() {
    UpdateCanvas();
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() { UpdateCanvas(); }

void Graphic::OnRectDimensionsChanged() { SetVerticesDirty(); }

}  // namespace engine
