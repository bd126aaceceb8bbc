#pragma once

#include "models/TModelo.h"
#include "platform/IniFile.h"

#include <cstddef>

namespace pellisca {

// First layout (FormatVersion 1): Section1..Section8 are values of the model
// section ("Name, FLAG, FLAG, ..."), the naming formats model-wide keys.
void ReadFirstLayoutParts(const IniSection& modelSection, TModelo& model);

// Second layout: every "[Section<n>]" after the model section is one part;
// sections before it, or whose number is not 0-15, are not read.
void ReadSecondLayoutParts(const IniFile& ini, std::size_t modelSectionIndex, TModelo& model);

} // namespace pellisca
