/*
 * Holds fixed member lists for a few struct types and value names for a few enums, and finds them
 * by name in any case. Both lookups lower the requested name and scan a small table. The spans
 * they return point into the constant arrays here, so nothing is copied and the caller owns
 * nothing.
 */
#include "packagelib/BuiltinStructs.h"

#include "packagelib/TUTProperty.h"
#include "platform/Strings.h"

#include <array>

namespace pellisca {

namespace {

// Each row holds the member's name, the name of the type it refers to (empty for plain numbers)
// and its property kind.
constexpr std::array<TKnownStructElement, 4> kColor = {{
    {"R", "", kPropByte},
    {"G", "", kPropByte},
    {"B", "", kPropByte},
    {"A", "", kPropByte},
}};
constexpr std::array<TKnownStructElement, 3> kVector = {{
    {"X", "", kPropFloat},
    {"Y", "", kPropFloat},
    {"Z", "", kPropFloat},
}};
constexpr std::array<TKnownStructElement, 3> kRotator = {{
    {"Pitch", "", kPropInt},
    {"Yaw", "", kPropInt},
    {"Roll", "", kPropInt},
}};
constexpr std::array<TKnownStructElement, 4> kPlane = {{
    {"X", "", kPropFloat},
    {"Y", "", kPropFloat},
    {"Z", "", kPropFloat},
    {"W", "", kPropFloat},
}};
constexpr std::array<TKnownStructElement, 3> kPointRegion = {{
    {"Zone", "ZoneInfo", kPropObject},
    {"iLeaf", "", kPropInt},
    {"ZoneNumber", "", kPropByte},
}};
// The type names here can be looked up in turn: "Vector" through FindKnownStruct and "ESheerAxis"
// through FindKnownEnum, whose lowering makes the mixed case match.
constexpr std::array<TKnownStructElement, 3> kScale = {{
    {"Scale", "Vector", kPropStruct},
    {"SheerRate", "", kPropFloat},
    {"SheerAxis", "ESheerAxis", kPropByte},
}};

struct KnownStruct {
    std::string_view Name;
    std::span<const TKnownStructElement> Elements;
};
// Names must be written in lower case, because the lookup lowers only the requested name; an entry
// with a capital would never match. "sphere" shares the member list of "plane".
const std::array<KnownStruct, 7> kStructs = {{
    {"color", kColor},
    {"vector", kVector},
    {"rotator", kRotator},
    {"plane", kPlane},
    {"sphere", kPlane},
    {"pointregion", kPointRegion},
    {"scale", kScale},
}};

// The lookup returns names without numbers, so a name's position is the only number it has:
// SHEER_XZ is at index 2. Sorting or inserting would shift the names that follow.
constexpr std::array<std::string_view, 7> kSheerAxis = {
    "SHEER_None", "SHEER_XY", "SHEER_XZ", "SHEER_YX", "SHEER_YZ", "SHEER_ZX", "SHEER_ZY",
};
constexpr std::array<std::string_view, 20> kDropType = {
    "DROP_FixedDepth",     "DROP_PhaseSpot",        "DROP_ShallowSpot",   "DROP_HalfAmpl",
    "DROP_RandomMover",    "DROP_FixedRandomMover", "DROP_WhirlyThing",   "DROP_BigWhirly",
    "DROP_HorizontalLine", "DROP_VerticalLine",     "DROP_DiagonalLine1", "DROP_DiagonalLine2",
    "DROP_HorizontalOsc",  "DROP_VerticalOsc",      "DROP_DiagonalOsc1",  "DROP_DiagonalOsc2",
    "DROP_RainDrops",      "DROP_AreaClamp",        "DROP_LeakyTap",      "DROP_DrippyTap",
};
// The array size is written out and has to change with the list: too many names do not compile,
// too few leave empty names at the end.
constexpr std::array<std::string_view, 29> kSparkType = {
    "SPARK_Burn",          "SPARK_Sparkle",
    "SPARK_Pulse",         "SPARK_Signal",
    "SPARK_Blaze",         "SPARK_OzHasSpoken",
    "SPARK_Cone",          "SPARK_BlazeRight",
    "SPARK_BlazeLeft",     "SPARK_Cylinder",
    "SPARK_Cylinder3D",    "SPARK_Lissajous",
    "SPARK_Jugglers",      "SPARK_Emit",
    "SPARK_Fountain",      "SPARK_Flocks",
    "SPARK_Eels",          "SPARK_Organic",
    "SPARK_WanderOrganic", "SPARK_RandomCloud",
    "SPARK_CustomCloud",   "SPARK_LocalCloud",
    "SPARK_Starts",        "SPARK_LineLightning",
    "SPARK_RampLightning", "SPARK_SphereLightning",
    "SPARK_Wheel",         "SPARK_Gametes",
    "SPARK_Sprinkler",
};

struct KnownEnum {
    std::string_view Name;
    std::span<const std::string_view> Values;
};
const std::array<KnownEnum, 3> kEnums = {{
    {"esheeraxis", kSheerAxis},
    {"edroptype", kDropType},
    {"esparktype", kSparkType},
}};

} // namespace

std::span<const TKnownStructElement> FindKnownStruct(std::string_view structName) {
    const std::string lower = ToLower(structName);
    for (const auto& known : kStructs) {
        if (known.Name == lower) {
            return known.Elements;
        }
    }
    // An empty span means the name is unknown, which is unambiguous because each listed struct has
    // members.
    return {};
}

std::span<const std::string_view> FindKnownEnum(std::string_view enumName) {
    const std::string lower = ToLower(enumName);
    for (const auto& known : kEnums) {
        if (known.Name == lower) {
            return known.Values;
        }
    }
    // As with the structs, empty stands for unknown, since no listed enum is without values.
    return {};
}

} // namespace pellisca
