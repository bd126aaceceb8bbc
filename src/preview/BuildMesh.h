#pragma once

// The section meshes of the preview's actors, made from TObjeto3D.

#include "mesh/TObjeto3D.h"
#include "render/Scene.h"

#include <functional>
#include <vector>

namespace pellisca {

// Called with the frame number before each frame of a section mesh is built.
using SectionFrameHook = std::function<void(int frame)>;

// The mesh of the actor that draws material number `material`: for every
// triangle of that material, in order, three corners with their positions
// in each frame (target "Frame" + f) and three copies of the face normal
// normalise((p2 - p1) x (p3 - p1)); the texture coordinates (u, v, 0) and one
// face per triangle pointing at its three corners. Throws PelliscaError when
// such a triangle names a vertex or texture coordinate that is not there, or
// when the triangles of all frames are more than kMaxFrameElements.
TMorphMesh BuildSectionMesh(const TObjeto3D& objeto, int material,
                            const SectionFrameHook& beforeFrame = {});

// One animation per sequence, same name, from its first frame to first
// frame + frame count - 1.
std::vector<TActorAnimation> SequenceAnimations(const TObjeto3D& objeto);

} // namespace pellisca
