/*
 * Builds the text of a package definition file line by line. TIntFileBuilder decides for each
 * texture which description it carries and whether it gets a line at all, and IntObjectLine
 * formats that line. BeginSkin must come before the textures of its skin, because AddTexture
 * relies on the skin description, the used descriptions and the first-texture flag it sets.
 */
#include "project/CompileIntFile.h"

#include <algorithm>

namespace pellisca {

std::string IntDescriptionText(std::string_view description) {
    std::string text(description);
    for (char& c : text) {
        // The cast below matters where char is signed: bytes from 0x80 up would be negative,
        // compare below 0x20 and be blanked, destroying accented letters.
        if (c == '"') {
            c = '\'';
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return text;
}

std::string IntObjectLine(std::string_view packageName, std::string_view textureName,
                          std::string_view description) {
    std::string line = "Object=(Name=";
    line += packageName;
    line += '.';
    line += textureName;
    line += ",Class=Texture";
    if (!description.empty()) {
        line += ",Description=\"";
        line += IntDescriptionText(description);
        line += '"';
    }
    line += ')';
    return line;
}

std::string IntTextureDescription(std::string_view description) {
    // "Red>Flames" gives "Flames", and a text ending at its first ">" gives an empty description.
    // Without any ">" the whole text is kept.
    const std::size_t close = description.find('>');
    return std::string(close == std::string_view::npos ? description
                                                       : description.substr(close + 1));
}

TIntFileBuilder::TIntFileBuilder(std::string packageName, bool reducedInt, bool amsModel)
    : packageName_(std::move(packageName)), reducedInt_(reducedInt),
      amsModel_(amsModel), lines_{"[Public]"} {}

void TIntFileBuilder::BeginSkin(std::string skinDescription) {
    skinDescription_ = std::move(skinDescription);
    usedDescriptions_.clear();
    firstTextureOfSkin_ = true;
}

// With the skin description "Flames", a first texture with an empty identifier is written with
// "Flames". A second texture described as "Red>Flames" finds that text used and gets a plain line,
// or none in a reduced file or for an AMS model.
void TIntFileBuilder::AddTexture(std::string_view textureName, std::string_view identifier,
                                 std::string_view description, bool noIntSection) {
    std::string text = IntTextureDescription(description);
    if (identifier.empty() && firstTextureOfSkin_) {
        text = skinDescription_;
    }
    firstTextureOfSkin_ = false;
    if (std::find(usedDescriptions_.begin(), usedDescriptions_.end(), text) !=
        usedDescriptions_.end()) {
        text.clear();
    } else {
        usedDescriptions_.push_back(text);
    }
    // Tested only now, so a texture in a NoINT section still uses up the first-texture turn and
    // its description, although it writes no line.
    if (noIntSection || (text.empty() && (reducedInt_ || amsModel_))) {
        return;
    }
    lines_.push_back(IntObjectLine(packageName_, textureName, text));
}

std::string TIntFileBuilder::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace pellisca
