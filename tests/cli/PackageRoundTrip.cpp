/*
 * Decodes the P8 textures of compiled packages into bitmaps and compares two packages, by pixels
 * and by the JSON of the game check. The maps made by P8TexturesOf are keyed by lower-case object
 * names, and both comparisons depend on that, as their lookups do not fold case. ExpectSameGame
 * first gives both reports one common package name through Renamed, then turns to the pixels where
 * the names of a load still differ. AgainName holds the one change of a texture's name that both
 * comparisons accept.
 */
#include "cli/PackageRoundTrip.h"

#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureFormats.h"
#include "packagelib/TextureSummary.h"
#include "platform/Strings.h"

#include <gtest/gtest.h>
#include <set>

namespace pellisca::test {

// Textures of other formats are left out, so a name absent from the result may still be in the
// package. Of two names that differ only in letter case, emplace keeps the first.
std::map<std::string, Bitmap> P8TexturesOf(const std::filesystem::path& package) {
    std::map<std::string, Bitmap> textures;
    TUTPackage read;
    read.FollowImports = false;
    read.LoadFromFile(package);
    read.OpenStream();
    for (int i = 0; i < read.ExportCount(); ++i) {
        TUTExportTableObjectData& row = *read.GetExport(i);
        auto* texture = dynamic_cast<TUTObjectClassTexture*>(&row.GetObject());
        if (texture == nullptr) {
            continue;
        }
        // The guard covers both the format query and the decoding, and ends with this turn of the
        // loop.
        ObjectReadGuard guard(*texture);
        if (texture->GetFormat() == kTextureFormatP8) {
            textures.emplace(ToLower(row.GetObjectName()), DecodeFirstMip(*texture));
        }
    }
    read.CloseStream();
    return textures;
}

namespace {

// The name a texture of the original has in the compiled package.
std::string AgainName(const std::string& name, const std::map<std::string, Bitmap>& again) {
    // A name found unchanged wins. Otherwise the five characters of "-face" are cut and "face" put
    // back: "red-face" becomes "redface". The result may still be absent from again, so callers
    // have to look it up.
    if (again.count(name) == 0 && name.size() > 5 && name.ends_with("-face")) {
        return name.substr(0, name.size() - 5) + "face";
    }
    return name;
}

bool SameColours(const Bitmap& a, const Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    // Paletted images are compared by colour, not by index, so two palettes in a different order
    // can still match.
    const Bitmap x = a.To24Bit();
    const Bitmap y = b.To24Bit();
    for (int row = 0; row < x.Height(); ++row) {
        if (std::memcmp(x.Row(row), y.Row(row), static_cast<std::size_t>(x.Width()) * 3) != 0) {
            return false;
        }
    }
    return true;
}

// "Package.Texture" with the package's name replaced and in lower case.
std::string Renamed(const std::string& name, const std::string& from, const std::string& to) {
    // The dot belongs to the prefix, so package "abc" does not match "abcd.Tex". From "MySkins" to
    // "package", "MySkins.Red1" becomes "package.red1"; a name of another package is only put in
    // lower case.
    const std::string lower = ToLower(name);
    const std::string prefix = ToLower(from) + ".";
    return lower.starts_with(prefix) ? ToLower(to) + "." + lower.substr(prefix.size()) : lower;
}

std::set<std::string> SkinLines(const nlohmann::json& check, const std::string& package,
                                const std::string& common) {
    // A set makes the order of the skins irrelevant. Face lines begin with the skin's value, so
    // equal faces of two skins stay apart.
    std::set<std::string> lines;
    for (const auto& skin : check["Skins"]) {
        const std::string value = Renamed(skin["Value"].get<std::string>(), package, common);
        lines.insert(ToLower(skin["Label"].get<std::string>()) + " = " + value);
        for (const auto& face : skin["Faces"]) {
            lines.insert(value + " face " + ToLower(face["Label"].get<std::string>()) + " = " +
                         Renamed(face["Value"].get<std::string>(), package, common));
        }
    }
    return lines;
}

// Each load by its skin, face, team and slot: the texture the game ends up
// with ("" for none) in lower case, the package's name replaced.
std::map<std::string, std::string> Loads(const nlohmann::json& check, const std::string& package,
                                         const std::string& common) {
    std::map<std::string, std::string> loads;
    for (const auto& load : check["Loads"]) {
        const std::string key = Renamed(load["Skin"].get<std::string>(), package, common) + " | " +
                                Renamed(load["Face"].get<std::string>(), package, common) + " | " +
                                load["Team"].get<std::string>() + " | " +
                                load["Slot"].get<std::string>();
        const std::string texture = load["Found"].get<bool>() ? load["Texture"].get<std::string>()
                                                              : load["Fallback"].get<std::string>();
        // A later load with the same four key parts replaces an earlier one.
        loads[key] = Renamed(texture, package, common);
    }
    return loads;
}

} // namespace

int ExpectSamePixels(const std::map<std::string, Bitmap>& original,
                     const std::map<std::string, Bitmap>& again) {
    int compared = 0;
    for (const auto& [name, image] : original) {
        const auto found = again.find(AgainName(name, again));
        // A texture without a counterpart is no failure here. It shows only in the returned count,
        // which the caller has to check.
        if (found == again.end()) {
            continue;
        }
        ++compared;
        EXPECT_TRUE(SameColours(image, found->second)) << name;
    }
    return compared;
}

void ExpectSameGame(const nlohmann::json& original, const std::string& originalPackage,
                    const std::map<std::string, Bitmap>& originalTextures,
                    const nlohmann::json& again, const std::string& againPackage,
                    const std::map<std::string, Bitmap>& againTextures) {
    const std::string common = "package";
    EXPECT_EQ(SkinLines(original, originalPackage, common), SkinLines(again, againPackage, common));
    const auto before = Loads(original, originalPackage, common);
    const auto after = Loads(again, againPackage, common);
    // With equal sizes, finding each key of before in after proves that the two key sets are
    // equal, so one direction is enough.
    ASSERT_EQ(before.size(), after.size());
    const std::string own = common + ".";
    for (const auto& [key, texture] : before) {
        const auto found = after.find(key);
        ASSERT_NE(found, after.end()) << key;
        // The class's own textures in the original package stay where they are.
        if (texture == found->second ||
            (texture.starts_with(own) &&
             found->second == ToLower(originalPackage) + "." + texture.substr(own.size()))) {
            continue;
        }
        // Another name for the same picture: both in the package, same pixels.
        ASSERT_TRUE(texture.starts_with(own) && found->second.starts_with(own))
            << key << ": " << texture << " became " << found->second;
        // Without "package." the rest is a key of the texture maps: "package.red1" gives "red1".
        const std::string name = texture.substr(own.size());
        const auto a = originalTextures.find(name);
        const auto b = againTextures.find(found->second.substr(own.size()));
        ASSERT_TRUE(a != originalTextures.end() && b != againTextures.end()) << key;
        // Equal pixels alone do not pass: "red1" loaded as "red2" fails here even when both show
        // the same picture.
        EXPECT_EQ(AgainName(name, againTextures), b->first) << key;
        EXPECT_TRUE(SameColours(a->second, b->second)) << key;
    }
}

} // namespace pellisca::test
