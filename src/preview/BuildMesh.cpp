/*
 * Turns the loaded model into one morph mesh per actor, where actor k draws the triangles with
 * material k - 1. The triangles are checked once against the smallest frame, after which every
 * frame is filled without further tests. TPreview::BuildMesh checks the total size, builds each
 * actor's mesh while reporting progress, and finally refills the animation list and resets it to
 * "None".
 */
#include "preview/BuildMesh.h"

#include "mesh/MeshValidation.h"
#include "platform/Error.h"
#include "preview/TPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace pellisca {

namespace {

Vec3 Position(const TObjeto3DVertex& v) {
    return {v.x, v.y, v.z};
}

// normalise((p2 - p1) x (p3 - p1)), computed as SceneMath does but inline: it
// runs for every triangle of every frame.
Vec3 FaceNormal(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    // For (0,0,0), (2,0,0), (0,3,0) the edges are (2,0,0) and (0,3,0), their cross product is
    // (0,0,6), and dividing by its length 6 gives (0,0,1). Swapping two corners turns the normal
    // round.
    const Vec3 a{p2.X - p1.X, p2.Y - p1.Y, p2.Z - p1.Z};
    const Vec3 b{p3.X - p1.X, p3.Y - p1.Y, p3.Z - p1.Z};
    const Vec3 n{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    const float length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
    // Written as a negation so that NaN is caught as well as 0. A triangle without area returns
    // its unscaled product instead of dividing by zero.
    if (!(length > 0.0f)) {
        return n;
    }
    const float scale = 1.0f / length;
    return {n.X * scale, n.Y * scale, n.Z * scale};
}

// The corners of every drawn triangle in every frame are made: their number
// is bounded like a converted mesh's.
void CheckSize(const TObjeto3D& objeto) {
    std::int64_t drawn = 0;
    for (const TObjeto3DTriangle& tri : objeto.Triangles) {
        // Triangles whose material has no actor are never built, so they do not count towards the
        // limit.
        drawn += tri.Material >= 0 && tri.Material < TScene::ActorCount ? 1 : 0;
    }
    const auto frames = static_cast<std::int64_t>(objeto.Frames.size());
    if (drawn * frames > kMaxFrameElements) {
        throw PelliscaError(std::to_string(frames) + " frames of " + std::to_string(drawn) +
                            " triangles, at most " + std::to_string(kMaxFrameElements) +
                            " triangles in all frames fit the preview");
    }
}

// The triangles of one material number, checked against the frames and the
// texture coordinates once for all frames.
std::vector<const TObjeto3DTriangle*> SectionTriangles(const TObjeto3D& objeto, int material) {
    // A vertex number valid in the smallest frame is valid in all of them, so one comparison per
    // corner replaces one per frame. Among equal frames the first is named in the message.
    std::size_t smallest = 0;
    std::size_t smallestFrame = 0;
    for (std::size_t f = 0; f < objeto.Frames.size(); ++f) {
        if (f == 0 || objeto.Frames[f].size() < smallest) {
            smallest = objeto.Frames[f].size();
            smallestFrame = f;
        }
    }
    std::vector<const TObjeto3DTriangle*> triangles;
    for (std::size_t t = 0; t < objeto.Triangles.size(); ++t) {
        const TObjeto3DTriangle& tri = objeto.Triangles[t];
        if (tri.Material != material) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // Without frames no positions are read, so vertex numbers go unchecked; texture
            // coordinates are checked regardless.
            if (!objeto.Frames.empty() && tri.Vertex[c] >= smallest) {
                throw PelliscaError("Triangle " + std::to_string(t) + " uses vertex " +
                                    std::to_string(tri.Vertex[c]) + ", frame " +
                                    std::to_string(smallestFrame) + " has " +
                                    std::to_string(smallest) + " vertices");
            }
            if (tri.TexCoord[c] >= objeto.TexCoords.size()) {
                throw PelliscaError("Triangle " + std::to_string(t) + " uses texture coordinate " +
                                    std::to_string(tri.TexCoord[c]) + ", the model has " +
                                    std::to_string(objeto.TexCoords.size()));
            }
        }
        // The pointers lead into objeto.Triangles, so the model must not change while they are in
        // use.
        triangles.push_back(&tri);
    }
    const auto frames = static_cast<std::int64_t>(objeto.Frames.size());
    // Limits a single section for callers that use BuildSectionMesh directly; CheckSize limits the
    // sum of all sections.
    if (static_cast<std::int64_t>(triangles.size()) * frames > kMaxFrameElements) {
        throw PelliscaError(
            std::to_string(frames) + " frames of " + std::to_string(triangles.size()) +
            " triangles of material " + std::to_string(material) + ", at most " +
            std::to_string(kMaxFrameElements) + " triangles in all frames fit the preview");
    }
    return triangles;
}

} // namespace

TMorphMesh BuildSectionMesh(const TObjeto3D& objeto, int material,
                            const SectionFrameHook& beforeFrame) {
    const std::vector<const TObjeto3DTriangle*> triangles = SectionTriangles(objeto, material);
    // Corners are not shared between triangles, because each one carries its own face normal. 100
    // triangles therefore take 300 positions and 300 normals in every frame.
    const std::size_t corners = triangles.size() * 3;
    TMorphMesh mesh;
    mesh.Targets.resize(objeto.Frames.size());
    for (std::size_t f = 0; f < objeto.Frames.size(); ++f) {
        // The hook runs in the middle of the build and must leave objeto unchanged. An empty hook
        // is skipped, since calling it would throw.
        if (beforeFrame) {
            beforeFrame(static_cast<int>(f));
        }
        const TObjeto3DFrame& frame = objeto.Frames[f];
        TMorphTarget& target = mesh.Targets[f];
        target.Name = "Frame" + std::to_string(f);
        target.Vertices.resize(corners);
        target.Normals.resize(corners);
        Vec3* vertex = target.Vertices.data();
        Vec3* normal = target.Normals.data();
        for (const TObjeto3DTriangle* tri : triangles) {
            // Indexed without a range test; SectionTriangles has already compared these numbers
            // with the smallest frame.
            const Vec3 p1 = Position(frame[tri->Vertex[0]]);
            const Vec3 p2 = Position(frame[tri->Vertex[1]]);
            const Vec3 p3 = Position(frame[tri->Vertex[2]]);
            const Vec3 n = FaceNormal(p1, p2, p3);
            *vertex++ = p1;
            *vertex++ = p2;
            *vertex++ = p3;
            *normal++ = n;
            *normal++ = n;
            *normal++ = n;
        }
    }
    // With no target there are no positions, so faces would point at corners that do not exist.
    if (objeto.Frames.empty()) {
        return mesh;
    }
    // Texture coordinates and faces do not change with the frame.
    mesh.TexCoords.reserve(corners);
    mesh.Faces.reserve(triangles.size());
    for (const TObjeto3DTriangle* tri : triangles) {
        TMorphFace face;
        for (int c = 0; c < 3; ++c) {
            const TObjeto3DTexCoord& uv = objeto.TexCoords[tri->TexCoord[c]];
            // Positions, normals and texture coordinates are laid out in the same triangle order,
            // so one number serves all three. The third triangle gets corners 6, 7 and 8.
            const int corner = static_cast<int>(mesh.TexCoords.size());
            mesh.TexCoords.push_back({uv.u, uv.v, 0.0f});
            face.Vertex[c] = corner;
            face.Normal[c] = corner;
            face.TexCoord[c] = corner;
        }
        mesh.Faces.push_back(face);
    }
    return mesh;
}

std::vector<TActorAnimation> SequenceAnimations(const TObjeto3D& objeto) {
    std::vector<TActorAnimation> animations;
    animations.reserve(objeto.Sequences.size());
    for (const TObjeto3DSequence& seq : objeto.Sequences) {
        // The end frame is inclusive: first frame 40 with 6 frames ends at 45. The order of the
        // sequences is kept, because AnimationChoice selects an animation by its sequence index.
        animations.push_back({seq.Name, seq.FirstFrame, seq.FirstFrame + seq.FrameCount - 1});
    }
    return animations;
}

void TPreview::BuildMesh() {
    try {
        const auto frames = static_cast<std::int64_t>(Objeto.Frames.size());
        const auto triangleCount = static_cast<std::int64_t>(Objeto.Triangles.size());
        const std::int64_t maximum = frames * TScene::ActorCount * triangleCount;
        // Starts at a value no percentage takes, so the first report, 0, is also sent.
        int shown = -1;
        // Runs before any actor is cleared, so a model that is too large leaves the present meshes
        // in place.
        CheckSize(Objeto);
        const std::vector<TActorAnimation> animations = SequenceAnimations(Objeto);
        for (int k = 1; k <= TScene::ActorCount; ++k) {
            prompt_->ProcessEvents();
            TActor& actor = Scene.Actor(k);
            actor.ClearMeshes();
            const auto progress = [&](int f) {
                if (maximum <= 0) {
                    return;
                }
                // Counts the frames of the finished actors plus those of the current one. With 10
                // frames, the second actor at frame 5 stands at 15 of 10 * ActorCount frames; if
                // there were 4 actors, that is 37 percent.
                const std::int64_t position = (frames * (k - 1) + f) * triangleCount;
                const auto percent = static_cast<int>(position * 100 / maximum);
                // Many frames fall on the same percentage; only a change is passed to the prompt.
                if (percent != shown) {
                    shown = percent;
                    prompt_->SetProgress(percent);
                }
            };
            actor.SetMesh(BuildSectionMesh(Objeto, k - 1, progress));
            actor.StartFrame = 0;
            // An empty model ends at frame 0 rather than -1.
            actor.EndFrame = std::max<int>(static_cast<int>(frames) - 1, 0);
            actor.CurrentFrame = 0;
            actor.Animations = animations;
        }
        animseq_selection.Clear();
        // "None" must come first: it takes entry 0 and shifts each sequence one place up, as
        // AnimationChoice expects.
        animseq_selection.Add("None");
        for (const TObjeto3DSequence& seq : Objeto.Sequences) {
            animseq_selection.Add(seq.Name);
        }
        animseq_selection.Selected = 0;
        // Called after the list is filled and the meshes are set; it stops the clock and moves the
        // actors from frame 0 to the model's DefaultFrame.
        AnimationChoice(0);
    } catch (...) {
        RethrowWithContext("BuildMesh");
    }
}

} // namespace pellisca
