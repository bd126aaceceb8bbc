/*
 * Checks a project's file name against the model's prefix. Creating refuses a bad name, while Save
 * As asks a question based on the same check, so the two cannot disagree.
 */
#include "project/ProjectFileName.h"

#include "platform/Strings.h"

namespace pellisca {

std::optional<std::string> CheckProjectFileName(const std::filesystem::path& file,
                                                const std::string& prefix) {
    const std::string name = ToLower(file.stem().string());
    const std::string wanted = ToLower(prefix + "Skins");
    // The bare prefix is tested first because the comparison below would accept it. With the
    // prefix "Abc", "abcskins" is refused here and "AbcSkinsRed" passes both tests.
    if (name == wanted) {
        return "Filename needs something more after the prefix. Will not create.";
    }
    // A name shorter than the wanted beginning also compares as unequal, so it is refused too.
    if (name.compare(0, wanted.size(), wanted) != 0) {
        return "Filename prefix is incorrect: the name must begin with \"" + prefix +
               "Skins\". Will not create.";
    }
    return std::nullopt;
}

std::optional<std::string> SaveAsNameWarning(const std::filesystem::path& file,
                                             const std::string& prefix) {
    if (!CheckProjectFileName(file, prefix)) {
        return std::nullopt;
    }
    const std::string wanted = prefix + "Skins";
    return "The name \"" + file.stem().string() + "\" does not begin with \"" + wanted +
           "\" followed by more.\nThe skin package takes the project's name, and the game "
           "lists a skin package for this model only when its name begins with \"" +
           prefix + "\"; \"" + wanted +
           "\" alone is the game's own package.\n\nSave under this name anyway?";
}

} // namespace pellisca
