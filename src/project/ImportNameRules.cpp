/*
 * Checks an imported file's name from left to right and returns the text of the first rule it
 * breaks, so each later check can rely on what the earlier ones settled.
 */
#include "project/ImportNameRules.h"

#include "project/TextureNaming.h"

namespace pellisca {

namespace {

std::string QuotedName(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::string ImportedNameRefusal(const std::filesystem::path& file, const TModelo& model) {
    // The rules apply to the name without its extension; the messages quote it with the extension.
    const std::string name = file.stem().string();
    const std::string fileName = QuotedName(file.filename().string());
    const std::size_t stop = name.find_first_of(" \t,");
    if (stop != std::string::npos) {
        const char c = name[stop];
        return std::string("the name holds ") +
               (c == ' '    ? "a blank"
                : c == '\t' ? "a tab"
                            : "a comma") +
               ", and the game ends a texture name at the first blank, tab or comma: rename " +
               fileName + " without them";
    }
    // Counts the leading code characters, at most 4: the name "ab" stops at 2 and is refused as
    // having 2.
    std::size_t code = 0;
    while (code < name.size() && code < 4 && IsSkinCodeCharacter(name[code])) {
        ++code;
    }
    if (code < 4) {
        return "the skin code must be 4 characters (letters or digits) at the start of the name: " +
               fileName +
               (code == 0 ? " has none"
                          : " has " + std::to_string(code) + " (" +
                                QuotedName(name.substr(0, code)) + ")");
    }
    // At least 4 characters are certain here; the 5th must be the section digit, as the 3 in
    // "abcd3".
    if (name.size() == 4 || name[4] < '0' || name[4] > '9') {
        return "the section digit must follow the 4-character skin code: " + fileName + " has " +
               (name.size() == 4 ? std::string("nothing") : QuotedName(name.substr(4))) +
               " after " + QuotedName(name.substr(0, 4));
    }
    const int section = name[4] - '0';
    if (model.IndexOfSection(section) < 0) {
        return "the model has no section " + std::to_string(section);
    }
    return {};
}

} // namespace pellisca
