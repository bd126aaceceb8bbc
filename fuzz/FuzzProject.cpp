// libFuzzer target: any bytes opened as a project file (.plk) against a small
// built-in model, then written back as text. The home folder holds two
// textures, "red.bmp" (8 bits) and "blue.bmp" (24 bits), for entries to name.
// Errors are expected; crashes, hangs, huge allocations and out-of-bounds
// reads are not.
#include "FuzzScratch.h"
#include "models/ModelCatalog.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "project/ProjectLoad.h"
#include "project/ProjectSave.h"

#include <cstddef>
#include <cstdint>

namespace {

// Runs project loading and saving on fuzzed text against fixed surroundings. Each run makes sure
// the home folder is ready, writes the input to a scratch file, loads that file against a
// one-model catalog and, if a project comes back, formats it as text again. The catalog and the
// home folder are built on first use and shared by every later run in the process, so only the
// project file changes between inputs.
std::unique_ptr<pellisca::TModelo> MakeModel() {
    using namespace pellisca::SectionFlag;
    auto model = std::make_unique<pellisca::TModelo>();
    model->Name = "Fuzz Model";
    model->Prefix = "abc";
    model->GameIsUT = true;
    const std::string plain = "%SKIN%%SECTION%";
    const std::string face = "%SKIN%%SECTION%%FACE%";
    const std::string team = "%SKIN%%SECTION%T_%TEAM%";
    const std::string teamFace = "%SKIN%%SECTION0%T_%TEAM%%FACE%";
    model->AddPart("Body", 1 | Team | TeamNeed, 0, 0, plain, face, team, teamFace);
    model->AddPart("Head", 2 | Face | Team | FaceNeed | DefaultNeed, 0, 0, plain, face, team,
                   teamFace);
    model->AddPart("Belt", 3 | Masked, 0, 0, plain, face, team, teamFace);
    model->HasMasked = true;
    return model;
}

const pellisca::ModelCatalog& Catalog() {
    static const pellisca::ModelCatalog catalog = [] {
        // Filled by push_back because the catalog takes the model as a unique_ptr, which cannot be
        // copied out of an initializer list.
        pellisca::ModelCatalog made;
        made.push_back(MakeModel());
        return made;
    }();
    return catalog;
}

void PrepareHome() {
    // A static initializer runs once per process, so the two bitmaps are written on the first
    // input only and later runs skip the disk work.
    static const bool done = [] {
        const auto& home = pellisca::fuzz::ScratchFolder();
        pellisca::HomeFolder::Set(home);
        pellisca::Bitmap indexed(4, 4, 8);
        indexed.Colors()[1] = pellisca::PaletteEntry{255, 0, 0, 0};
        // Pixel value 1 selects the palette entry set above, so the image really uses a colour of
        // its own.
        indexed.Row(1)[1] = 1;
        pellisca::WriteFileAtomic(home / "red.bmp",
                                  pellisca::EncodeBmp(indexed, pellisca::BmpFormat::Indexed8));
        pellisca::Bitmap rgb(8, 8, 24);
        // Row gives bytes, not pixels: at 3 bytes per pixel, offset 3 is the first byte of the
        // second pixel in row 2.
        rgb.Row(2)[3] = 200;
        pellisca::WriteFileAtomic(home / "blue.bmp",
                                  pellisca::EncodeBmp(rgb, pellisca::BmpFormat::Rgb24));
        return true;
    }();
    static_cast<void>(done);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareHome();
    // Every run reuses this one name, so an input replaces the file of the run before it.
    const auto file = pellisca::fuzz::WriteScratch("abcSkinsFuzz.plk", {data, size});
    pellisca::SilentPrompt prompt;
    try {
        auto project = pellisca::LoadProject(file, Catalog(), prompt);
        // Loading can also end without a project and without an exception, so the pointer is
        // tested before use.
        if (project) {
            static_cast<void>(pellisca::ProjectFileText(*project));
            static_cast<void>(project->WindowCaption());
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
