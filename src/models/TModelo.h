#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

// Section flags of TModeloPart::Flags; bits 0-3 hold the section number.
namespace SectionFlag {
inline constexpr std::uint32_t NumberMask = 0xF;
inline constexpr std::uint32_t NoINT = 0x1000;
inline constexpr std::uint32_t Team = 0x2000;
inline constexpr std::uint32_t Face = 0x4000;
inline constexpr std::uint32_t OneMipMap = 0x8000;
inline constexpr std::uint32_t LODSetWorld = 0x10000;
inline constexpr std::uint32_t Masked = 0x20000;
inline constexpr std::uint32_t CannotResample = 0x40000;
inline constexpr std::uint32_t TalkTexture = 0x80000;
inline constexpr std::uint32_t Translucent = 0x100000;
inline constexpr std::uint32_t FaceNeed = 0x200000;
inline constexpr std::uint32_t TeamNeed = 0x400000;
inline constexpr std::uint32_t DefaultNeed = 0x800000;
inline constexpr std::uint32_t TeamFaceNeed = 0x1000000;
} // namespace SectionFlag

// One texture section of a model. Copies share the wire bitmap.
struct TModeloPart {
    std::uint32_t Flags = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::string FormatNoTeamNoFace;
    std::string FormatNoTeamFace;
    std::string FormatTeamNoFace;
    std::string FormatTeamFace;
    std::shared_ptr<const Bitmap> Wire; // 24 bits per pixel, or none

    int SectionNumber() const { return static_cast<int>(Flags & SectionFlag::NumberMask); }
    bool Has(std::uint32_t flag) const { return (Flags & flag) != 0; }
    void Assign(const TModeloPart& source) { *this = source; }
};

struct TModeloPartItem {
    std::string Name; // need not be unique
    TModeloPart Part;
};

struct TCameraPreset {
    std::string Name;
    float CameraX = 0, CameraY = 0, CameraZ = 2000;
    float TargetX = 0, TargetY = 0, TargetZ = 0;
    bool operator==(const TCameraPreset&) const = default;
};

// The player class a model was made from, as the model compiler recorded it
// in the model section (keys PlayerClass, ClassMesh, MultiSkinned, FixedSkin,
// FaceSkin, TeamSkin1, TeamSkin2, TeamSkin, DefaultSkin, DefaultFace). Name is
// empty when nothing was recorded; a slot below 0 was not recorded.
struct TModeloClass {
    std::string Name; // "TMale1"
    std::string Mesh; // the class's mesh name: "Commando"
    std::optional<bool> MultiSkinned;
    std::int32_t FixedSkin = -1;
    std::int32_t FaceSkin = -1;
    std::int32_t TeamSkin1 = -1;
    std::int32_t TeamSkin2 = -1;
    std::string TeamSkin;    // the class's team texture base: "T_nali_"
    std::string DefaultSkin; // "CommandoSkins.cmdo"
    std::string DefaultFace; // "Dominator"
    bool operator==(const TModeloClass&) const = default;
};

// One model definition: a catalog entry or the working model.
class TModelo {
public:
    const TModelo* Source = nullptr; // working model: the catalog entry it was copied from
    std::string Location;            // "<stored model file path>|<model section name>"
    bool GameIsUT = false;
    std::string Name;
    std::string Prefix;
    std::vector<TModeloPartItem> Parts;
    bool HasMasked = false;
    std::string File3D;
    std::string Mesh;
    bool MirrorX = false;
    // The file says "GameHanded=Yes": written since the preview shows meshes
    // as the game does, so MirrorX asks for the mirror image. Older files'
    // MirrorX was their author's correction of the preview (x negated).
    bool GameHanded = false;
    float ScaleX = 1, ScaleY = 1, ScaleZ = 1;
    float OffsetX = 0, OffsetY = 0, OffsetZ = 0;
    float Pitch = 0, Roll = 0, Turn = 0;
    std::int32_t TalkTextureIndex = 5;
    std::vector<TCameraPreset> Presets;
    bool AMS = false;
    std::string RecommendedFirstFace;
    bool JustOneSkin = false;
    bool FirstFourCheck = false;
    std::string URL;
    std::string SDK;
    std::string Author;
    TModeloClass PlayerClass;

    // Source := &source, every other field copied; parts copied in order,
    // sharing their wire bitmaps.
    void Assign(const TModelo& source);
    // List index of the first part with section number n, or -1.
    int IndexOfSection(int n) const;
    // Appends a part; loads its wire bitmap beside the model file or from the
    // packed model named by Location (see TModelo.cpp). Throws PelliscaError
    // when a packed model's wire bitmap cannot be read.
    void AddPart(const std::string& name, std::uint32_t flags, int width, int height,
                 const std::string& formatNoTeamNoFace, const std::string& formatNoTeamFace,
                 const std::string& formatTeamNoFace, const std::string& formatTeamFace);
};

// One-line description of a section for the status bar.
std::string DescribePart(const TModeloPart& part);
bool GameFromString(const std::string& text);
std::string GameToString(bool gameIsUT);

} // namespace pellisca
