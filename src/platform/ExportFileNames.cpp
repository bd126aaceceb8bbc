/*
 * Turns the names of a package's groups and textures into relative file names that do not collide.
 * Take cleans every part with SafeFileNamePart, then checks the result against two tables of
 * lower-case paths that last as long as the object. Each call adds to those tables, so the order
 * of calls decides who keeps the plain name and who gets a number, and one object has to serve the
 * whole export folder.
 */
#include "platform/ExportFileNames.h"

#include "platform/Strings.h"

#include <array>

namespace pellisca {

namespace {

constexpr std::size_t kLongestPart = 200;

bool IsUnsafeByte(unsigned char c) {
    constexpr std::string_view refused = "/\\:*?\"<>|";
    return c < 0x20 || c == 0x7F || refused.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsDeviceName(std::string_view part) {
    const std::string stem = ToUpper(part.substr(0, part.find('.')));
    static const std::array<const char*, 4> plain{"CON", "PRN", "AUX", "NUL"};
    for (const char* device : plain) {
        if (stem == device) {
            return true;
        }
    }
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

} // namespace

std::string SafeFileNamePart(std::string_view name) {
    std::string part(name.substr(0, kLongestPart));
    // Not in the middle of a UTF-8 sequence.
    if (name.size() > kLongestPart) {
        // Continuation bytes go first, then the lead byte they belonged to, so the cut ends on a
        // whole character: 199 ASCII bytes followed by C3 A9 are cut after C3, which is dropped
        // too, leaving 199.
        while (!part.empty() && (static_cast<unsigned char>(part.back()) & 0xC0) == 0x80) {
            part.pop_back();
        }
        if (!part.empty() && static_cast<unsigned char>(part.back()) >= 0xC0) {
            part.pop_back();
        }
    }
    for (char& c : part) {
        if (IsUnsafeByte(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    for (auto it = part.rbegin(); it != part.rend() && (*it == '.' || *it == ' '); ++it) {
        *it = '_';
    }
    if (part.empty()) {
        return "_";
    }
    // Only the text before the first dot counts as a device name, in any letter case: "con.bmp"
    // becomes "_con.bmp".
    return IsDeviceName(part) ? "_" + part : part;
}

ExportFileNames::Choice ExportFileNames::Take(const std::vector<std::string>& groups,
                                              const std::string& name,
                                              const std::vector<std::string>& endings) {
    Choice choice;
    bool unsafe = false;
    bool folderCase = false;
    std::string lowerFolder;
    for (const std::string& group : groups) {
        const std::string part = SafeFileNamePart(group);
        unsafe = unsafe || part != group;
        // The path is built on the parent's kept spelling. After "Skins", a group "SKINS" finds
        // the entry "skins", goes into "Skins" and sets folderCase.
        const std::string spelled = (choice.Folder / part).generic_string();
        lowerFolder = ToLower(spelled);
        const auto [known, added] = folders_.emplace(lowerFolder, spelled);
        folderCase = folderCase || known->second != spelled;
        choice.Folder = known->second;
    }
    const std::string stem = SafeFileNamePart(name);
    unsafe = unsafe || stem != name;
    const std::string lowerPrefix = lowerFolder.empty() ? std::string() : lowerFolder + "/";
    // A stem is free only when none of its endings is taken, so that all files of one texture
    // share the same stem.
    auto isFree = [&](const std::string& candidate) {
        for (const std::string& ending : endings) {
            if (files_.contains(lowerPrefix + ToLower(candidate + ending))) {
                return false;
            }
        }
        return true;
    };
    choice.Stem = stem;
    for (int n = 2; !isFree(choice.Stem); ++n) {
        choice.Stem = stem + "~" + std::to_string(n);
    }
    for (const std::string& ending : endings) {
        files_.insert(lowerPrefix + ToLower(choice.Stem + ending));
    }
    auto because = [&choice](const char* reason) {
        choice.Reason += (choice.Reason.empty() ? "" : "; ") + std::string(reason);
    };
    if (unsafe) {
        because("its name holds characters a file name cannot");
    }
    if (choice.Stem != stem) {
        because("another texture has the same name in other letter case");
    }
    if (folderCase) {
        because("its group shares the folder of a group named the same in other letter case");
    }
    return choice;
}

} // namespace pellisca
