#pragma once

#include "platform/Prompt.h"
#include "project/Project.h"
#include "project/ProjectTree.h"

#include <string>
#include <vector>

namespace pellisca {

// The lines of the completeness check, each "<skin caption>.<section
// caption> needs ...\r\n" (or "<skin>.<section>.<texture> : the image file
// <path> is missing\r\n"), in tree order; "There isn't any skins in the
// project.\r\n" when there is no skin. Empty when the project is complete.
std::vector<std::string> IncompleteProjectLines(const ProjectNode& root);

// What is said of a texture marked Missing: "the image file <path> is
// missing".
std::string MissingFileText(const TObjetoTextura& texture);
// "<skin>.<section>.<texture> : " MissingFileText for every texture marked
// Missing, in tree order (no line ends).
std::vector<std::string> MissingTextureLines(const ProjectNode& root);

// True for a true-colour image in a masked section without a pixel of the
// key colour: nothing of it is see-through in the game.
bool LacksKeyColour(const ProjectNode& texture, Rgb key);
// What is said of such an image: "the masked section's image has no pixel of
// the key colour (255, 0, 255): nothing of it will be see-through."
std::string NoKeyColourText(Rgb key);

// The tree's lines, then "<skin>.<section>.<texture>: " NoKeyColourText for
// each texture that LacksKeyColour, then where the project's names break how the game lists
// its skins (SkinNameRuleLines); when there are none, the game check's errors
// of what the compile would write (GameCheckErrorLines).
std::vector<std::string> IncompleteProjectLines(const Project& project);

// True when compiling may go on: the project is complete, or the user
// answered Yes to the list of what is missing.
bool CheckProjectComplete(const ProjectNode& root, Prompt& prompt);
// The same with the project's lines.
bool CheckProjectComplete(const Project& project, Prompt& prompt);

} // namespace pellisca
