/*
 * Works out where a picture lands in a drawing context and draws it there, with the sums kept free
 * of any Graphics.
 */
#include "workspace/GfxLib.h"

#include <algorithm>
#include <cmath>

namespace GfxLib {
namespace {
bool Fits(double cw, double ch, Integer pw, Integer ph) { return double(pw) <= cw && double(ph) <= ch; }
}  // namespace

FitRect PictureIntoRect(double cw, double ch, Integer pw, Integer ph, bool keepAspect, bool enlarge) {
  const double w = double(pw), h = double(ph);
  if (!keepAspect) return {0, 0, cw, ch};
  if (Fits(cw, ch, pw, ph) && !enlarge) return {(cw - w) / 2, (ch - h) / 2, w, h};
  // The smaller ratio keeps both sides inside: 800 x 400 in 200 x 200 gives min(0.25, 0.5), so 200
  // x 100 at (0, 50).
  const double scale = std::min(cw / w, ch / h);
  const double drawnW = std::round(w * scale), drawnH = std::round(h * scale);
  return {(cw - drawnW) / 2, (ch - drawnH) / 2, drawnW, drawnH};
}

void DrawPictureInto(Graphics& g, const Ref<Picture>& picture, bool keepAspect, bool enlarge) {
  if (!picture) throw NilObjectException("The picture to draw is Nil.");
  const Integer pw = picture->Width(), ph = picture->Height();
  const double cw = g.Width(), ch = g.Height();
  const FitRect r = PictureIntoRect(cw, ch, pw, ph, keepAspect, enlarge);
  // Must stay the same condition as in PictureIntoRect, since this call passes on only the
  // position.
  if (keepAspect && !enlarge && Fits(cw, ch, pw, ph)) {
    g.DrawPicture(picture, r.Left, r.Top);  // at its own size
    return;
  }
  g.DrawPicture(picture, r.Left, r.Top, r.Width, r.Height, 0, 0, double(pw), double(ph));
}

}  // namespace GfxLib
