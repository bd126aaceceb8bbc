#pragma once

#include "packagelib/TUTTableRows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellisca {

// A name entry stores its length plus one in a single byte.
inline constexpr std::size_t kMaxUtxNameLength = 254;

// Flags of a new name entry, by exact (case-sensitive) text.
std::uint32_t DefaultNameFlags(std::string_view text);

// The name table of a package being written: entries in order of first use,
// looked up without regard to letter case, never removed or reordered.
class TUtxNames {
public:
    // The index of the text; appended with its default flags when absent.
    // Throws PelliscaError for a text longer than kMaxUtxNameLength or one
    // holding a zero byte.
    int AddName(std::string_view text);
    // The index, or -1.
    int Find(std::string_view text) const;

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<TUTName>& Entries() const { return entries_; }
    const std::string& Text(int index) const {
        return entries_.at(static_cast<std::size_t>(index)).Text;
    }

private:
    std::vector<TUTName> entries_;
    std::unordered_map<std::string, int> byLowerText_;
};

} // namespace pellisca
