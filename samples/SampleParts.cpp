/*
 * Builds the sample mesh from parts in their rest pose and then bakes each animation frame into
 * plain vertex positions. The Add methods append to shared lists of vertices, wedges and faces,
 * which refer to each other by index, so entries must keep their places once added. A vertex is a
 * point with its bone binding; a wedge pairs a vertex with a texture position, so several wedges
 * can share one vertex along a seam. Finish comes after the parts, since it copies the lists as
 * they stand and poses each vertex for each frame.
 */
#include "SampleParts.h"

#include <algorithm>
#include <cmath>

namespace pellisca::sample {

namespace {

// The superellipse's coordinate for a cosine or sine.
double Shaped(double value, double square) {
    // A square of 2 gives a plain ellipse and larger values a boxier outline: at 45 degrees 0.707
    // stays 0.707 for 2 but becomes about 0.78 for 2.8. The sign is put back afterwards because
    // pow gives NaN for a negative base with a fractional exponent.
    return std::copysign(std::pow(std::abs(value), 2.0 / square), value);
}

std::uint8_t Byte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

int TMeshAssembly::AddVertex(const TRestVertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<int>(vertices_.size()) - 1;
}

int TMeshAssembly::AddWedge(int vertex, double u, double v) {
    wedges_.push_back({vertex, Byte(u), Byte(v)});
    return static_cast<int>(wedges_.size()) - 1;
}

void TMeshAssembly::AddFace(int a, int b, int c, int material) {
    faces_.push_back({{a, b, c}, material});
}

void TMeshAssembly::AddQuad(int topLeft, int topRight, int bottomLeft, int bottomRight,
                            int material) {
    // Both triangles share the diagonal from top left to bottom right and wind the same way, so
    // the quad faces one side.
    AddFace(topLeft, bottomRight, topRight, material);
    AddFace(topLeft, bottomLeft, bottomRight, material);
}

void TMeshAssembly::AddTube(const TTube& tube) {
    // Comes out as +y for upright parts and for the feet alike, which keeps s = 0.75 on the +y
    // side.
    const Vec3 side = Cross(tube.Up, tube.Front);
    const int n = tube.Segments;
    const TSampleIsland& island = tube.Island;
    // Wedge rows: n + 1 per ring, the last repeating the first vertex at
    // the far edge of the island.
    std::vector<std::vector<int>> rows;
    for (const TRing& ring : tube.Rings) {
        std::vector<int> ringVertices;
        for (int i = 0; i < n; ++i) {
            // From the back seam, past the -y side to the front.
            const double angle = std::numbers::pi + 2.0 * std::numbers::pi * i / n;
            const Vec3 point =
                ring.Centre +
                tube.Front * (ring.FrontRadius * Shaped(std::cos(angle), ring.Square)) +
                side * (ring.SideRadius * Shaped(std::sin(angle), ring.Square));
            ringVertices.push_back(
                AddVertex({point, ring.Bind, ring.Centre, tube.Front, side, ring.Breath}));
        }
        std::vector<int> row;
        const double v = island.V(island.T(ring.Axis));
        for (int i = 0; i <= n; ++i) {
            // The modulo returns to vertex 0 for the last wedge. On the torso 14 vertices get 15
            // wedges, the first at U = 2 and the last at U = 126; without the extra one the
            // closing quad would squeeze the whole texture backwards into one segment.
            row.push_back(AddWedge(ringVertices[static_cast<std::size_t>(i % n)],
                                   island.U(double(i) / n), v));
        }
        rows.push_back(std::move(row));
    }
    // Adding 1 on the left keeps the unsigned test from wrapping when there are no rows.
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            AddQuad(rows[j][i], rows[j][i + 1], rows[j + 1][i], rows[j + 1][i + 1], tube.Material);
        }
    }
    // A pole has a wedge per segment, in the middle of the segment's span.
    const auto pole = [&](const TPole& p, const TRing& ring, bool top) {
        // The tip is one vertex, bound like the nearest ring, so the tube needs at least one ring.
        const int vertex = AddVertex({p.Point, ring.Bind, p.Point, tube.Front, side, 0.0});
        const std::vector<int>& row = top ? rows.front() : rows.back();
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            const int w = AddWedge(vertex, island.U((static_cast<double>(i) + 0.5) / n),
                                   island.V(island.T(p.Axis)));
            if (top) {
                // The corner order differs between the two ends so that both caps wind like the
                // quads between the rings.
                AddFace(w, row[i], row[i + 1], tube.Material);
            } else {
                AddFace(row[i], w, row[i + 1], tube.Material);
            }
        }
    };
    if (tube.Top) {
        pole(*tube.Top, tube.Rings.front(), true);
    }
    if (tube.Bottom) {
        pole(*tube.Bottom, tube.Rings.back(), false);
    }
}

void TMeshAssembly::AddVisor(TBinding bind, int material) {
    constexpr int kRows = 4, kColumns = 9;
    constexpr double kSpread = 80.0; // degrees to each side of the front
    constexpr double kStandOff = 1.12;
    const TSampleIsland& island = kVisorIsland;
    std::vector<int> wedges;
    for (int r = 0; r < kRows; ++r) {
        const double fromCrown =
            island.AxisStart + (island.AxisEnd - island.AxisStart) * r / (kRows - 1);
        const double up = std::cos(Radians(fromCrown));
        const double across = std::sin(Radians(fromCrown));
        for (int c = 0; c < kColumns; ++c) {
            const double around = Radians(-kSpread + 2 * kSpread * c / (kColumns - 1));
            // The head's own ellipsoid, enlarged by kStandOff so that the visor sits 12% outside
            // it. Columns are 20 degrees apart, from -80 on the -y side to 80.
            const Vec3 offset{kHeadRadii.X * across * std::cos(around),
                              kHeadRadii.Y * across * std::sin(around), kHeadRadii.Z * up};
            const int vertex = AddVertex(
                {kHeadCentre + offset * kStandOff, bind, kHeadCentre, {1, 0, 0}, {0, 1, 0}, 0.0});
            wedges.push_back(AddWedge(vertex, island.U(double(c) / (kColumns - 1)),
                                      island.V(double(r) / (kRows - 1))));
        }
    }
    const auto at = [&](int r, int c) {
        return wedges[static_cast<std::size_t>(r * kColumns + c)];
    };
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            AddQuad(at(r, c), at(r, c + 1), at(r + 1, c), at(r + 1, c + 1), material);
        }
    }
}

void TMeshAssembly::AddPortraitCard(TBinding bind, int material) {
    const TSampleIsland& island = kPortraitIsland;
    const Vec3 centre{3, 0, 34};
    int corner[2][2];
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const Vec3 point = centre + Vec3{0, column == 0 ? -4.0 : 4.0, row == 0 ? 4.0 : -4.0};
            const int vertex = AddVertex({point, bind, centre, {1, 0, 0}, {0, 1, 0}, 0.0});
            // Column 0 lies on the -y side and row 0 at the top, matching the direction of s and t
            // on the other parts.
            corner[row][column] = AddWedge(vertex, column == 0 ? island.U0 : island.U1,
                                           row == 0 ? island.V0 : island.V1);
        }
    }
    AddQuad(corner[0][0], corner[0][1], corner[1][0], corner[1][1], material);
}

Vec3 TMeshAssembly::Posed(const TRestVertex& vertex, const TPose& pose,
                          const std::array<Motion, BoneCount>& motions) const {
    Vec3 p = vertex.Point;
    if (vertex.Breath > 0 && pose.Breath > 0) {
        // Breathing swells the rest shape before the bones move it, along front and side but not
        // along the axis. With both Breath values at 1, a chest point 12.5 units in front of its
        // centre moves out by 0.625.
        const Vec3 out = p - vertex.Centre;
        const double amount = vertex.Breath * pose.Breath;
        p = p + vertex.Front * (Dot(out, vertex.Front) * 0.05 * amount) +
            vertex.Side * (Dot(out, vertex.Side) * 0.025 * amount);
    }
    // Each bone moves the whole point and the results are averaged by weight; a rigid binding
    // names one bone twice, so the weight changes nothing.
    const Vec3 a = motions[static_cast<std::size_t>(vertex.Bind.A)].Apply(p);
    const Vec3 b = motions[static_cast<std::size_t>(vertex.Bind.B)].Apply(p);
    return a * (1 - vertex.Bind.WeightOfB) + b * vertex.Bind.WeightOfB;
}

void TMeshAssembly::Finish(TLodMeshContent& mesh,
                           const std::vector<TSampleSequence>& sequences) const {
    mesh.FrameVerts = static_cast<std::int32_t>(vertices_.size());
    mesh.Wedges = wedges_;
    mesh.Faces = faces_;
    mesh.Verts.clear();
    mesh.Sequences.clear();
    std::int32_t start = 0;
    for (const TSampleSequence& seq : sequences) {
        const auto count = static_cast<std::int32_t>(seq.Frames.size());
        // start counts frames, not vertices: sequences of 10 and 5 frames start at 0 and 10.
        // Vertex i of frame f is at f * FrameVerts + i in Verts, so the loops below must keep
        // frames outside and vertices inside.
        mesh.Sequences.push_back({seq.Name, seq.Group, start, count, seq.Rate});
        start += count;
        for (const TPose& pose : seq.Frames) {
            const auto motions = BoneMotions(pose);
            for (const TRestVertex& vertex : vertices_) {
                const Vec3 p = Posed(vertex, pose, motions);
                mesh.Verts.push_back(
                    {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)});
            }
        }
    }
}

} // namespace pellisca::sample
