/*
 * Starts the preview of a project and loads its model into the scene. Start runs LoadObject when
 * no mesh is loaded yet, then fills the skin list, draws the textures, applies the first camera
 * preset and picks an animation. LoadObject resets the scene, converts the mesh into Objeto and
 * has the section meshes built from it. Errors thrown on the way end up in Start, which shows them
 * and returns false.
 */
#include "preview/TPreview.h"

#include "mesh/File3DMesh.h"
#include "mesh/PackageMeshConversion.h"
#include "models/ModelPresetFile.h"
#include "models/TModelo.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/WaitScope.h"
#include "preview/SectionRouting.h"
#include "project/Project.h"

#include <exception>
#include <filesystem>

namespace pellisca {

namespace {

// Gives the first item that SameText accepts, or -1 when there is none.
int IndexOfText(const TSelectionList& list, const std::string& text) {
    for (int i = 0; i < list.Count(); ++i) {
        if (SameText(list.Items[static_cast<std::size_t>(i)], text)) {
            return i;
        }
    }
    return -1;
}

} // namespace

void PlacePlayer(TSceneNode& player, const TModelPlacement& placement) {
    player.Scale = {placement.ScaleX, placement.ScaleY, placement.ScaleZ};
    player.Position = {placement.OffsetX, placement.OffsetY, placement.OffsetZ};
    player.Pitch = placement.Pitch;
    player.Roll = placement.Roll;
    player.Turn = placement.Turn;
}

TPreview::TPreview(Prompt& prompt) : prompt_(&prompt) {}

TPreview::~TPreview() = default;

bool TPreview::Start(Project& project) {
    const TModelo& model = project.Model();
    // Stays off until the last step below, so a failed start leaves the panel disabled.
    PanelEnabled = false;
    ModelInfo = model.Name;
    if (!model.Author.empty()) {
        ModelInfo += " (by " + model.Author + ")";
    }
    ModelUrlEnabled = !model.URL.empty();
    ModelSdkEnabled = !model.SDK.empty();
    WaitScope wait(*prompt_, "Initializing preview...", true);
    try {
        Scene.GLCamera.Position = {0.0f, 0.0f, 2000.0f};
        Scene.DummyCubeTarget.Position = {0.0f, 0.0f, 0.0f};
        // The flag is set only after LoadObject returns, so a load that throws is tried again at
        // the next start.
        if (!MeshLoaded) {
            prompt_->SetProgress(0);
            LoadObject(model);
            MeshLoaded = true;
        }
        LoadSkins(project);
        Draw3D(project);
        // Without presets the list has no selection, and ApplyPreset(0) returns without moving the
        // camera.
        presets.Selected = presets.Count() > 0 ? 0 : -1;
        ApplyPreset(model, 0);
        // Undoes the hiding done in LoadObject, now that textures and camera are set.
        Scene.Player.Visible = true;
        for (int k = 1; k <= TScene::ActorCount; ++k) {
            Scene.Actor(k).Visible = true;
        }
        // A model without this sequence falls back to index 0, "None".
        const int breath = IndexOfText(animseq_selection, "Breath1");
        AnimationChoice(breath >= 0 ? breath : 0);
        PanelEnabled = true;
        return true;
    } catch (const std::exception& e) {
        prompt_->Message("ERROR", e.what(), MessageKind::Error);
        return false;
    }
}

void TPreview::LoadObject(const TModelo& model) {
    try {
        // Mesh takes precedence over File3D when a model names both, here and in the conversion
        // below.
        MeshName = model.Mesh.empty() ? model.File3D : model.Mesh;
        PreviewModelLocation = model.Location;
        Scene.Player.ResetTransform();
        Scene.Player.Visible = false;
        // The previous model's meshes go as well, so a model without a mesh
        // shows nothing rather than the last one.
        Objeto.Clear();
        for (int k = 1; k <= TScene::ActorCount; ++k) {
            TActor& actor = Scene.Actor(k);
            actor.ResetTransform();
            actor.Material.TextureEnabled = false;
            actor.Visible = false;
            actor.ClearMeshes();
            actor.Animations.clear();
            actor.Mode = AnimationMode::None;
            actor.StartFrame = actor.EndFrame = actor.CurrentFrame = 0;
            actor.FrameProgress = 0.0f;
        }
        // The clock stops and the sequence list shrinks to "None", since the old sequences belong
        // to frames that were just cleared.
        Scene.Clock.Enabled = false;
        animseq_selection.Clear();
        animseq_selection.Add("None");
        animseq_selection.Selected = 0;
        presets.Clear();
        for (const TCameraPreset& preset : model.Presets) {
            presets.Add(preset.Name);
        }
        // A model that names neither source is no error: it loads with empty meshes.
        if (!model.Mesh.empty() || !model.File3D.empty()) {
            if (!model.Mesh.empty() && !ConvertPackageMesh(Objeto, model, GameDir, *prompt_)) {
                throw PelliscaError("Mesh " + model.Mesh +
                                    " is invalid or does not exist, cannot preview it.");
            }
            if (model.Mesh.empty() && !ConvertFile3DMesh(Objeto, model, *prompt_)) {
                throw PelliscaError("Mesh file " + model.File3D +
                                    " is invalid or does not exist, cannot preview it.");
            }
            // Trimming frames and routing materials both change Objeto, so they must come before
            // BuildMesh, which builds the section meshes from it.
            if (!LoadAnimations) {
                KeepDefaultFrameOnly(Objeto);
            }
            RouteMaterialsToSections(Objeto, model);
            BuildMesh();
        }
        PlacePlayer(Scene.Player, PlacementOf(model));
        Scene.GLCamera.ResetView();
    } catch (...) {
        // The earlier reset is not rolled back: after a failure the previous model is gone from
        // the scene.
        RethrowWithContext("LoadObject");
    }
}

void TPreview::ApplyPreset(const TModelo& model, int index) {
    // Also covers -1, the index of a list without a selection.
    if (index < 0 || index >= static_cast<int>(model.Presets.size())) {
        return;
    }
    const TCameraPreset& preset = model.Presets[static_cast<std::size_t>(index)];
    Scene.GLCamera.Position = {preset.CameraX, preset.CameraY, preset.CameraZ};
    Scene.DummyCubeTarget.Position = {preset.TargetX, preset.TargetY, preset.TargetZ};
}

} // namespace pellisca
