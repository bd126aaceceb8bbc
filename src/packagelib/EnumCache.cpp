#include "packagelib/EnumCache.h"

#include "packagelib/BuiltinStructs.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Strings.h"

namespace pellisca {

namespace {

bool KeyMatches(const std::string& entry, const std::string& key) {
    if (entry.size() <= key.size() || entry[key.size()] != '=') {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(entry[i])) !=
            std::tolower(static_cast<unsigned char>(key[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> NthWord(std::string_view words, std::size_t n) {
    std::size_t index = 0;
    std::size_t pos = 0;
    while (pos < words.size()) {
        while (pos < words.size() && words[pos] == ' ') {
            ++pos;
        }
        if (pos >= words.size()) {
            break;
        }
        std::size_t end = words.find(' ', pos);
        if (end == std::string_view::npos) {
            end = words.size();
        }
        if (index == n) {
            return std::string(words.substr(pos, end - pos));
        }
        ++index;
        pos = end;
    }
    return std::nullopt;
}

} // namespace

TUTEnumCacheHit LookupEnumCache(const TUTPackage& package, const std::string& propertyName,
                                std::uint8_t b) {
    TUTEnumCacheHit hit;
    for (const auto& entry : package.EnumCache) {
        if (KeyMatches(entry, propertyName)) {
            hit.Found = true;
            hit.ValueName = NthWord(std::string_view(entry).substr(propertyName.size() + 1), b);
            return hit;
        }
    }
    return hit;
}

std::optional<std::string> FindEnumValueName(TUTPackage& package, const TUTObject* owner,
                                             const std::string& propertyName,
                                             const std::string& typeName, std::uint8_t b) {
    if (typeName == "byte") {
        return std::nullopt;
    }
    const auto known = FindKnownEnum(typeName);
    if (!known.empty()) {
        if (b < known.size()) {
            return std::string(known[b]);
        }
    }
    const TUTEnumCacheHit hit = LookupEnumCache(package, propertyName, b);
    if (hit.Found) {
        return hit.ValueName;
    }
    (void)owner;
    package.EnumCache.push_back(propertyName + "=");
    return std::nullopt;
}

} // namespace pellisca
