// The sample project's textures and the sample model's wires as the build
// drew them, against the texture coordinates of the sample mesh: what is
// painted and traced lies where the faces map.

#include "BuiltSample.h"
#include "platform/BmpCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace pellisca::test {
namespace {

// The texel a coordinate byte falls in: byte U of a texture w wide is at
// U / 255 * w.
int Texel(double byte, int size) {
    return std::clamp(static_cast<int>(byte / 255.0 * size), 0, size - 1);
}

struct Corners {
    std::array<double, 3> U, V;
};

class SampleTextures : public BuiltSampleMesh {
protected:
    // Corner bytes of every face of a material.
    std::vector<Corners> FacesOf(int material) const {
        std::vector<Corners> faces;
        for (int i = 0; i < mesh->FaceCount(); ++i) {
            const TMeshFace& face = mesh->GetFace(i);
            if (face.MaterialIndex != material) {
                continue;
            }
            Corners c;
            for (std::size_t k = 0; k < 3; ++k) {
                std::tie(c.U[k], c.V[k]) = Uv(face.WedgeIndex[k]);
            }
            faces.push_back(c);
        }
        return faces;
    }

    static Bitmap Texture(const std::string& name) {
        return LoadBmpFile(BuiltHome() / "samples" / (name + ".bmp"));
    }

    static std::array<std::uint8_t, 3> At(const Bitmap& bitmap, int x, int y) {
        const std::uint8_t* p = bitmap.Row(y) + x * 3;
        return {p[0], p[1], p[2]};
    }
};

// The colour the body textures leave outside every island.
constexpr std::array<std::uint8_t, 3> kUnused{24, 24, 28};

TEST_F(SampleTextures, EveryBodyFaceMapsIntoPaintedTexels) {
    const auto faces = FacesOf(0);
    for (const char* name : {"embr1", "embr1t_0", "embr1t_3", "embr1blaze", "embr1t_0blaze",
                             "frst1", "frst1t_2", "frst1rime", "frst1t_1rime"}) {
        const Bitmap texture = Texture(name);
        ASSERT_EQ(texture.Width(), 256) << name;
        ASSERT_EQ(texture.BitsPerPixel(), 24) << name;
        for (const Corners& c : faces) {
            // The centre and each corner pulled a little towards it.
            const double u = (c.U[0] + c.U[1] + c.U[2]) / 3, v = (c.V[0] + c.V[1] + c.V[2]) / 3;
            for (int k = -1; k < 3; ++k) {
                const double pu = k < 0 ? u : (c.U[k] * 3 + u) / 4;
                const double pv = k < 0 ? v : (c.V[k] * 3 + v) / 4;
                ASSERT_NE(At(texture, Texel(pu, 256), Texel(pv, 256)), kUnused)
                    << name << ": face at byte " << pu << ", " << pv;
            }
        }
    }
}

TEST_F(SampleTextures, FacesChangeOnlyTheHeadAndTeamsTheArmour) {
    // Where the head's faces lie in the body texture: corners above the
    // neck, outside the torso's island (whose neck ring is just as high).
    double headLeft = 255, headTop = 255, headRight = 0, headBottom = 0;
    for (int i = 0; i < mesh->FaceCount(); ++i) {
        const TMeshFace& face = mesh->GetFace(i);
        for (const auto wedge : face.WedgeIndex) {
            const auto [u, v] = Uv(wedge);
            if (face.MaterialIndex == 0 && u > 128 &&
                mesh->GetFrameVert(0, mesh->GetWedge(wedge).VertexIndex).Z > 61.5f) {
                headLeft = std::min<double>(headLeft, u),
                headRight = std::max<double>(headRight, u);
                headTop = std::min<double>(headTop, v),
                headBottom = std::max<double>(headBottom, v);
            }
        }
    }
    ASSERT_LT(headLeft, headRight);
    for (const auto& [plain, face] :
         {std::pair{"embr1", "embr1blaze"}, std::pair{"frst1t_1", "frst1t_1rime"}}) {
        const Bitmap a = Texture(plain), b = Texture(face);
        bool changed = false;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (At(a, x, y) == At(b, x, y)) {
                    continue;
                }
                changed = true;
                ASSERT_TRUE(x >= Texel(headLeft, 256) && x <= Texel(headRight, 256) &&
                            y >= Texel(headTop, 256) && y <= Texel(headBottom, 256))
                    << face << " differs from " << plain << " at " << x << ", " << y;
            }
        }
        EXPECT_TRUE(changed) << face;
    }
    // The armour takes each team's colour: on the back below the collar,
    // red is most red, blue most blue.
    const int x = Texel(14, 256), y = Texel(36, 256);
    const auto red = At(Texture("embr1t_0"), x, y), blue = At(Texture("embr1t_1"), x, y);
    EXPECT_GT(red[0], red[2]);
    EXPECT_GT(blue[2], blue[0]);
}

TEST_F(SampleTextures, VisorGlassCoversTheVisorFacesAndMasksTheRest) {
    const auto faces = FacesOf(1);
    ASSERT_FALSE(faces.empty());
    double left = 255, top = 255, right = 0, bottom = 0;
    for (const Corners& c : faces) {
        for (std::size_t k = 0; k < 3; ++k) {
            left = std::min(left, c.U[k]), right = std::max(right, c.U[k]);
            top = std::min(top, c.V[k]), bottom = std::max(bottom, c.V[k]);
        }
    }
    for (const char* name : {"embr2", "frst2"}) {
        const Bitmap visor = Texture(name);
        ASSERT_EQ(visor.Width(), 128) << name;
        ASSERT_EQ(visor.BitsPerPixel(), 8) << name;
        EXPECT_EQ(visor.Colors()[0], (PaletteEntry{255, 0, 255, 0})) << "the mask colour";
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                const double u = (x + 0.5) * 255 / 128, v = (y + 0.5) * 255 / 128;
                if (u < left - 1 || u > right + 1 || v < top - 1 || v > bottom + 1) {
                    ASSERT_EQ(visor.Row(y)[x], 0) << name << " masks " << x << ", " << y;
                }
            }
        }
        // Glass in the middle of the band, across its whole width.
        const int middle = Texel((top + bottom) / 2, 128);
        for (double u = left + 0.1 * (right - left); u < left + 0.9 * (right - left); u += 4) {
            EXPECT_NE(visor.Row(middle)[Texel(u, 128)], 0) << name << " at byte " << u;
        }
    }
}

// Distance from (x, y) to the segment from a to b.
double ToSegment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

TEST_F(SampleTextures, WiresTraceExactlyTheFacesEdges) {
    const std::string folder = (BuiltHome() / "CustomModels/Sample/").string();
    EXPECT_FALSE(std::filesystem::exists(folder + "PelliscaSampleWire3.bmp"))
        << "the talk texture is not drawn on the model";
    for (const auto& [material, size] : {std::pair{0, 256}, std::pair{1, 128}}) {
        const Bitmap wire =
            LoadBmpFile(folder + "PelliscaSampleWire" + std::to_string(material + 1) + ".bmp");
        ASSERT_EQ(wire.Width(), size);
        ASSERT_EQ(wire.Height(), size);
        const auto faces = FacesOf(material);
        const auto pixel = [size](double byte) { return Texel(byte, size); };
        // Every corner is traced...
        for (const Corners& c : faces) {
            for (std::size_t k = 0; k < 3; ++k) {
                ASSERT_EQ(At(wire, pixel(c.U[k]), pixel(c.V[k])),
                          (std::array<std::uint8_t, 3>{255, 255, 255}))
                    << "material " << material << " corner " << c.U[k] << ", " << c.V[k];
            }
        }
        // ...and every white pixel lies on an edge: within a pixel of one.
        std::vector<bool> nearEdge(static_cast<std::size_t>(size * size));
        for (const Corners& c : faces) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t n = (k + 1) % 3;
                const int ax = pixel(c.U[k]), ay = pixel(c.V[k]);
                const int bx = pixel(c.U[n]), by = pixel(c.V[n]);
                for (int y = std::max(0, std::min(ay, by) - 1);
                     y <= std::min(size - 1, std::max(ay, by) + 1); ++y) {
                    for (int x = std::max(0, std::min(ax, bx) - 1);
                         x <= std::min(size - 1, std::max(ax, bx) + 1); ++x) {
                        if (ToSegment(x, y, ax, ay, bx, by) <= 1.0) {
                            nearEdge[static_cast<std::size_t>(y * size + x)] = true;
                        }
                    }
                }
            }
        }
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (At(wire, x, y) != std::array<std::uint8_t, 3>{0, 0, 0}) {
                    ASSERT_TRUE(nearEdge[static_cast<std::size_t>(y * size + x)])
                        << "material " << material << " pixel " << x << ", " << y;
                }
            }
        }
    }
}

} // namespace
} // namespace pellisca::test
