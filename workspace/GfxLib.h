#pragma once
#include "framework/Framework.h"

namespace GfxLib {
// Draws the whole picture into the context: stretched (keepAspect false), or fitted with
// its aspect kept, centred, and scaled up only when `enlarge`.
void DrawPictureInto(Graphics& g, const Ref<Picture>& picture, bool keepAspect, bool enlarge);

// Where DrawPictureInto puts a picture of pw x ph in a context of cw x ch.
struct FitRect {
  double Left, Top, Width, Height;
};
FitRect PictureIntoRect(double cw, double ch, Integer pw, Integer ph, bool keepAspect, bool enlarge);
}  // namespace GfxLib
