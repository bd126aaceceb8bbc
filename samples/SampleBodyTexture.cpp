// The body texture, texel by texel: each texel inside an island is painted
// for the point of the part it maps to, given by the part's axis value and
// its angle around the part (0 at the front, +90 on the +y side).

#include "SampleLayout.h"
#include "SampleMath.h"
#include "SampleTextures.h"

namespace pellisca::sample {

namespace {

constexpr Colour kSuit{46, 48, 58};
constexpr Colour kMetal{150, 154, 164};
constexpr Colour kWhite{255, 255, 255};
constexpr double kTorsoRound = 100.0; // mesh units around the chest

// Colours a single point of a part. Its methods start from a base colour and mix later details
// over earlier ones, so the order of the Mix calls decides what covers what. Style is a reference
// and Face a plain pointer, so both must outlive the painter. Channels stay unrounded until Put
// clamps them.
struct TPainter {
    const SkinStyle& Style;
    Colour Armour;
    const FaceStyle* Face;

    Colour Plate(Colour c, double shade) const { return Scale(c, shade); }
    Colour Boot() const { return Mix(Scale(Style.Accent, 0.8), {20, 18, 16}, 0.4); }

    Colour Torso(double z, double around) const {
        const double across = around / 360.0 * kTorsoRound; // from the front
        if (z > 57.5 || (z > 13 && z < 21) || z < -2) {
            // Suit at the neck, the waist (ribbed) and between the legs.
            const double rib =
                z > 13 && z < 21 ? 0.85 + 0.15 * Band(std::fmod(z, 2.0), 1.0, 0.4) : 1.0;
            // The ribs repeat every 2 units: z = 15 keeps the full suit colour, z = 14 drops to
            // 0.85 of it.
            return Scale(kSuit, rib);
        }
        if (z >= kBeltBottom && z <= kBeltTop) {
            const Colour belt = Scale(Style.Accent, 0.9);
            // Multiplying the bands keeps only their overlap, a metal buckle about 6 units wide
            // and 4 high at z = 8, midway between the belt's edges.
            return Mix(belt, kMetal, Band(across, 0, 3.0) * Band(z, 8, 2.0));
        }
        Colour c = Plate(Armour, 0.8 + 0.2 * std::clamp((z - 20) / 30, 0.0, 1.0));
        const bool front = std::abs(around) < 80;
        if (front && z > 22 && z < 50) {
            // Without waves the stripes are chevrons peaking at the front, since z must fall as
            // across grows to keep band the same. One 5-unit step in three is painted: z from 30
            // to 35 and 45 to 50 at the front, 22 to 27 and 37 to 42 at 10 units to the side.
            const double band =
                Style.Waves ? z + 2.5 * std::sin(across / 4.0) : z + std::abs(across) * 0.8;
            if (static_cast<int>(std::floor(band / 5.0)) % 3 == 0) {
                c = Mix(c, Style.Accent, 0.55);
            }
            // The emblem: a ring with a light centre on the breastbone.
            const double r = std::hypot(across, z - kChestEmblem);
            // The largest shape goes first: this disc reaches 6.5 units and would hide the ring (4
            // to 6) and the centre (2) if it came later.
            c = Mix(c, Mix(Armour, kWhite, 0.2), Band(r, 0, 6.5));
            c = Mix(c, Style.Accent, Band(r, 5.0, 1.0));
            c = Mix(c, Mix(Style.Accent, kWhite, 0.7), Band(r, 0, 2.0));
        }
        // Plate seams: under the collar, above the belt, down the back.
        c = Mix(c, Scale(Armour, 0.4), Band(z, 52, 0.4) + Band(z, 22, 0.4));
        // The absolute angle lets both edges of the island, -180 and 180, draw their half of the
        // same seam.
        c = Mix(c, Scale(Armour, 0.45), Band(std::abs(around), 180, 3.0));
        c = Mix(c, Scale(Armour, 0.55), Band(std::abs(around), 95, 0.8) * (z > 22 ? 1 : 0));
        return c;
    }

    Colour HeadPart(double fromCrown, double around) const {
        if (fromCrown > 165) {
            return kSuit;
        }
        const bool faceArea = std::abs(around) < 55 && fromCrown > 62;
        if (!faceArea) {
            Colour c = Plate(Armour, 0.95 - 0.2 * fromCrown / 180);
            c = Mix(c, Style.Accent, Band(around, 0, 10) * (fromCrown < 62 ? 1 : 0)); // crest
            c = Mix(c, Scale(Armour, 0.4),
                    Band(std::abs(around), 55, 1.5) * (fromCrown > 60 ? 1 : 0));
            // Ear pieces.
            const double ear = std::hypot(std::abs(around) - 90, fromCrown - 96);
            // Folding the angle draws both ears at once; the smaller metal disc goes on last and
            // leaves an accent ring from 7 to 13 degrees.
            c = Mix(c, Style.Accent, Band(ear, 0, 13));
            c = Mix(c, kMetal, Band(ear, 0, 7));
            return c;
        }
        if (Face == nullptr) {
            // A faceplate with a breathing grille.
            Colour c = Mix(kMetal, Armour, 0.25);
            const bool grille = std::abs(around) < 20 && fromCrown > 108 && fromCrown < 138;
            if (grille && std::fmod(fromCrown, 6.0) < 2.5) {
                c = Scale(kSuit, 0.6);
            }
            return Mix(c, Scale(c, 0.6), Band(std::abs(around), 55, 4));
        }
        return FaceAt(fromCrown, around);
    }

    // Needs Face to be set; HeadPart calls it only after its null test.
    Colour FaceAt(double fromCrown, double around) const {
        const FaceStyle& face = *Face;
        Colour c = Mix(face.Skin, Scale(face.Skin, 0.75),
                       std::clamp((std::abs(around) - 25) / 30, 0.0, 1.0));
        if (face.Stripes) {
            for (int stripe = 0; stripe < 3; ++stripe) {
                const double at = 100 + 6 * stripe;
                c = Mix(c, face.Paint, Band(fromCrown, at, 1.4) * Band(std::abs(around), 34, 8));
            }
        } else {
            c = Mix(c, face.Paint, Band(std::abs(around), 22, 1.6) * Band(fromCrown, 112, 14));
        }
        for (const double side : {-1.0, 1.0}) {
            // The distance is scaled so that 1 is the rim of an ellipse reaching 8 degrees
            // sideways and 4 up and down. The white is solid up to 0.75; the dark middle begins at
            // 0.45 and is solid from 0.325 inwards.
            const double eye = std::hypot((around - side * 18) / 8, (fromCrown - kEyeAngle) / 4);
            c = Mix(c, {245, 245, 245}, std::clamp((1 - eye) * 4, 0.0, 1.0));
            c = Mix(c, {30, 30, 40}, std::clamp((0.45 - eye) * 8, 0.0, 1.0));
            c = Mix(c, Scale(face.Skin, 0.45),
                    Band(fromCrown, kEyeAngle - 8, 1.0) * Band(around, side * 18, 9));
        }
        c = Mix(c, Scale(face.Skin, 0.7), Band(around, 0, 2.5) * Band(fromCrown, 97, 8)); // nose
        c = Mix(c, Scale(face.Skin, 0.5), Band(fromCrown, kMouthAngle, 1.5) * Band(around, 0, 13));
        return c;
    }

    // The tests run down from the shoulder, so each branch starts where the one before ended. The
    // metal from 27 to 34 covers the elbow ring at 30.
    Colour Arm(double drop, double around) const {
        if (drop < 11) {
            Colour c = Plate(Armour, 0.9 + 0.1 * std::cos(Radians(around)));
            return Mix(c, Style.Accent, Band(drop, 9.5, 1.2));
        }
        if (drop < 27) {
            return kSuit;
        }
        if (drop < 34) {
            return Mix(kMetal, Scale(kMetal, 0.6), Band(drop, 30.5, 0.5));
        }
        if (drop < kGloveTop) {
            return Mix(Plate(Armour, 0.9), Style.Accent, Band(drop, 45, 1.2));
        }
        const Colour glove = Mix(Boot(), kSuit, 0.3);
        return Mix(glove, Scale(glove, 1.5), Band(drop, 62, 0.8) * Band(around, 0, 60));
    }

    // outer is the angle of the side facing away from the other leg, which puts the stripe on the
    // outside of both thighs.
    Colour Leg(double drop, double around, double outer) const {
        if (drop < 6) {
            return kSuit;
        }
        if (drop < 36) {
            Colour c = Plate(Armour, 0.85);
            return Mix(c, Style.Accent, Band(around, outer, 9));
        }
        if (drop < 48) {
            // Dividing the angle by 4 makes 20 degrees count as much as 5 units of drop, which
            // gives a ring around the knee joint at 42.
            return Mix(kMetal, Scale(kMetal, 0.55),
                       Band(std::hypot(around / 4, drop - 42), 5, 0.6));
        }
        if (drop < kBootTop) {
            return std::abs(around) < 70 ? Plate(Armour, 0.8) : kSuit;
        }
        return Mix(Boot(), Scale(Boot(), 1.8), Band(drop, kBootTop + 1.5, 1.2));
    }

    Colour FootPart(double x, double around) const {
        // The foot's front is its top, so angles beyond 125 to either side lie underneath.
        if (std::abs(around) > 125) {
            return {22, 20, 18}; // sole
        }
        const Colour boot = Boot();
        return x > 9 ? Mix(boot, kMetal, 0.35) : boot;
    }
};

// Texels this close to an island (in bytes) are painted with its edge.
constexpr double kBleed = 2.0;

// The island's point of a byte position: its axis value and angle around.
void AxisAndAngle(const TSampleIsland& island, double u, double v, double& axis, double& around) {
    // Clamping gives a texel in the bleed margin the value of the nearest island edge. On the
    // torso v = 53 gives t = 0.5 and height 28.5; s = 0.25 gives -90 degrees, the -y side.
    const double t = std::clamp(island.TOf(v), 0.0, 1.0);
    axis = island.AxisStart + t * (island.AxisEnd - island.AxisStart);
    around = (std::clamp(island.S(u), 0.0, 1.0) - 0.5) * 360.0;
}

} // namespace

Bitmap BodyTexture(const SkinStyle& style, Colour armour, const FaceStyle* face) {
    const TPainter painter{style, armour, face};
    Bitmap bitmap(256, 256, 24);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double u = TexelByte(x, 256);
            const double v = TexelByte(y, 256);
            double axis = 0, around = 0;
            Colour c = kUnusedTexel;
            bool painted = true;
            if (kTorsoIsland.Contains(u, v, kBleed)) {
                AxisAndAngle(kTorsoIsland, u, v, axis, around);
                c = painter.Torso(axis, around);
            } else if (kHeadIsland.Contains(u, v, kBleed)) {
                AxisAndAngle(kHeadIsland, u, v, axis, around);
                c = painter.HeadPart(axis, around);
            } else {
                painted = false;
                // The order of the sides matters between the feet, whose islands are 3 bytes apart
                // so that their margins overlap: texel row 223, at byte 222.6, lies within both
                // and goes to the right foot.
                for (const int side : {kRight, kLeft}) {
                    const double outer = side == kRight ? 90 : -90;
                    // A match is assumed and taken back in the last branch; breaking on a match
                    // keeps the left side's tests from clearing it.
                    painted = true;
                    if (kArmIslands[side].Contains(u, v, kBleed)) {
                        AxisAndAngle(kArmIslands[side], u, v, axis, around);
                        c = painter.Arm(axis, around);
                    } else if (kLegIslands[side].Contains(u, v, kBleed)) {
                        AxisAndAngle(kLegIslands[side], u, v, axis, around);
                        c = painter.Leg(axis, around, outer);
                    } else if (kFootIslands[side].Contains(u, v, kBleed)) {
                        AxisAndAngle(kFootIslands[side], u, v, axis, around);
                        c = painter.FootPart(axis, around);
                    } else {
                        painted = false;
                    }
                    if (painted) {
                        break;
                    }
                }
            }
            if (painted) {
                // Varies the brightness by up to 4% either way; texels outside the islands skip it
                // and stay plain kUnusedTexel.
                c = Scale(c, 1.0 + 0.04 * Grain(x, y, 1));
            }
            Put(bitmap, x, y, c);
        }
    }
    return bitmap;
}

} // namespace pellisca::sample
