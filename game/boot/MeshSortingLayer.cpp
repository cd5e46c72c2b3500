/*
 * Stamps one sorting layer and order on the renderers below an object, once, at creation;
 * renderers added or fields changed later are not picked up.
 */
#include "game/boot/MeshSortingLayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MeshSortingLayer) {
    r.Field("SortingOrder", &MeshSortingLayer::SortingOrder);
    r.Field("SortingLayer", &MeshSortingLayer::SortingLayer);
}

void MeshSortingLayer::OnCreate() {
    HOTFIX(MeshSortingLayer, OnCreate);
    // The enumerator's own name is the layer name, so renaming one changes the layer asked for.
    const std::string layer(engine::EnumName(SortingLayer));
    for (engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->sortingLayerName = layer;
        renderer->sortingOrder = SortingOrder;
    }
}
