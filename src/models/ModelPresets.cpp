/*
 * Converts camera presets between their semicolon-separated text line and the struct, and fills a
 * model's preset list from a section. Reading takes the numbered keys in order through
 * ParsePresetLine, and FormatPresetLine produces the same field order for writing.
 */
#include "models/ModelPresets.h"

#include "platform/Strings.h"

namespace pellisca {

TCameraPreset ParsePresetLine(std::string_view line) {
    TCameraPreset preset;
    preset.Name = GetField(line, ';', 0);
    auto number = [&](int index, float def) {
        return ParseFloatDef(Trim(GetField(line, ';', index)), def);
    };
    preset.CameraX = number(1, 0);
    preset.CameraY = number(2, 0);
    preset.CameraZ = number(3, 2000);
    preset.TargetX = number(4, 0);
    preset.TargetY = number(5, 0);
    preset.TargetZ = number(6, 0);
    return preset;
}

std::string FormatPresetLine(const TCameraPreset& preset) {
    std::string line = preset.Name;
    for (float value : {preset.CameraX, preset.CameraY, preset.CameraZ, preset.TargetX,
                        preset.TargetY, preset.TargetZ}) {
        line += ";" + FormatFixed(value, 2);
    }
    return line;
}

void ReadPresets(const IniSection& section, TModelo& model) {
    model.Presets.clear();
    // Keys count up from 1 without gaps: with Preset1 and Preset3 filled but Preset2 empty, only
    // Preset1 is read.
    for (int k = 1;; ++k) {
        auto line = section.Value("Preset" + std::to_string(k));
        if (line.empty()) {
            break;
        }
        model.Presets.push_back(ParsePresetLine(line));
    }
    if (model.Presets.empty()) {
        // Keeps the struct's default camera, the same numbers a line without any would give.
        TCameraPreset front;
        front.Name = "Front";
        model.Presets.push_back(front);
    }
}

} // namespace pellisca
