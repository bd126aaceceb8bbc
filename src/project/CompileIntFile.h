#pragma once

// The package definition file (.int) of a compile: "[Public]" and one
// "Object=(Name=<package>.<texture>,Class=Texture...)" line per texture that
// gets an entry, each line ended by CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// The plain line, or the line with Description="<description>" when the
// description is not empty.
std::string IntObjectLine(std::string_view packageName, std::string_view textureName,
                          std::string_view description);

// The game reads a quoted value up to the next double quote and a line up to
// its end, so double quotes become single quotes and control characters
// (line breaks, tabs) become blanks; everything else is kept as it is.
std::string IntDescriptionText(std::string_view description);

// A description without its team label: everything up to and including the
// first ">" is removed.
std::string IntTextureDescription(std::string_view description);

// Collects the lines in tree order with the rules of the definition file:
// the first texture of a skin, when it is a default texture, carries the
// skin's description; a description is written at most once per skin; a
// texture without description gets a plain line unless the file is reduced
// or the model is an AMS model; NoINT sections get no line.
class TIntFileBuilder {
public:
    TIntFileBuilder(std::string packageName, bool reducedInt, bool amsModel);

    // A skin node: forgets the descriptions used so far.
    void BeginSkin(std::string skinDescription);
    // A texture node of the current skin.
    void AddTexture(std::string_view textureName, std::string_view identifier,
                    std::string_view description, bool noIntSection);

    // "[Public]" and the object lines.
    const std::vector<std::string>& Lines() const { return lines_; }
    // Every line followed by CR LF.
    std::string Text() const;

private:
    std::string packageName_;
    bool reducedInt_;
    bool amsModel_;
    std::string skinDescription_;
    bool firstTextureOfSkin_ = false;
    std::vector<std::string> usedDescriptions_;
    std::vector<std::string> lines_;
};

} // namespace pellisca
