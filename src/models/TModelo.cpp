/*
 * Copies model definitions, finds and builds their texture parts, and turns sections and the game
 * setting into text. A new part's wire bitmap is looked up through Location, so Location has to be
 * set before parts are added. Its extension picks the loader: a plain file has its wires beside
 * it, a packed one has them as entries inside it.
 */
#include "models/TModelo.h"

#include "models/WireBitmap.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

namespace pellisca {

void TModelo::Assign(const TModelo& source) {
    if (&source != this) {
        *this = source; // parts are copied in order; their wires stay shared
    }
    // Set after the copy, which also brought over the source's own Source. The pointer does not
    // own the entry, so the entry must outlive its use.
    Source = &source;
}

int TModelo::IndexOfSection(int n) const {
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        if (Parts[i].Part.SectionNumber() == n) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TModelo::AddPart(const std::string& name, std::uint32_t flags, int width, int height,
                      const std::string& formatNoTeamNoFace, const std::string& formatNoTeamFace,
                      const std::string& formatTeamNoFace, const std::string& formatTeamFace) {
    TModeloPartItem item;
    item.Name = name;
    item.Part.Flags = flags;
    item.Part.Width = width;
    item.Part.Height = height;
    item.Part.FormatNoTeamNoFace = formatNoTeamNoFace;
    item.Part.FormatNoTeamFace = formatNoTeamFace;
    item.Part.FormatTeamNoFace = formatTeamNoFace;
    item.Part.FormatTeamFace = formatTeamFace;

    // The talk texture never has a wire. A model not yet saved anywhere (no
    // ".plke" or ".plkez" file in Location) has none either.
    auto stored = GetField(Location, '|', 0);
    if ((flags & SectionFlag::TalkTexture) == 0 && !stored.empty()) {
        auto extension = LowerExtension(stored);
        if (extension == ".plke") {
            item.Part.Wire = LoadPlainWire(ResolveStoredPath(stored), item.Part.SectionNumber());
        } else if (extension == ".plkez") {
            item.Part.Wire = LoadPackedWire(ResolveStoredPath(stored), item.Part.SectionNumber());
        }
    }
    // Reached only when the wire lookup did not throw, so a packed wire that cannot be read leaves
    // Parts unchanged.
    Parts.push_back(std::move(item));
}

// Flags 0x2002 at 256x256 give "Section 2, Textures are 256x256, Allows Teams, Sets LODSet to
// Skin". That last phrase reports a flag that is clear, not set.
std::string DescribePart(const TModeloPart& part) {
    using namespace SectionFlag;
    std::string text = "Section " + std::to_string(part.SectionNumber());
    if (part.Width != 0 && part.Height != 0) {
        text += ", Textures are " + std::to_string(part.Width) + "x" + std::to_string(part.Height);
    }
    if (part.Has(DefaultNeed)) {
        text += ", Needs Default";
    }
    if (part.Has(Team)) {
        text += part.Has(TeamNeed) ? ", Needs Teams" : ", Allows Teams";
    }
    if (part.Has(Face)) {
        text += part.Has(FaceNeed) ? ", Needs Faces" : ", Allows Faces";
    }
    if (part.Has(Team) && part.Has(Face) && part.Has(TeamFaceNeed)) {
        text += ", Needs Team Faces";
    }
    if (part.Has(OneMipMap)) {
        text += ", Creates One MipMap";
    }
    if (!part.Has(LODSetWorld)) {
        text += ", Sets LODSet to Skin";
    }
    if (part.Has(Masked)) {
        text += ", Textures are masked";
    }
    if (part.Has(Translucent)) {
        text += ", Textures are translucent";
    }
    if (part.Has(CannotResample)) {
        text += ", Textures cannot be resampled";
    }
    if (part.Has(TalkTexture)) {
        text += ", Talk Texture";
    }
    return text;
}

bool GameFromString(const std::string& text) {
    return text.empty() || ToLower(text) == "unrealtournament";
}

// Not the inverse of GameFromString for false: the empty text reads back as Unreal Tournament.
// UpdatePlainModelFile therefore takes another game's name from the section itself.
std::string GameToString(bool gameIsUT) {
    return gameIsUT ? "UnrealTournament" : std::string();
}

} // namespace pellisca
