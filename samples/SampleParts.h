#pragma once

// Surfaces of the sample model and the mesh they make: lofted tubes of
// rings, each ring bound to a bone (or a blend of two), mapped into its
// texture island; then every frame posed from the skeleton.

#include "SampleLayout.h"
#include "SampleMath.h"
#include "SamplePoses.h"
#include "writers/MeshPackageWriter.h"

#include <optional>
#include <vector>

namespace pellisca::sample {

// The head: an ellipsoid about this centre with these half-axes.
inline constexpr Vec3 kHeadCentre{0.5, 0, 75};
inline constexpr Vec3 kHeadRadii{10.5, 8.8, 13};

struct TBinding {
    Bone A, B;
    double WeightOfB;
};

// A cross-section: a superellipse (exponent 2 is an ellipse, more is
// boxier) about its centre, across the tube's front and side directions.
struct TRing {
    double Axis; // the island's axis value
    Vec3 Centre;
    double FrontRadius, SideRadius;
    TBinding Bind;
    double Square = 2.0;
    double Breath = 0.0; // how much the chest's breathing widens it
};

// A closing point before the first or after the last ring.
struct TPole {
    double Axis;
    Vec3 Point;
};

// Rings in island order, t = 0 first. Front is where the island's middle
// (s = 0.5) lies, Up the direction of the island's top; the side direction
// Up x Front is s = 0.75.
struct TTube {
    std::vector<TRing> Rings;
    Vec3 Front, Up;
    int Segments;
    TSampleIsland Island;
    int Material;
    std::optional<TPole> Top = std::nullopt;
    std::optional<TPole> Bottom = std::nullopt;
};

class TMeshAssembly {
public:
    // Faces turn outward: their corners run anticlockwise seen from outside.
    void AddTube(const TTube& tube);
    // A curved band of glass in front of the eyes, across the visor island.
    void AddVisor(TBinding bind, int material);
    // A card inside the chest carrying the whole talk texture, facing forward.
    void AddPortraitCard(TBinding bind, int material);
    // Vertices of every frame, wedges, faces and sequences into the mesh.
    void Finish(TLodMeshContent& mesh, const std::vector<TSampleSequence>& sequences) const;

private:
    struct TRestVertex {
        Vec3 Point;
        TBinding Bind;
        Vec3 Centre, Front, Side;
        double Breath;
    };

    int AddVertex(const TRestVertex& vertex);
    int AddWedge(int vertex, double u, double v);
    void AddFace(int a, int b, int c, int material);
    // Two faces over the quad of wedges: top left, top right, bottom left,
    // bottom right as seen from outside.
    void AddQuad(int topLeft, int topRight, int bottomLeft, int bottomRight, int material);
    Vec3 Posed(const TRestVertex& vertex, const TPose& pose,
               const std::array<Motion, BoneCount>& motions) const;

    std::vector<TRestVertex> vertices_;
    std::vector<TMeshWedge> wedges_;
    std::vector<TMeshFace> faces_;
};

} // namespace pellisca::sample
