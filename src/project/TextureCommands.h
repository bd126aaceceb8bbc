#pragma once

#include "platform/Prompt.h"
#include "project/FaceRules.h"
#include "project/Project.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

// The texture dialog as a texture command opens it.
struct TextureDialogState {
    std::string Caption; // "New Texture" or "Edit Texture"
    std::string BitmapFile;
    bool BitmapEnabled = true; // the field and its "..." button
    std::vector<std::string> Teams;
    bool TeamsEnabled = false;
    std::string Team; // the chosen label
    bool FaceEnabled = false;
    std::vector<std::string> Faces;
    std::string Face;                         // the text in the face box
    std::optional<std::string> FirstFaceHint; // shown when set
};

// Opens the dialog for a new texture of a section node, or for editing a
// texture node.
TextureDialogState OpenTextureDialog(const Project& project, const ProjectNode& node);
// Rebuilds the face list from the faces of the section's skin (each once,
// tree order) and the hint; the typed face stays. Only while the face box
// is enabled.
void FillFaceList(const Project& project, const ProjectNode& section, TextureDialogState& dialog);

// The identifier and description the dialog gives: the team label's prefix
// and StripSpacesLower of the face; the label and the face as typed.
std::string IdentifierFromDialog(const std::string& team, const std::string& face);
std::string DescriptionFromDialog(const std::string& team, const std::string& face);

// Confirms the dialog for a new texture of section: the face rules and the
// package name (a second "<Blue Team>" of one section is refused) first (a
// failure is shown and null comes back, the dialog stays open), then the
// texture is loaded and added. Throws PelliscaError when the image cannot
// be read; nothing is added then.
ProjectNode* AddTexture(Project& project, ProjectNode& section, const TextureDialogState& dialog,
                        Prompt& prompt);
// Confirms the dialog for a texture node: the face rules first (false when
// they fail). Another file in the bitmap field gives the texture that file's
// image (it keeps its identifier and section); throws PelliscaError with the
// loader's message when the file cannot be read, and nothing changes then.
// A changed identifier is carried to every texture of the skin
// with the old identifier, in any section.
bool EditTexture(Project& project, ProjectNode& textureNode, const TextureDialogState& dialog,
                 Prompt& prompt);
// "Locate...": the texture takes the image of file (another name is fine:
// the texture keeps its identifier, description and section) and is no
// longer marked Missing; the project is modified. Throws PelliscaError with
// the loader's message when the file cannot be read; nothing changes then.
void LocateTexture(Project& project, ProjectNode& textureNode, const std::filesystem::path& file);
// Removes a texture, without question.
void DeleteTexture(Project& project, ProjectNode& textureNode);

// Where an imported file goes, from its name "<code><section><identifier>".
struct ImportedName {
    std::string SkinCode;
    int SectionNumber = 1;
    std::string Identifier;
    std::string Description;
};
ImportedName ParseImportedName(const std::filesystem::path& file);

struct ImportSkip {
    std::filesystem::path File;
    std::string Reason;
    bool NameClash = false; // another texture gets its package name
    bool Exists = false;    // the texture is there already: a replace would take the file
};

// What an import did.
struct ImportSummary {
    std::vector<ProjectNode*> Added;    // in the order added
    std::vector<ProjectNode*> Replaced; // textures given the file's image
    std::vector<ImportSkip> Skipped;
    std::vector<std::string> Notes; // images the compile will resize or shows without holes
    // The lines the person reads: what went where, what was skipped and why.
    std::string Text() const;
};

// Imports image files by their names, from the last to the first; files
// whose names the game cannot read (ImportedNameRefusal), or whose package
// name another texture already gets, are skipped. A file whose name gives a
// texture that exists replaces that texture's image when replace is set
// (the texture keeps its identifier and section), else it is skipped. An
// unreadable file stops the import with its error; the textures added or
// replaced before it stay. The project is marked modified only when
// something changed. With a prompt, the wait window shows the progress file
// by file and the window keeps painting.
ImportSummary ImportTextures(Project& project, const std::vector<std::filesystem::path>& files,
                             Prompt* progress = nullptr, bool replace = false);

// The textures ("<skin>.<section>.<texture>") whose images an import of
// files would replace, in the import's order.
std::vector<std::string> TexturesToReplace(const Project& project,
                                           const std::vector<std::filesystem::path>& files);

} // namespace pellisca
