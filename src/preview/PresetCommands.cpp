/*
 * Carries out the camera preset commands and the saving of the default position. Each preset is
 * held twice, as a TCameraPreset in the working model and as a text in the selection list, and the
 * two are matched by index, so commands that add, rename or remove change both. The view is copied
 * from the scene into a preset or back again. The save commands write the file first and then take
 * over what was written.
 */
#include "preview/PresetCommands.h"

#include "models/ModelPresetFile.h"
#include "models/ModelPresets.h"
#include "platform/Error.h"

#include <optional>

namespace pellisca {

namespace {

// The selected preset's index, or -1 when none is selected.
int SelectedPreset(const TModelo& working, const TSelectionList& presets) {
    // The index must be valid in both the list and the model's presets, since callers use it on
    // either.
    if (!presets.HasSelection() || presets.Selected >= static_cast<int>(working.Presets.size())) {
        return -1;
    }
    return presets.Selected;
}

void TakeCurrentView(TCameraPreset& preset, const TScene& scene) {
    const Vec3 camera = scene.GLCamera.Position;
    const Vec3 target = scene.DummyCubeTarget.Position;
    preset.CameraX = camera.X;
    preset.CameraY = camera.Y;
    preset.CameraZ = camera.Z;
    preset.TargetX = target.X;
    preset.TargetY = target.Y;
    preset.TargetZ = target.Z;
}

// The name typed; nothing for Cancel or an empty answer.
std::optional<std::string> AskPresetName(Prompt& prompt, const std::string& caption,
                                         const std::string& proposed) {
    auto answer = prompt.InputText(caption, "Preset Name:", proposed);
    if (!answer || answer->empty()) {
        return std::nullopt;
    }
    // Throws for a bad name before the callers have changed anything.
    CheckPresetName(*answer);
    return answer;
}

} // namespace

void ApplyPresetToScene(const TCameraPreset& preset, TScene& scene) {
    scene.GLCamera.Position = {preset.CameraX, preset.CameraY, preset.CameraZ};
    scene.DummyCubeTarget.Position = {preset.TargetX, preset.TargetY, preset.TargetZ};
    // Comes after both positions are set, so that the camera is aimed from its new place at the
    // new target.
    scene.GLCamera.ReAim();
}

bool PresetRemoveEnabled(const TSelectionList& presets) {
    return presets.Count() > 1;
}

void PresetNew(TModelo& working, TSelectionList& presets, const TScene& scene, Prompt& prompt) {
    // The proposal follows the number of presets: with three of them it is "Preset#4".
    auto name =
        AskPresetName(prompt, "New Preset", "Preset#" + std::to_string(working.Presets.size() + 1));
    if (!name) {
        return;
    }
    TCameraPreset preset;
    preset.Name = *name;
    TakeCurrentView(preset, scene);
    // Appended to the model and to the list alike, which keeps the indexes equal; the new one is
    // then the last, at Count() - 1.
    working.Presets.push_back(preset);
    presets.Add(*name);
    presets.Selected = presets.Count() - 1;
}

void PresetRename(TModelo& working, TSelectionList& presets, Prompt& prompt) {
    const int index = SelectedPreset(working, presets);
    if (index < 0) {
        return;
    }
    auto name = AskPresetName(prompt, "Preset Rename", working.Presets[index].Name);
    if (!name) {
        return;
    }
    working.Presets[index].Name = *name;
    presets.Items[index] = *name;
}

void PresetRemove(TModelo& working, TSelectionList& presets, TScene& scene) {
    const int index = SelectedPreset(working, presets);
    // The count is tested here too, so the last listed preset stays even if the command is called
    // while it is not offered.
    if (index < 0 || !PresetRemoveEnabled(presets)) {
        return;
    }
    working.Presets.erase(working.Presets.begin() + index);
    presets.Items.erase(presets.Items.begin() + index);
    // The old index may now be past the end or name another preset, so the first is chosen and the
    // scene moved to it.
    presets.Selected = 0;
    if (!working.Presets.empty()) {
        ApplyPresetToScene(working.Presets.front(), scene);
    }
}

void PresetSet(TModelo& working, const TSelectionList& presets, const TScene& scene) {
    const int index = SelectedPreset(working, presets);
    if (index >= 0) {
        TakeCurrentView(working.Presets[index], scene);
    }
}

void PresetSaveInModelFile(TModelo& working, TModelo* catalogEntry) {
    IniSection written = WritePresetsToModelFile(working.Location, working.Presets);
    TModelo readBack;
    // Read from the section that was written, so the models hold the values as the file has them,
    // with any rounding of the text.
    ReadPresets(written, readBack);
    if (catalogEntry != nullptr) {
        // The catalog entry has to copy the presets before they are moved into the working model;
        // afterwards readBack no longer holds them.
        catalogEntry->Presets = readBack.Presets;
    }
    working.Presets = std::move(readBack.Presets);
}

void SavePosition(const std::string& previewModelLocation, const TScene& scene, TModelo& working,
                  TModelo* catalogEntry) {
    const TSceneNode& player = scene.Player;
    // The values are given by position: scale, place, then Pitch, Roll and Turn. They are all
    // numbers, so a swapped pair would still compile.
    TModelPlacement placement{player.Scale.X,    player.Scale.Y,    player.Scale.Z,
                              player.Position.X, player.Position.Y, player.Position.Z,
                              player.Pitch,      player.Roll,       player.Turn};
    TModelPlacement written = WritePositionToModelFile(previewModelLocation, placement);
    if (catalogEntry != nullptr) {
        SetPlacement(*catalogEntry, written);
    }
    SetPlacement(working, written);
}

} // namespace pellisca
