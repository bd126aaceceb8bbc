#pragma once

// The preview of the main window without its widgets: the scene, the model
// object, the selection lists and every command on them. The desktop program
// mirrors the lists in its controls and draws Scene; the command line renders
// Scene offscreen.

#include "mesh/TObjeto3D.h"
#include "platform/Bitmap.h"
#include "platform/Prompt.h"
#include "preview/HighResolutionImages.h"
#include "preview/SelectionList.h"
#include "preview/SlotImageCache.h"
#include "render/Scene.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellisca {

class Project;
class ProjectNode;
class TModelo;
struct TModelPlacement;

// Gives the player node the scale, angles and position of a model placement.
void PlacePlayer(TSceneNode& player, const TModelPlacement& placement);

// Mouse buttons held during a move on the 3D view.
struct TPreviewButtons {
    bool Left = false;
    bool Right = false;
    bool Middle = false;
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
};

class TPreview {
public:
    explicit TPreview(Prompt& prompt);
    ~TPreview();
    TPreview(const TPreview&) = delete;
    TPreview& operator=(const TPreview&) = delete;

    Prompt& UserPrompt() { return *prompt_; }

    TScene Scene;
    TObjeto3D Objeto;
    bool MeshLoaded = false;          // cleared when a project is created or loaded
    std::string MeshName;             // the model's Mesh, or File3D when Mesh is empty
    std::string PreviewModelLocation; // Location of the model whose mesh is shown
    // Where mesh packages are looked for: the game folder (models of the
    // game) and the home folder (the program folder fallback).
    std::filesystem::path GameDir;
    // File > "Load Animations": without it the mesh keeps its default frame
    // only, which starts faster and holds the model still.
    bool LoadAnimations = true;

    // The controls beside the view.
    TSelectionList skin_selection;
    std::vector<ProjectNode*> SkinNodes; // the node of each skin_selection item
    TSelectionList team_selection;
    TSelectionList face_selection;
    TSelectionList animseq_selection; // "None", then the sequence names
    TSelectionList presets;           // names of the working model's presets
    bool EnableMasking = true;        // "Enable Masking"
    bool HighlightSection = false;    // the tree's section tinted on the model
    // "High resolution": the DXT1 copies drawn instead of the 256-colour
    // textures, offered while the project makes them (set by Draw3D).
    bool HighResolution = false;
    bool HighResolutionOffered = false;
    bool AnimationStopped = false; // paused with btn_animationstopped
    bool PanelEnabled = false;     // the preview panel takes input
    std::string ModelInfo;         // LabelModelInfo
    bool ModelUrlEnabled = false;  // btn_JumpToModelURL
    bool ModelSdkEnabled = false;  // btn_JumpToModelSDK
    // True-colour textures reduced for the actors, kept between Draw3D runs.
    TSlotImageCache SlotImages;
    THighResolutionImages HighResolutionImages;

    // Preview start, after a project was created or loaded. An error is
    // shown in a message box and ends the start; false then.
    bool Start(Project& project);
    // Loads and places the model: its Mesh from a game package, else the
    // mesh file its File3D names (File3DMesh.h); throws "LoadObject: ..."
    // when either cannot be read.
    void LoadObject(const TModelo& model);
    // Builds the eight section meshes from Objeto, with progress.
    void BuildMesh();
    // animseq_selection's handler; index 0 is "None".
    void AnimationChoice(int index);
    void SetAnimationStopped(bool stopped);
    // Every actor shows frame first + offset of the chosen animation (of
    // DefaultFrame with "None"), held still; for still pictures.
    void ShowFrame(int offset);

    // Skin, team and face lists, and the textures on the model.
    void LoadSkins(Project& project);
    void LoadTeams();
    void LoadFaces();
    void SkinSelectionChange(Project& project, int index);
    void TeamSelectionChange(Project& project, int index);
    void FaceSelectionChange(Project& project, int index);
    void EnableMaskingChange(Project& project, bool on);
    void HighResolutionChange(Project& project, bool on);
    // After tree edits: the lists rebuilt keeping their texts, then Draw3D.
    void RebuildLists(Project& project);
    void Draw3D(Project& project);

    // The section (1 to 8) drawn at point (x, y) of a width x height view,
    // 0 where the background is (PickActor).
    int SectionAt(int x, int y, int width, int height) const;
    // What the model shows on a section for the chosen skin, team and face:
    // the texture node Draw3D puts on it, else the chosen skin's section
    // node; nullptr without a chosen skin or such a section.
    const ProjectNode* NodeShownOn(Project& project, int sectionNumber) const;
    // With HighlightSection on, section sectionNumber is tinted on the model
    // and no other; off (or 0), none is.
    void ShowHighlight(int sectionNumber);

    // Camera presets of the working model.
    void ApplyPreset(const TModelo& model, int index);

    // Mouse and keys on the 3D view.
    void MouseDown(int x, int y);
    void MouseMove(int x, int y, const TPreviewButtons& buttons);
    // The wheel's angle delta (120 a notch, above 0 turned forward: closer).
    void MouseWheel(int delta);
    // A typed character; true when consumed (only while allowKeys).
    // increment: 0 small, 1 medium, 2 big.
    bool KeyPress(char key, bool allowKeys, int increment);
    // "Scale=(...)", "Position=(...)", "Rotation=(...)".
    std::array<std::string, 3> CaptionTexts() const;

private:
    Prompt* prompt_;
    int lastX_ = 0;
    int lastY_ = 0;
    // Wire bitmaps read during Draw3D, by model file and section, with the
    // file's time when read.
    struct CachedWire {
        std::int64_t FileTime = 0;
        std::shared_ptr<const Bitmap> Wire;
    };
    std::map<std::string, CachedWire> wires_;
    friend class TPreviewWires;
};

} // namespace pellisca
