/*
 * Turns the text of an .int file into texture entries, imitating the limits of the game's own
 * reader. ReadIntFile loads the bytes and ParseIntText brings them to one encoding, then walks the
 * lines while counting how much of the section's buffer is used. Each Object line that still fits,
 * whole or in part, is taken apart with FindIntKey and kept if it describes a texture. Whatever
 * the game would lose or shorten on the way becomes a message beside the entries.
 */
#include "gamecheck/IntTextureEntries.h"

#include "platform/AtomicFile.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace pellisca {

namespace {

// Definition files are small; anything larger is not one.
constexpr std::uintmax_t MaxIntFileBytes = 64u << 20;

// Changes only the letters A to Z, so the bytes of multi-byte UTF-8 characters stay as they are
// and the locale has no influence.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The size test also guards std::equal, which reads as many characters of b as a has.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// Finds the key anywhere, even inside a longer word: "Class=" is also found in "MetaClass=".
std::size_t FindNoCase(std::string_view text, std::string_view key) {
    if (key.size() > text.size()) {
        return std::string_view::npos;
    }
    for (std::size_t at = 0; at + key.size() <= text.size(); ++at) {
        if (EqualNoCase(text.substr(at, key.size()), key)) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // The carriage return is removed only at the back, where it is left over when a file with CR
    // LF line ends is split at the line feed.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// UTF-16 little-endian text after its byte order mark, as UTF-8; a
// surrogate without its partner becomes U+FFFD.
std::string FromUtf16(std::string_view bytes) {
    // The low byte comes first: 41 00 gives 0x0041. Going through uint8_t keeps a byte above 0x7F
    // from turning negative and spoiling the upper bits.
    const auto unit = [&](std::size_t at) {
        return static_cast<char32_t>(static_cast<std::uint8_t>(bytes[at]) |
                                     (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
    };
    std::string out;
    // Starts after the two bytes of the mark; an odd byte at the end is dropped.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        char32_t code = unit(at);
        // A high surrogate is joined only if a whole further unit follows and is a low surrogate.
        // Otherwise it is passed on alone, and the next unit is read in its own right.
        if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2
                // skips the low half, which has been used up.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(out, code);
    }
    return out;
}

// A Name of "A.Group.B" gives the package A and the texture B. Without a dot the package is empty
// and the whole name is the texture. Keys that are not found leave their field empty.
IntTextureEntry EntryOf(std::string_view object, const std::string& fileName, int line) {
    IntTextureEntry entry;
    entry.File = fileName;
    entry.Line = line;
    FindIntKey(object, "Name=", entry.Name);
    FindIntKey(object, "Description=", entry.Description);
    const std::size_t firstDot = entry.Name.find('.');
    entry.Package = entry.Name.substr(0, firstDot == std::string::npos ? 0 : firstDot);
    const std::size_t lastDot = entry.Name.rfind('.');
    entry.Texture = lastDot == std::string::npos ? entry.Name : entry.Name.substr(lastDot + 1);
    return entry;
}

// The Object line's value without its leading "(" and trailing ")".
std::string_view ObjectValue(std::string_view value) {
    // Each parenthesis is removed on its own, so a line cut at the buffer's end, which has lost
    // its ")", can still be parsed.
    value = Trim(value);
    if (!value.empty() && value.front() == '(') {
        value.remove_prefix(1);
    }
    if (!value.empty() && value.back() == ')') {
        value.remove_suffix(1);
    }
    return value;
}

// The MetaClass test is needed because "Class=" also matches inside "MetaClass=": an object with
// only MetaClass=Texture would otherwise pass as a texture.
bool IsTextureEntry(std::string_view object) {
    std::string className;
    std::string metaClass;
    return FindIntKey(object, "Class=", className) && EqualNoCase(className, "Texture") &&
           !FindIntKey(object, "MetaClass=", metaClass);
}

// An unquoted Description the game cuts at a blank or tab: the warning that
// says what the menu shows. The text meant runs to the next comma.
void NoteCutDescription(std::string_view object, const IntTextureEntry& entry,
                        std::vector<GameCheckMessage>& messages) {
    const std::string_view key = "Description=";
    const std::size_t at = FindNoCase(object, key);
    if (at == std::string_view::npos) {
        return;
    }
    const std::string_view rest = object.substr(at + key.size());
    if (!rest.empty() && rest.front() == '"') {
        return;
    }
    // For Description=Red Camo, the text meant is "Red Camo" (8 characters) while FindIntKey read
    // "Red" (3), so a warning follows. Equal lengths mean that nothing was cut. A blank right
    // after the "=" makes the value read empty.
    const std::string_view meant = Trim(rest.substr(0, rest.find(',')));
    if (meant.size() <= entry.Description.size()) {
        return;
    }
    const std::string shown =
        entry.Description.empty()
            ? "reads it as empty, and the menu does not list the entry"
            : "reads it only up to the first blank, so the menu shows '" + entry.Description + "'";
    messages.push_back({GameCheckLevel::Warning, entry.Name,
                        "The Description '" + std::string(meant) +
                            "' is not in double quotes: the game " + shown +
                            ". Write Description=\"" + std::string(meant) + "\"."});
}

// Falls back to the line number, so that a message can point at an entry with no usable name.
std::string NameForMessage(std::string_view object, int line) {
    std::string name;
    if (FindIntKey(object, "Name=", name) && !name.empty()) {
        return name;
    }
    return "line " + std::to_string(line);
}

} // namespace

// When the key is missing, value is left untouched. A key with nothing after it counts as found
// and gives an empty value; a quoted value without its closing quote runs to the end of the text.
bool FindIntKey(std::string_view text, std::string_view key, std::string& value) {
    const std::size_t at = FindNoCase(text, key);
    if (at == std::string_view::npos) {
        return false;
    }
    std::string_view rest = text.substr(at + key.size());
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        value = std::string(rest.substr(0, rest.find('"')));
        return true;
    }
    value = std::string(rest.substr(0, rest.find_first_of(" \t,")));
    return true;
}

IntFileEntries ParseIntText(std::string_view text, const std::string& fileName) {
    IntFileEntries result;
    std::string converted;
    if (text.size() >= 2 && static_cast<std::uint8_t>(text[0]) == 0xFF &&
        static_cast<std::uint8_t>(text[1]) == 0xFE) {
        converted = FromUtf16(text);
        // From here on text is a view into converted, which therefore has to live as long as the
        // loop below.
        text = converted;
    } else if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
        result.Messages.push_back(
            {GameCheckLevel::Note, fileName,
             "The file begins with a UTF-8 byte order mark. Version 469 skips it; older versions "
             "may not recognise the [Public] line after it. Save the file without the mark to be "
             "safe."});
    }

    bool inPublic = false;
    bool sawPublic = false;
    std::size_t kept = 0; // characters of the section in the game's buffer
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line feed; start then moves past the end and the loop stops.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.starts_with("[")) {
            // A header without "]" counts as some other section and so ends [Public].
            const std::size_t close = line.find(']');
            inPublic = close != std::string_view::npos &&
                       EqualNoCase(Trim(line.substr(1, close - 1)), "Public");
            sawPublic = sawPublic || inPublic;
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines outside [Public] or without "=" take no room in the buffer. The count in kept is
        // not reset, so several [Public] sections share one buffer.
        if (!inPublic || equals == std::string_view::npos) {
            continue;
        }
        // The buffer holds each line and its terminator.
        std::string_view stored = line;
        // With kept at 32760, a line of 20 characters needs 21 and is cut to 32767 - 32760 - 1 =
        // 6. That fills the buffer, so later lines are lost. As a line that is not lost has kept
        // below the limit, the subtraction cannot go below zero.
        const bool lost = kept >= IntPublicBufferSize;
        const bool cut = !lost && kept + line.size() + 1 > IntPublicBufferSize;
        if (cut) {
            stored = line.substr(0, IntPublicBufferSize - kept - 1);
        }
        kept = std::min(IntPublicBufferSize, kept + line.size() + 1);
        // Tested only after kept has grown, because lines with other keys use up the buffer as
        // well.
        if (!EqualNoCase(Trim(line.substr(0, equals)), "Object")) {
            continue;
        }
        // Taken from the uncut line, so that the message can still name an entry whose Name lies
        // beyond the cut.
        const std::string_view fullObject = ObjectValue(line.substr(equals + 1));
        if (lost || cut) {
            const std::string entryName = NameForMessage(fullObject, lineNumber);
            result.Messages.push_back(
                {lost ? GameCheckLevel::Error : GameCheckLevel::Warning, entryName,
                 "The [Public] section of '" + fileName + "' is longer than the " +
                     std::to_string(IntPublicBufferSize) + " characters the game reads: " +
                     (lost ? "the entry on line " + std::to_string(lineNumber) +
                                 " lies beyond them and the game never sees it."
                           : "the entry on line " + std::to_string(lineNumber) +
                                 " is cut, the game reads only '" + std::string(stored) + "'.") +
                     " Shorten the descriptions or move entries to another package."});
            if (lost) {
                continue;
            }
        }
        // The cut can fall before the "=", which leaves nothing to parse. If it falls later, only
        // the keys still present count: an entry that lost its Class is not listed.
        const std::size_t storedEquals = stored.find('=');
        if (storedEquals == std::string_view::npos) {
            continue;
        }
        const std::string_view object = ObjectValue(stored.substr(storedEquals + 1));
        if (IsTextureEntry(object)) {
            IntTextureEntry entry = EntryOf(object, fileName, lineNumber);
            if (!entry.Name.empty()) {
                // Has to come before the push_back, which moves the entry away.
                NoteCutDescription(object, entry, result.Messages);
                result.Textures.push_back(std::move(entry));
            }
        }
    }
    if (!sawPublic) {
        result.Messages.push_back({GameCheckLevel::Error, fileName,
                                   "The file has no [Public] section: the game registers nothing "
                                   "from it. Put the Object lines under a [Public] line."});
    }
    return result;
}

// The bytes are passed on undecoded, since ParseIntText needs the byte order mark. The view is
// valid only while bytes exists, but the entries hold their own strings.
IntFileEntries ReadIntFile(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file, MaxIntFileBytes);
    return ParseIntText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        file.filename().string());
}

} // namespace pellisca
