#pragma once
// Scene preparation, run on demand on the object that carries it:
//   CombieC       merges the box colliders below into boxes on this object (one
//                 holder child "collider_layer<N>" per other layer), then goes;
//   CombieMesh    merges the meshes below into one mesh on this object, one
//                 sub-mesh per source;
//   SwapCollider  swaps the Y and Z axes of every box collider below, then goes.

#include "engine/core/Component.h"

class CombieCollider : public engine::Component {
    ENGINE_COMPONENT(CombieCollider, engine::Component)
public:
    void CombieC();
    void CombieMesh();
    void SwapCollider();
};
