#pragma once

#include "project/Project.h"

#include <memory>
#include <string>

namespace pellisca::test {

// A texture node without an image, for tests of the tree alone.
inline ProjectNode& AddBareTexture(ProjectNode& section, const std::string& identifier,
                                   const std::string& description) {
    auto texture = std::make_unique<TObjetoTextura>();
    texture->Identifier = identifier;
    texture->Description = description;
    texture->Filename = "/nowhere/" + identifier + ".bmp";
    return section.AddTexture(std::move(texture));
}

} // namespace pellisca::test
