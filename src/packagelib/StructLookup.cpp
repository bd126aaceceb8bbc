#include "packagelib/StructLookup.h"

#include "packagelib/TUTProperty.h"
#include "platform/Strings.h"

#include <array>
#include <utility>

namespace pellisca {

std::int32_t TypeCodeOfPropertyClass(const std::string& className) {
    static const std::array<std::pair<std::string_view, std::int32_t>, 13> kCodes = {{
        {"byteproperty", kPropByte},
        {"intproperty", kPropInt},
        {"boolproperty", kPropBool},
        {"floatproperty", kPropFloat},
        {"objectproperty", kPropObject},
        {"nameproperty", kPropName},
        {"stringproperty", kPropString},
        {"classproperty", kPropClass},
        {"arrayproperty", kPropArray},
        {"structproperty", kPropStruct},
        {"strproperty", kPropStr},
        {"mapproperty", kPropMap},
        {"fixedarrayproperty", kPropFixedArray},
    }};
    const std::string lower = ToLower(className);
    for (const auto& [name, code] : kCodes) {
        if (name == lower) {
            return code;
        }
    }
    return kPropBuffer;
}

std::optional<TUTStructDefinition> FindStructDefinition(const TUTProperty& property,
                                                        const std::string& structName) {
    (void)property;
    (void)structName;
    return std::nullopt;
}

} // namespace pellisca
