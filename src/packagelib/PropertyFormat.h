#pragma once

#include "packagelib/TUTProperty.h"

namespace pellisca {

// Formats a valid property's value bytes (TUTProperty::Describe): the whole
// value for elementIndex -1, else one element of a struct value.
TUTDescribed DescribeProperty(const TUTProperty& property, int elementIndex);

// The number of elements of a struct property's value: from the built-in
// table, else from the struct's script definition; 0 when none is found.
int CountStructElements(const TUTProperty& property);

} // namespace pellisca
