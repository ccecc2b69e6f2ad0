#pragma once
// How a text is set: one of the three standard fonts, its size in points and its colour.

#include "pdf/Color.h"

namespace corvane::pdf {

// The standard PDF fonts, never embedded.
enum class FontStyle { Regular, Bold, Oblique };

// Where the lines of a text sit in its box. A left-aligned text is as wide as its longest line;
// a centred or right-aligned one takes the whole width it is given.
enum class TextAlign { Left, Center, Right };

struct TextStyle {
  FontStyle font = FontStyle::Regular;
  double size = 12;
  Color color = kBlack;
};

}  // namespace corvane::pdf
