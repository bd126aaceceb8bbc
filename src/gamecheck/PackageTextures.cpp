/*
 * Reads the textures of a skin package and reports the ones the game may draw badly.
 * ReadPackageTextures opens the file, walks its export table and turns each Texture export into a
 * PackageTexture, which CheckTexture judges for size and format. A texture that fails to read
 * becomes a warning and stays in the list, while a file that fails to load ends the whole call
 * with a PelliscaError. NoteCopies runs last, over the finished list, because it sums up the
 * package in one message.
 */
#include "gamecheck/PackageTextures.h"

#include "packagelib/TUTObject.h"
#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureSummary.h"
#include "platform/Error.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <exception>

namespace pellisca {

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    // The size test must come first: the three-iterator std::equal reads as many characters of b
    // as a has. The casts keep characters above 127 from reaching std::tolower as negative values,
    // which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool PowerOfTwo(int size) {
    // The sign test guards the cast: the lowest int would become 0x80000000, which has a single
    // bit and would pass. 256 passes, 300 and 0 do not.
    return size > 0 && std::has_single_bit(static_cast<unsigned>(size));
}

void CheckTexture(const PackageTexture& texture, std::vector<GameCheckMessage>& messages) {
    if (!PowerOfTwo(texture.Width) || !PowerOfTwo(texture.Height)) {
        messages.push_back(
            {GameCheckLevel::Warning, texture.Name,
             "The texture '" + texture.Name + "' is " + std::to_string(texture.Width) + "x" +
                 std::to_string(texture.Height) +
                 ": the game stores a texture's size as powers of two and draws this one "
                 "wrongly. Resize it to powers of two (such as 256x256)."});
    }
    if (texture.Format != "P8") {
        messages.push_back({GameCheckLevel::Note, texture.Name,
                            "The texture '" + texture.Name + "' is stored as " + texture.Format +
                                ": only 8-bit paletted (P8) textures are read by every version "
                                "of the game; older versions may show nothing for this one."});
    }
}

// Which clients show the copies, said once for the package.
void NoteCopies(const PackageTextures& package, std::vector<GameCheckMessage>& messages) {
    // Only textures with a CompFormat count, so a texture whose reading failed before that field
    // was set is left out.
    int count = 0;
    int largest = 0;
    std::string formats;
    for (const PackageTexture& texture : package.Textures) {
        if (texture.CompFormat.empty()) {
            continue;
        }
        ++count;
        // Takes the longer side over all copies: 1024x512 and 512x2048 together give 2048.
        largest = std::max({largest, texture.CompWidth, texture.CompHeight});
        if (formats.find(texture.CompFormat) == std::string::npos) {
            formats += (formats.empty() ? "" : ", ") + texture.CompFormat;
        }
    }
    // Without this a package that has no copies would get a note about 0 textures.
    if (count == 0) {
        return;
    }
    messages.push_back(
        {GameCheckLevel::Note, package.PackageName,
         std::to_string(count) + (count == 1 ? " texture carries" : " textures carry") +
             " a high-resolution copy (" + formats + ", up to " + std::to_string(largest) +
             " pixels a side) beside its 256-colour mips. Version 469 with UseHDTextures "
             "and the renderers with S3TC (OpenGL, Direct3D 8 and 9) draw the copies; older "
             "versions and the software renderer draw the 256-colour textures, as every "
             "client reads them."});
}

} // namespace

const PackageTexture* PackageTextures::Find(std::string_view name) const {
    // A linear search, so the first of several textures with the same name wins. The pointer leads
    // into Textures and holds only until that vector changes or goes away.
    const auto found = std::find_if(Textures.begin(), Textures.end(), [&](const PackageTexture& t) {
        return SameNoCase(t.Name, name);
    });
    return found == Textures.end() ? nullptr : &*found;
}

PackageTextures ReadPackageTextures(const std::filesystem::path& file,
                                    std::vector<GameCheckMessage>& messages) {
    PackageTextures result;
    result.PackageName = file.stem().string();
    TUTPackage package;
    try {
        package.FollowImports = false;
        package.LoadFromFile(file);
    } catch (const std::exception& e) {
        // Turns whatever the package library throws into the program's own error, with the path
        // added.
        throw PelliscaError("The skin package " + file.string() + " cannot be read: " + e.what());
    }
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTExportTableObjectData& row = *package.GetExport(i);
        if (!SameNoCase(row.GetClassName(), "Texture")) {
            continue;
        }
        PackageTexture texture;
        texture.Name = row.GetObjectName();
        // The try sits inside the loop so that one damaged texture costs only its own details and
        // the remaining exports are still read.
        try {
            TUTObject& object = row.GetObject();
            // Releases the object on every way out of the block, an exception from ReadObject or
            // SummarizeTexture included. It is declared before summary, so summary is destroyed
            // first and the object is released after it.
            struct Release {
                TUTObject& Object;
                ~Release() { Object.ReleaseObject(); }
            } release{object};
            object.ReadObject(true);
            const auto summary = SummarizeTexture(object);
            // A texture without a summary or without mips gets no message here. It stays in the
            // list with size 0x0 and an empty Format.
            if (summary && !summary->Mips.empty()) {
                texture.Width = summary->Mips.front().Width;
                texture.Height = summary->Mips.front().Height;
                texture.Format = summary->Format;
                if (!summary->CompMips.empty()) {
                    // The format number is read from the texture class itself; an object of
                    // another class takes the number 3 instead.
                    const auto* read = dynamic_cast<const TUTObjectClassTexture*>(&object);
                    texture.CompFormat =
                        TextureFormatName(read != nullptr ? read->GetCompFormat() : 3);
                    texture.CompWidth = summary->CompMips.front().Width;
                    texture.CompHeight = summary->CompMips.front().Height;
                }
                CheckTexture(texture, messages);
            }
        } catch (const std::exception& e) {
            messages.push_back({GameCheckLevel::Warning, texture.Name,
                                "The texture '" + texture.Name + "' cannot be read (" + e.what() +
                                    "): the game may fail on it as well. Compile the package "
                                    "again."});
        }
        // Outside the try, so textures that could not be read are listed too and Find still knows
        // their names. The messages hold their own text, so moving the texture does not affect
        // them.
        result.Textures.push_back(std::move(texture));
    }
    NoteCopies(result, messages);
    return result;
}

} // namespace pellisca
