#pragma once
#include "framework/core/Color.h"
#include "framework/core/Types.h"

class Object2D;
class Picture;

// A drawing context: of a Picture (its units are pixels) or of a canvas being painted
// (its units are points).
class Graphics {
 public:
  struct Target;  // framework-internal: what is drawn on
  explicit Graphics(std::unique_ptr<Target> target);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  double Width() const;
  double Height() const;

  // Erases the rectangle to transparent.
  void ClearRectangle(double x, double y, double width, double height);

  // The whole picture at its own size, its top left at (x, y).
  void DrawPicture(const Ref<Picture>& picture, double x, double y);
  // The source rectangle of the picture scaled into the destination rectangle.
  void DrawPicture(const Ref<Picture>& picture, double destX, double destY, double destWidth,
                   double destHeight, double sourceX, double sourceY, double sourceWidth,
                   double sourceHeight);

  // The object at its own position, offset by (x, y); composited over what is there and
  // clipped to the context.
  void DrawObject(Object2D& object, double x = 0, double y = 0);

  Color DrawingColor() const;
  void DrawingColor(Color c);
  Color ForeColor() const { return DrawingColor(); }
  void ForeColor(Color c) { DrawingColor(c); }
  // The outline of the rectangle in the drawing colour, with the default pen.
  void DrawRectangle(double x, double y, double width, double height);

  String FontName() const;
  void FontName(const String& name);
  double FontSize() const;
  void FontSize(double size);  // 0 is the font's default size
  double TextWidth(const String& text);
  double FontAscent();
  double TextAscent() { return FontAscent(); }
  // Text with its baseline at y. wrapWidth 0: one line. condense: a line wider than
  // wrapWidth is shortened (elided) to fit on that one line instead of wrapping.
  void DrawText(const String& text, double x, double y, double wrapWidth = 0, bool condense = false);
  void DrawString(const String& text, double x, double y, double wrapWidth = 0, bool condense = false) {
    DrawText(text, x, y, wrapWidth, condense);
  }

  Target& _Target() { return *target_; }

 private:
  std::unique_ptr<Target> target_;
  Color drawingColor_ = Color::RGB(0, 0, 0);
  String fontName_ = "System";
  double fontSize_ = 0;
};
