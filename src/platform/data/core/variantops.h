#pragma once
// The classic operations on values that the control's own steps use (a
// property's text cut for the tree, the property dialog's comparison); not
// part of what hosts see of a Variant.

#include "variant.h"

#include <optional>

namespace orv {

// The classic comparison `value <> text`: a string comparison of the value's
// text; no answer (an empty optional) when the value is Null.
std::optional<bool> differsFromText(const Variant &value, const QString &text);

// The leftmost n characters of a String (the classic Left$), counted in UTF-16
// units, one fewer where the n-th would be the first half of a character
// outside the basic plane (an emoji): never half a character. Other values
// pass unchanged.
Variant leftChars(const Variant &v, int n);

} // namespace orv
