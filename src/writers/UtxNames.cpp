/*
 * Keeps the names as a list plus a map from lower-case text to list position, so an index handed
 * out once stays valid for everything already written with it. The first spelling added is the one
 * stored, and its exact case decides the flags.
 */
#include "writers/UtxNames.h"

#include "platform/Error.h"
#include "platform/Strings.h"

#include <array>

namespace pellisca {

std::uint32_t DefaultNameFlags(std::string_view text) {
    static constexpr std::array<std::string_view, 4> tagged = {"None", "Color", "Package", "Class"};
    static constexpr std::array<std::string_view, 3> core = {"Core", "Engine", "Texture"};
    for (auto name : tagged) {
        if (text == name) {
            return 0x04070410u;
        }
    }
    for (auto name : core) {
        if (text == name) {
            return 0x04070010u;
        }
    }
    return 0x00070010u;
}

int TUtxNames::Find(std::string_view text) const {
    const auto found = byLowerText_.find(ToLower(text));
    return found == byLowerText_.end() ? -1 : found->second;
}

// After "Skin", adding "SKIN" returns the same index and leaves the entry as "Skin". Both checks
// come before the table is changed, so a rejected text leaves no trace.
int TUtxNames::AddName(std::string_view text) {
    const std::string key = ToLower(text);
    if (const auto found = byLowerText_.find(key); found != byLowerText_.end()) {
        return found->second;
    }
    if (text.size() > kMaxUtxNameLength) {
        throw PelliscaError("The name \"" + std::string(text) + "\" is " +
                            std::to_string(text.size()) +
                            " characters long; a name in a package may have at most " +
                            std::to_string(kMaxUtxNameLength));
    }
    if (text.find('\0') != std::string_view::npos) {
        throw PelliscaError("The name \"" + std::string(text.substr(0, text.find('\0'))) +
                            "...\" holds a zero byte and cannot be stored in a package");
    }
    // Taken before the push, the count is the position the new entry will get.
    const int index = Count();
    entries_.push_back({std::string(text), DefaultNameFlags(text)});
    byLowerText_.emplace(key, index);
    return index;
}

} // namespace pellisca
