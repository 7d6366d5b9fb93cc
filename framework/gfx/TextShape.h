#pragma once
#include "framework/core/Color.h"
#include "framework/core/Types.h"

// A vector object that a Graphics can draw at its own position.
class Object2D {
 public:
  virtual ~Object2D() = default;

  Color FillColor = Color::RGB(0, 0, 0);
  double FillOpacity = 100;  // percent: 0 invisible, 100 solid
  Color BorderColor = Color::RGB(0, 0, 0);
  double BorderOpacity = 100;
  double BorderWidth = 0;  // no border
  double X = 0, Y = 0;     // position in the context's units
  double Rotation = 0;     // radians, positive turns clockwise on screen
  double Scale = 1;
};

// A text drawn as a vector shape: its lines laid out as one block, aligned on (X, Y).
class TextShape : public Object2D {
 public:
  // Alignment codes on either axis: 2 centres the text block on X (or Y).
  enum Alignment : Integer { Default = 0, Left = 1, Center = 2, Right = 3, Top = 1, Bottom = 3 };

  String Text;
  String FontName = "System";
  double FontSize = 0;  // in the context's units (pixels of a picture); 0 is the default size
  Integer HorizontalAlignment = Default;
  Integer VerticalAlignment = Default;
  bool Bold = false, Italic = false, Underline = false;
};
