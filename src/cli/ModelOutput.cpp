/*
 * Lists the model catalog as indented JSON or as readable text blocks. ListCatalog owns the loaded
 * models, keeps the message of a failed load, writes whatever was read through ModelsToJson or
 * PrintModels, and only then reports the error. Both outputs take their floats from
 * FormatFloatShortest, so they show the same numbers. The JSON form writes the same model keys
 * every time, while the text form leaves out some fields when they are empty.
 */
#include "cli/ModelOutput.h"

#include "models/ModelCatalog.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace pellisca::cli {

namespace {

// The float as its shortest text reads, so 0.1f shows as 0.1.
double Number(float value) {
    // Widening 0.1f straight to double gives 0.10000000149011612, and the JSON would show those
    // digits. Going through the text "0.1" gives the double nearest to 0.1, which prints as 0.1
    // again.
    return std::stod(FormatFloatShortest(value));
}

nlohmann::ordered_json PartToJson(const TModeloPartItem& item) {
    nlohmann::ordered_json part;
    part["Name"] = item.Name;
    part["Flags"] = item.Part.Flags;
    part["Width"] = item.Part.Width;
    part["Height"] = item.Part.Height;
    part["FormatNoTeamNoFace"] = item.Part.FormatNoTeamNoFace;
    part["FormatNoTeamFace"] = item.Part.FormatNoTeamFace;
    part["FormatTeamNoFace"] = item.Part.FormatTeamNoFace;
    part["FormatTeamFace"] = item.Part.FormatTeamFace;
    // A part may have no wire. The key is written all the same, as null, so a reader can tell "no
    // wire" from a wire with a size without testing for the key.
    if (item.Part.Wire) {
        part["Wire"] = {{"Width", item.Part.Wire->Width()}, {"Height", item.Part.Wire->Height()}};
    } else {
        part["Wire"] = nullptr;
    }
    return part;
}

nlohmann::ordered_json PresetToJson(const TCameraPreset& preset) {
    nlohmann::ordered_json json;
    json["Name"] = preset.Name;
    // Assigning the float directly would compile too, but would print the widened digits; new
    // float fields need Number as well.
    json["CameraX"] = Number(preset.CameraX);
    json["CameraY"] = Number(preset.CameraY);
    json["CameraZ"] = Number(preset.CameraZ);
    json["TargetX"] = Number(preset.TargetX);
    json["TargetY"] = Number(preset.TargetY);
    json["TargetZ"] = Number(preset.TargetZ);
    return json;
}

// For the text form only; the JSON form keeps real booleans.
std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

// One object per model, keys in the order of TModelo's fields.
nlohmann::ordered_json ModelToJson(const TModelo& model) {
    nlohmann::ordered_json json;
    json["Location"] = model.Location;
    json["GameIsUT"] = model.GameIsUT;
    json["Name"] = model.Name;
    json["Prefix"] = model.Prefix;
    // Set before the loop so that a model without parts gets an empty array; with push_back alone
    // the key would be absent.
    json["Parts"] = nlohmann::ordered_json::array();
    for (const auto& item : model.Parts) {
        json["Parts"].push_back(PartToJson(item));
    }
    json["HasMasked"] = model.HasMasked;
    json["File3D"] = model.File3D;
    json["Mesh"] = model.Mesh;
    json["MirrorX"] = model.MirrorX;
    json["ScaleX"] = Number(model.ScaleX);
    json["ScaleY"] = Number(model.ScaleY);
    json["ScaleZ"] = Number(model.ScaleZ);
    json["OffsetX"] = Number(model.OffsetX);
    json["OffsetY"] = Number(model.OffsetY);
    json["OffsetZ"] = Number(model.OffsetZ);
    json["Pitch"] = Number(model.Pitch);
    json["Roll"] = Number(model.Roll);
    json["Turn"] = Number(model.Turn);
    json["TalkTextureIndex"] = model.TalkTextureIndex;
    // Created up front for the same reason as Parts: no presets reads as [].
    json["Presets"] = nlohmann::ordered_json::array();
    for (const auto& preset : model.Presets) {
        json["Presets"].push_back(PresetToJson(preset));
    }
    json["AMS"] = model.AMS;
    json["RecommendedFirstFace"] = model.RecommendedFirstFace;
    json["JustOneSkin"] = model.JustOneSkin;
    json["FirstFourCheck"] = model.FirstFourCheck;
    json["URL"] = model.URL;
    json["SDK"] = model.SDK;
    json["Author"] = model.Author;
    return json;
}

// The pointers are followed without a check, here and in PrintModels, so the list must hold no
// null entries. An empty list gives [], which is still a complete document.
nlohmann::ordered_json ModelsToJson(const std::vector<std::unique_ptr<TModelo>>& models) {
    auto json = nlohmann::ordered_json::array();
    for (const auto& model : models) {
        json.push_back(ModelToJson(*model));
    }
    return json;
}

} // namespace

void PrintModels(std::ostream& out, const std::vector<std::unique_ptr<TModelo>>& models) {
    for (const auto& model : models) {
        out << model->Prefix << ": " << model->Name;
        if (!model->Author.empty()) {
            out << " (by " << model->Author << ")";
        }
        out << "\n  Location: " << model->Location
            << "\n  Game: " << (model->GameIsUT ? "UnrealTournament" : "other")
            << "\n  Mesh: " << model->Mesh << "\n";
        // Blank optional fields are skipped together with their label, so a block's line count
        // varies from model to model; code that needs fixed fields should read the JSON.
        if (!model->File3D.empty()) {
            out << "  3DFile: " << model->File3D << "\n";
        }
        // The shortest text goes out directly here, as no number type is needed in between: 0.1f
        // prints as 0.1.
        out << "  Scale: " << FormatFloatShortest(model->ScaleX) << ", "
            << FormatFloatShortest(model->ScaleY) << ", " << FormatFloatShortest(model->ScaleZ)
            << "  Offset: " << FormatFloatShortest(model->OffsetX) << ", "
            << FormatFloatShortest(model->OffsetY) << ", " << FormatFloatShortest(model->OffsetZ)
            << "  Rotation: " << FormatFloatShortest(model->Pitch) << ", "
            << FormatFloatShortest(model->Roll) << ", " << FormatFloatShortest(model->Turn)
            << "  MirrorX: " << YesNo(model->MirrorX) << "\n";
        out << "  TalkTextureIndex: " << model->TalkTextureIndex
            << "  HasMasked: " << YesNo(model->HasMasked) << "  AMS: " << YesNo(model->AMS)
            << "  JustOneSkin: " << YesNo(model->JustOneSkin)
            << "  FirstFourCheck: " << YesNo(model->FirstFourCheck) << "\n";
        if (!model->URL.empty()) {
            out << "  URL: " << model->URL << "\n";
        }
        if (!model->SDK.empty()) {
            out << "  SDK: " << model->SDK << "\n";
        }
        for (const auto& item : model->Parts) {
            out << "  Part \"" << item.Name << "\": " << DescribePart(item.Part);
            // Only added when there is a wire, for example ", wire 256x256" after the part's
            // description.
            if (item.Part.Wire) {
                out << ", wire " << item.Part.Wire->Width() << "x" << item.Part.Wire->Height();
            }
            out << "\n";
        }
        for (const auto& preset : model->Presets) {
            out << "  Preset \"" << preset.Name << "\": camera "
                << FormatFloatShortest(preset.CameraX) << ", "
                << FormatFloatShortest(preset.CameraY) << ", "
                << FormatFloatShortest(preset.CameraZ) << "  target "
                << FormatFloatShortest(preset.TargetX) << ", "
                << FormatFloatShortest(preset.TargetY) << ", "
                << FormatFloatShortest(preset.TargetZ) << "\n";
        }
        // Ends every block, the last one included, so the text output finishes with a blank line.
        out << "\n";
    }
}

int ListCatalog(std::ostream& out, std::ostream& err, bool json, bool updateModelFiles) {
    // Declared outside the try, so the models read before an exception are still there to be
    // printed.
    std::vector<std::unique_ptr<TModelo>> models;
    TModelo current;
    std::string error;
    try {
        // The home folder is looked up inside the try as well, so an exception from that lookup is
        // reported like any other load error.
        LoadModelCatalog(models, current, {HomeFolder::Get(), updateModelFiles});
    } catch (const std::exception& e) {
        // The text is copied because the exception is gone once the handler ends, and the message
        // is printed only after the listing.
        error = e.what();
    }
    if (json) {
        // When the load fails before the first model, this still writes [], so the output stays
        // valid JSON and the error shows only in err and the result.
        out << ModelsToJson(models).dump(2) << "\n";
    } else {
        PrintModels(out, models);
    }
    if (!error.empty()) {
        err << "pellisca-cli: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace pellisca::cli
