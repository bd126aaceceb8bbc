/*
 * Foretells a compile's package from the project tree alone, without reading any image. One walk
 * over skins, sections and textures fills a GameCheckPlan with the package name, the model's
 * rules, the texture names and the .int text; CheckPlannedSkinPackage then judges that plan, and
 * its errors can be turned into lines of text.
 */
#include "project/ProjectGameCheck.h"

#include "project/CompileIntFile.h"
#include "project/CompilePackage.h"
#include "project/SkinNameRules.h"
#include "project/TextureNaming.h"

#include <exception>

namespace pellisca {

GameCheckPlan PlanProjectPackage(const Project& project) {
    GameCheckPlan plan;
    plan.PackageName = CompilePackageName(project.File());
    plan.Rules = ClassRulesOfModel(project.Model());
    TIntFileBuilder intFile(plan.PackageName, project.Options.ReducedINT, project.Model().AMS);
    for (const auto& skin : project.Root().Children()) {
        if (skin->Level() != NodeLevel::Skin) {
            // Only skin nodes directly under the root open a block in the .int text.
            continue;
        }
        intFile.BeginSkin(skin->SkinDescription());
        for (const auto& section : skin->Children()) {
            for (const auto& node : section->Children()) {
                if (node->Level() != NodeLevel::Texture) {
                    continue;
                }
                const TObjetoTextura& texture = node->Texture();
                std::string name;
                try {
                    name = GetTextureName(project.Model(), skin->SkinCode(),
                                          std::to_string(section->SectionNumber()),
                                          texture.Identifier);
                } catch (const std::exception&) {
                    // Skipped before either list is touched, so a texture that gets no name is
                    // missing from both the .int text and TextureNames.
                    continue;
                }
                intFile.AddTexture(name, texture.Identifier, texture.Description,
                                   section->Part().Has(SectionFlag::NoINT));
                // The move empties name, so it has to follow AddTexture, which still needs it.
                plan.TextureNames.push_back(std::move(name));
            }
        }
    }
    plan.IntText = intFile.Text();
    return plan;
}

GameCheckResult GameCheckOfProject(const Project& project, const std::filesystem::path& gameDir) {
    GameCheckPlan plan = PlanProjectPackage(project);
    plan.GameDir = gameDir;
    return CheckPlannedSkinPackage(plan);
}

std::vector<std::string> GameCheckErrorLines(const Project& project) {
    std::vector<std::string> lines;
    // Asked first, so no plan is built for a model whose skins the game does not list.
    if (!GameListsSkinsOf(project.Model())) {
        return lines;
    }
    for (const GameCheckMessage& message : GameCheckOfProject(project).Messages) {
        if (message.Level == GameCheckLevel::Error) {
            lines.push_back("The game: " + message.Text + "\r\n");
        }
    }
    return lines;
}

} // namespace pellisca
