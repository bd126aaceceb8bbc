#pragma once

// Checks of a mesh read from a package before the preview converts it: every
// index the conversion follows must point inside its array, and the counts
// must fit the 16-bit indices of TObjeto3D.

#include "mesh/TObjeto3D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

class TUTObjectClassMesh;

// At most this many wedges, vertices of a frame or texture coordinates fit
// the 16-bit indices of TObjeto3DTriangle.
inline constexpr std::int64_t kMaxObjeto3DIndexCount = 65536;
// At most this many vertices, and this many triangles, summed over all
// frames: ten times the largest player meshes of the game (TSkM: 519 frames
// of 707 wedges and 838 faces). It bounds what a mesh can make the preview
// allocate, whatever its counts say.
inline constexpr std::int64_t kMaxFrameElements = std::int64_t{1} << 22;

// The frames the preview makes of a mesh: FrameCount, or 1 when that is 0.
// Throws PelliscaError for a negative count.
int PreviewFrameCount(const TUTObjectClassMesh& mesh);

// Throws PelliscaError naming the first index that points outside its array
// ("Mesh TSkM: face 12 uses wedge 900, the mesh has 850 wedges") or the count
// that does not fit. Each index is looked at once, whatever the frame count.
void ValidateMeshIndices(const TUTObjectClassMesh& mesh);

// Whether frames first to first + count - 1 lie among frames 0 to
// frameCount - 1 (and the sequence has at least one frame).
bool SequenceFits(std::int64_t first, std::int64_t count, int frameCount);

// The warning about sequences left out of a mesh, empty when there are none.
std::string SequencesLeftOutText(const std::string& meshName, int frameCount,
                                 const std::vector<TObjeto3DSequence>& leftOut);

} // namespace pellisca
