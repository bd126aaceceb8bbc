#pragma once

// Where the scene puts a vertex of a model placed as the model file says.

#include "fixtures/MatrixPoint.h"
#include "modelcompiler/ModelPlacement.h"
#include "render/Scene.h"

namespace pellisca::test {

inline Vec3 PlacedVertex(const ModelPlacement& placement, const TObjeto3DVertex& v) {
    TSceneNode node("Player");
    const TModelPlacement& p = placement.Position;
    node.Position = {p.OffsetX, p.OffsetY, p.OffsetZ};
    node.Scale = {p.ScaleX, p.ScaleY, p.ScaleZ};
    node.Pitch = p.Pitch;
    node.Roll = p.Roll;
    node.Turn = p.Turn;
    return TransformPoint(node.LocalMatrix(), {v.x, v.y, v.z});
}

} // namespace pellisca::test
