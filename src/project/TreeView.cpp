/*
 * Turns project nodes into plain values that a tree, status bar, editor pane and popup menu can
 * show. The nodes are only read, and each result is built afresh from the node's level and its
 * texture's Missing flag. ViewOfSelectedNode takes its status line from StatusTextOfNode; the
 * other functions stand alone.
 */
#include "project/TreeView.h"

#include "platform/Strings.h"
#include "project/SkinCommands.h"
#include "project/TextureNaming.h"

namespace pellisca {

TextureNodeLook LookOfTextureNode(const ProjectNode& textureNode) {
    const std::string& description = textureNode.Texture().Description;
    const std::string label = LabelOfDescription(description);
    TextureNodeLook look;
    // A description without ">" has an empty label, so all of it becomes the text. "<Red Team>
    // Cape" has a label of 10 characters, which leaves "Cape" after trimming.
    look.Text = Trim(std::string_view(description).substr(label.size()));
    if (look.Text.empty()) {
        look.Text = "(default)";
    }
    // The label must match exactly; "< Default >" or any other label leaves LabelColor unset.
    if (label == BlueLabel) {
        look.LabelColor = Rgb{0, 0, 255};
    } else if (label == RedLabel) {
        look.LabelColor = Rgb{255, 0, 0};
    } else if (label == GreenLabel) {
        look.LabelColor = Rgb{0, 128, 0};
    } else if (label == GoldLabel) {
        look.LabelColor = Rgb{255, 255, 0};
    }
    const TObjetoTextura& texture = textureNode.Texture();
    look.Missing = texture.Missing;
    if (texture.Missing) {
        look.Text += "  [missing]";
        look.ToolTip = "The image file " + texture.Filename.string() +
                       " is missing.\nRight-click and choose \"Locate...\" to find it.";
    } else {
        look.ToolTip = texture.Filename.string();
    }
    return look;
}

TextureCellLayout LayoutTextureCell(int left, int top, int bottom) {
    const int height = bottom - top;
    // For left 10, top 20, bottom 40 the box is 12, 22 to 26, 38 and the text starts at 29. The
    // box width follows the cell's height, not its width.
    return {left + 2, top + 2, left + height - 4, bottom - 2, left + height - 1};
}

std::string StatusTextOfNode(const ProjectNode& node) {
    switch (node.Level()) {
    case NodeLevel::Texture: {
        const TObjetoTextura& texture = node.Texture();
        if (texture.Missing) {
            return texture.Filename.string() + " (missing)";
        }
        return texture.Filename.string() + " (" + std::to_string(texture.Bitmap.Width()) + "x" +
               std::to_string(texture.Bitmap.Height()) + ")";
    }
    case NodeLevel::Section:
        return DescribePart(node.Part());
    default:
        return {};
    }
}

SelectionView ViewOfSelectedNode(const ProjectNode* node) {
    SelectionView view;
    if (!node) {
        return view;
    }
    view.Status = StatusTextOfNode(*node);
    // A missing texture still has its status text, but everything else stays at the disabled
    // defaults.
    if (node->Level() == NodeLevel::Texture && !node->Texture().Missing) {
        const TObjetoTextura& texture = node->Texture();
        view.TextureTools = true;
        view.EditorEnabled = true;
        view.PaintingTools = texture.Bitmap.BitsPerPixel() == 24;
        // One side over 256 is enough: 256x256 shows no bars, 257x64 does.
        view.ScrollBars = texture.Bitmap.Width() > 256 || texture.Bitmap.Height() > 256;
        // Borrowed from the node, so the view must not be used after the texture is gone.
        view.EditorTexture = &texture;
    }
    return view;
}

TreePopupItems PopupItemsFor(const Project& project, const ProjectNode* node) {
    TreePopupItems items;
    if (!node) {
        return items;
    }
    switch (node->Level()) {
    case NodeLevel::Project:
        items.NewGroup = true;
        // The item stays visible when no skin can be added, only disabled.
        items.NewGroupEnabled = CanAddSkin(project);
        break;
    case NodeLevel::Skin:
        items.EditGroup = items.DeleteGroup = true;
        break;
    case NodeLevel::Section:
        items.AddTexture = true;
        break;
    case NodeLevel::Texture:
        items.EditTextureDescription = items.DeleteTexture = true;
        items.Locate = node->Texture().Missing;
        items.OpenInImageEditor = !node->Texture().Missing;
        break;
    }
    return items;
}

} // namespace pellisca
