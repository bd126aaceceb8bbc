#pragma once

// Small projects for the compile tests: project files written with the
// project builder, loaded with the test catalog, palettes generated.

#include "ProjectFixture.h"
#include "packagelib/CompactIndex.h"
#include "packagelib/TUTPackage.h"
#include "project/GeneratePalettes.h"

#include <memory>
#include <string>
#include <vector>

namespace pellisca::test {

class CompileFixture : public ProjectFixture {
public:
    // The test model of the catalog, for cases that change its sections.
    TModelo& Model() {
        for (auto& model : catalog) {
            if (model->Prefix == "abc") {
                return *model;
            }
        }
        throw std::logic_error("no test model");
    }
    TModeloPart& Section(int n) {
        return Model().Parts.at(static_cast<std::size_t>(Model().IndexOfSection(n))).Part;
    }

    // A BMP below the home folder; returns its stored name.
    std::string Image(const std::string& name, int size = 16, int seed = 1, int bitsPerPixel = 24) {
        WriteTextureBmp(home / ("tex/" + name), size, size, seed, bitsPerPixel);
        return "tex/" + name;
    }

protected:
    std::filesystem::path ProjectPath(const std::string& name = "abcSkinsPack.plk") {
        return home / name;
    }

    // Loading resets the palette mode of models with masked sections, so
    // the mode is set afterwards, before the palettes are generated.
    std::unique_ptr<Project> Load(const ProjectBuilder& builder, int paletteMode = 0,
                                  const std::string& name = "abcSkinsPack.plk") {
        builder.WriteTo(ProjectPath(name));
        return LoadWritten(paletteMode, name);
    }

    // The project file written before, loaded and its palettes generated on
    // threads threads (every core for 0).
    std::unique_ptr<Project> LoadWritten(int paletteMode = 0,
                                         const std::string& name = "abcSkinsPack.plk",
                                         int threads = 0) {
        auto project = LoadProject(ProjectPath(name), catalog, prompt, nullptr, threads);
        if (!project) {
            throw std::runtime_error("project did not load");
        }
        project->Options.ReducePalettes = paletteMode;
        GeneratePalettes(*project, prompt, nullptr, threads);
        return project;
    }

    // Skin "abcd" (Blue Steel): default and red team of Body, face John and
    // blue team John of Head; skin "wxyz" (Red Rock): default of Legs and a
    // masked paletted default of Belt.
    ProjectBuilder SmallProject() {
        ProjectBuilder builder;
        builder.Group("abcd", "Blue Steel").Group("wxyz", "Red Rock");
        builder.Add("abcd", 1, "", "< Default >", Image("a1.bmp", 16, 1))
            .Add("abcd", 1, "t_0", "<Red Team>", Image("a1r.bmp", 16, 2))
            .Add("abcd", 3, "john", "< Default >John", Image("a3j.bmp", 16, 3))
            .Add("abcd", 3, "t_1john", "<Blue Team>John", Image("a3bj.bmp", 16, 4))
            .Add("wxyz", 2, "", "< Default >", Image("w2.bmp", 8, 5))
            .Add("wxyz", 4, "", "< Default >", Image("w4.bmp", 8, 6, 8));
        return builder;
    }
};

// A package read back with the package reader.
struct ReadBackPackage {
    std::vector<std::uint8_t> Bytes;
    std::unique_ptr<TUTPackage> Package;

    explicit ReadBackPackage(std::vector<std::uint8_t> bytes)
        : Bytes(std::move(bytes)), Package(std::make_unique<TUTPackage>()) {
        Package->LoadFromMemory("read-back.utx", Bytes);
    }

    // "<class> <group>.<name>" of every export, groups as "Package <name>".
    std::vector<std::string> Outline() const {
        std::vector<std::string> lines;
        for (const auto& row : Package->Exports()) {
            std::string line = row.GetClassName() + " ";
            if (row.PackageRef > 0) {
                line += Package->Exports()[static_cast<std::size_t>(row.PackageRef - 1)]
                            .GetObjectName() +
                        ".";
            }
            lines.push_back(line + row.GetObjectName());
        }
        return lines;
    }

    const TUTExportTableObjectData& Export(const std::string& name) const {
        for (const auto& row : Package->Exports()) {
            if (row.GetObjectName() == name) {
                return row;
            }
        }
        throw std::runtime_error("no export " + name);
    }
};

} // namespace pellisca::test
