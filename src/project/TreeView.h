#pragma once

#include "imaging/Rgb.h"
#include "project/Project.h"

#include <optional>
#include <string>

namespace pellisca {

// How a texture node is drawn: a box in the team's colour (none: the
// background colour) and the face name, or "(default)". A texture whose image
// file is missing says so after the name and in its tool tip.
struct TextureNodeLook {
    std::optional<Rgb> LabelColor;
    std::string Text;
    bool Missing = false;
    std::string ToolTip; // the image file, or what is missing
};
TextureNodeLook LookOfTextureNode(const ProjectNode& textureNode);

// Places in a tree cell of height bottom - top: the colour box and where
// the text starts.
struct TextureCellLayout {
    int BoxLeft, BoxTop, BoxRight, BoxBottom;
    int TextLeft;
};
TextureCellLayout LayoutTextureCell(int left, int top, int bottom);

// The status bar text for a selected node: "<file> (<width>x<height>)" for a
// texture ("<file> (missing)" when its file is missing), the part's description for a section,
// empty otherwise.
std::string StatusTextOfNode(const ProjectNode& node);

// What selecting a node shows: for a texture its tools, the editor with
// its image (painting tools for 24-bit images only, scroll bars beyond 256
// pixels); for other nodes, and a texture whose file is missing, an empty,
// disabled editor.
struct SelectionView {
    std::string Zoom = "1X";
    bool TextureTools = false;
    bool EditorEnabled = false;
    bool PaintingTools = false;
    bool ScrollBars = false;
    const TObjetoTextura* EditorTexture = nullptr; // none: the editor image is cleared
    std::string Status;
};
SelectionView ViewOfSelectedNode(const ProjectNode* node);

// Which popup items show for the node under the mouse (none: all hidden).
struct TreePopupItems {
    bool NewGroup = false;
    bool NewGroupEnabled = false;
    bool EditGroup = false;
    bool DeleteGroup = false;
    bool AddTexture = false;
    bool EditTextureDescription = false;
    bool DeleteTexture = false;
    bool Locate = false;            // a texture whose image file is missing
    bool OpenInImageEditor = false; // a texture with its image
};
TreePopupItems PopupItemsFor(const Project& project, const ProjectNode* node);

} // namespace pellisca
