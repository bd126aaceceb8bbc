#pragma once

#include <optional>
#include <string>

namespace pellisca {
class Project;
class TPreview;
} // namespace pellisca

namespace pellisca::cli {

// What `render` shows: every field empty means the preview's own default
// (the first skin, "< Default >" team and face, the default frame, the first
// preset, masking on).
struct RenderChoice {
    std::optional<std::string> Skin;   // code, description or the list's text
    std::optional<std::string> Team;   // red, blue, green or gold
    std::optional<std::string> Face;   // a face name of the skin
    std::optional<std::string> Anim;   // a sequence name
    std::optional<int> Frame;          // from the animation's first frame
    std::optional<std::string> Preset; // a camera preset name
    bool NoMasking = false;
    bool HighResolution = false; // --hires: the DXT1 copies, as 469 clients draw them
};

// "<Red Team>" for "red" (any case), and so on; nothing for other names.
std::optional<std::string> TeamLabel(const std::string& name);

// Puts the choice on a started preview. Throws PelliscaError naming what
// the project or the model does not have.
void ApplyRenderChoice(const RenderChoice& choice, Project& project, TPreview& preview);

// --hires: the preview draws the DXT1 copies. Throws PelliscaError when the
// project makes none.
void UseHighResolution(Project& project, TPreview& preview);

// Picks skin i and the team j of its team list, as the lists would.
void ChooseSkinAndTeam(Project& project, TPreview& preview, int skin, int team);

} // namespace pellisca::cli
