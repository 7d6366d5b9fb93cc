#include "workspace/GfxLib.h"

namespace GfxLib {
void DrawPictureInto(Graphics&, const Ref<Picture>&, bool, bool) {}
FitRect PictureIntoRect(double, double, Integer, Integer, bool, bool) { return {}; }
}  // namespace GfxLib
