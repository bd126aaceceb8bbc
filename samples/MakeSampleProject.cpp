// Writes the texture bitmaps of the sample project: two skins for the sample
// model, each with a default, four team and face textures for the body, a
// masked paletted visor (palette entry 0 is the mask colour) and talk
// textures for the portrait, painted to line up with the sample mesh's
// texture islands. File names follow the import rule
// "<code><section><identifier>.bmp".
#include "SampleTextures.h"
#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using pellisca::Bitmap;
using pellisca::sample::BodyTexture;
using pellisca::sample::Colour;
using pellisca::sample::FaceStyle;
using pellisca::sample::PortraitTexture;
using pellisca::sample::SkinStyle;
using pellisca::sample::VisorTexture;

const Colour TeamColours[] = {
    {190, 36, 30}, // red
    {36, 72, 200}, // blue
    {40, 150, 64}, // green
    {222, 176, 40} // gold
};

void Save(const std::filesystem::path& folder, const std::string& name, const Bitmap& bitmap) {
    pellisca::SaveBmpFile(folder / (name + ".bmp"), bitmap,
                          bitmap.BitsPerPixel() == 8 ? pellisca::BmpFormat::Indexed8
                                                     : pellisca::BmpFormat::Rgb24);
}

void WriteSkin(const std::filesystem::path& folder, const SkinStyle& style, const FaceStyle& face,
               int teamWithFace) {
    const std::string& code = style.Code;
    Save(folder, code + "1", BodyTexture(style, style.Base, nullptr));
    for (int team = 0; team < 4; ++team) {
        Save(folder, code + "1t_" + std::to_string(team),
             BodyTexture(style, TeamColours[team], nullptr));
    }
    Save(folder, code + "1" + face.Name, BodyTexture(style, style.Base, &face));
    Save(folder, code + "1t_" + std::to_string(teamWithFace) + face.Name,
         BodyTexture(style, TeamColours[teamWithFace], &face));
    Save(folder, code + "2", VisorTexture(style));
    Save(folder, code + "3", PortraitTexture(style, nullptr));
    Save(folder, code + "3" + face.Name, PortraitTexture(style, &face));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeSampleProject FOLDER\n";
        return 2;
    }
    try {
        std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const SkinStyle ember{"embr", {214, 104, 34},  {60, 36, 30},
                              false,  {255, 214, 120}, {90, 20, 10}};
        const SkinStyle frost{"frst", {150, 200, 222}, {30, 60, 110},
                              true,   {200, 250, 255}, {10, 40, 90}};
        const FaceStyle blaze{"blaze", {226, 180, 146}, {240, 110, 20}, true};
        const FaceStyle rime{"rime", {236, 210, 196}, {70, 120, 200}, false};
        WriteSkin(folder, ember, blaze, 0);
        WriteSkin(folder, frost, rime, 1);
    } catch (const std::exception& e) {
        std::cerr << "MakeSampleProject: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
