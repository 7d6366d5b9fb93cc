// The stamping render, the mark controls' change handlers, the popup lists and the preview.
#include "workspace/DesktopPopupMenuLib.h"
#include "workspace/GfxLib.h"
#include "workspace/MathLib.h"
#include "workspace/winMain.h"

namespace {

// The caption is held as a function and fetched when the row is added, while the colour is a fixed
// value.
struct ColorRow {
  String (*text)(const String& language);
  Color colour;
};

void AddColorRows(DesktopPopupMenu& popup, std::initializer_list<ColorRow> rows) {
  for (const ColorRow& row : rows) DesktopPopupMenuLib::AddRowAndTag(popup, row.text(""), Variant(row.colour));
}

}  // namespace

// Each row carries its colour as a tag, and the render reads that tag instead of the caption, so
// captions can be translated freely. Clearing first keeps a repeated call from doubling the rows.
void winMain::PopulateColorMenu() {
  DesktopPopupMenu& popup = *popmColorSelector();
  popup.RemoveAllRows();
  AddColorRows(popup, {{kLocz_ColorBlack, Color::RGB(0x00, 0x00, 0x00)},
                       {kLocz_ColorWhite, Color::RGB(0xFF, 0xFF, 0xFF)},
                       {kLocz_ColorGray, Color::RGB(0x80, 0x80, 0x80)},
                       {kLocz_ColorLightGray, Color::RGB(0xAA, 0xAA, 0xAA)},
                       {kLocz_ColorDarkGray, Color::RGB(0x55, 0x55, 0x55)}});
  popup.AddSeparator();
  AddColorRows(popup, {{kLocz_ColorRed, Color::RGB(0xFF, 0x00, 0x00)},
                       {kLocz_ColorGreen, Color::RGB(0x00, 0xFF, 0x00)},
                       {kLocz_ColorBlue, Color::RGB(0x00, 0x00, 0xFF)},
                       {kLocz_ColorCyan, Color::RGB(0x00, 0xFF, 0xFF)},
                       {kLocz_ColorMagenta, Color::RGB(0xFF, 0x00, 0xFF)},
                       {kLocz_ColorYellow, Color::RGB(0xFF, 0xFF, 0x00)}});
  popup.AddSeparator();
  AddColorRows(popup, {{kLocz_ColorBrown, Color::RGB(0x99, 0x66, 0x33)},
                       {kLocz_ColorOrange, Color::RGB(0xFF, 0x80, 0x00)},
                       {kLocz_ColorPurple, Color::RGB(0x80, 0x00, 0x80)},
                       {kLocz_ColorTeal, Color::RGB(0x00, 0x80, 0x80)}});
  // Row 0 is black; it can be selected only once the rows are there.
  popup.SelectedRowIndex(0);
}

// Unlike the colours, these rows have no tag: the row text itself goes to the mark as its font
// name, so it must not be translated.
void winMain::PopulateFontMenu() {
  DesktopPopupMenu& popup = *popmFontSelector();
  popup.RemoveAllRows();
  popup.AddRow("System");
  popup.AddRow("Small System");
  popup.AddSeparator();
  // The count is asked again before every row.
  for (Integer i = 0; i <= System::FontCount() - 1; ++i) popup.AddRow(System::FontAt(i));
  popup.SelectedRowIndex(0);
}

// Renders from the untouched source each time, so marks never pile up. Only the source is tested
// for Nil; the buffer must therefore be set together with it, as the input methods do.
void winMain::RedrawFinalPict() {
  if (!pPictOriginal) return;  // no picture yet: nothing to draw, nothing to repaint

  const Ref<Graphics> g = pPictStamped->Graphics();
  const double w = g->Width(), h = g->Height();
  // Without this, the old mark could show through transparent parts of the source.
  g->ClearRectangle(0, 0, w, h);
  g->DrawPicture(pPictOriginal, 0, 0, w, h, 0, 0, double(pPictOriginal->Width()), double(pPictOriginal->Height()));

  // With an empty text the buffer ends up as a plain copy of the source, which can still be copied
  // and exported.
  if (!textMarkText()->Text().empty()) {
    Ref<TextShape> mark = std::make_shared<TextShape>();  // one shape per render
    mark->FontName = popmFontSelector()->SelectedRowText();
    // A slider at 40 gives size 40, or 80 with the box ticked.
    mark->FontSize = double(slidSize()->Value() * (chbxDoubleSize()->Value() ? 2 : 1));
    mark->Text = textMarkText()->Text();
    mark->HorizontalAlignment = TextShape::Center;
    mark->VerticalAlignment = TextShape::Center;
    mark->FillColor = DesktopPopupMenuLib::SelectedRowTag(*popmColorSelector()).ColorValue();
    mark->FillOpacity = double(slidTransparency()->Value());
    // Together with the centred alignments this puts the mark's middle on the picture's: 400, 300
    // for 800 by 600.
    mark->X = w / 2;
    mark->Y = h / 2;
    // The sign is flipped: a slider at 90 becomes -90 degrees, about -1.571 radians.
    mark->Rotation = MathLib::DegToRad(double(-slidRotation()->Value()));
    g->DrawObject(*mark, 0, 0);
  }

  canvDisplay()->Refresh(false);
}

// The handlers ignore their arguments, since the render reads every control afresh. Before the
// first picture they have no effect.
void winMain::slidSize_ValueChanged(DesktopSlider&) { RedrawFinalPict(); }
void winMain::slidTransparency_ValueChanged(DesktopSlider&) { RedrawFinalPict(); }
void winMain::popmFontSelector_SelectionChanged(DesktopPopupMenu&, DesktopMenuItem&) { RedrawFinalPict(); }
void winMain::popmColorSelector_SelectionChanged(DesktopPopupMenu&, DesktopMenuItem&) { RedrawFinalPict(); }
void winMain::slidRotation_ValueChanged(DesktopSlider&) { RedrawFinalPict(); }
void winMain::textMarkText_TextChanged(DesktopTextArea&) { RedrawFinalPict(); }
void winMain::chbxDoubleSize_ValueChanged(DesktopCheckBox&) { RedrawFinalPict(); }

// Shows the finished buffer without rendering, so a repaint never alters what gets exported.
void winMain::canvDisplay_Paint(DesktopCanvas&, Graphics& g, const std::vector<Rect>&) {
  if (pPictStamped) GfxLib::DrawPictureInto(g, pPictStamped, true, false);
  // The frame, also before any picture, over the picture's edge where they meet.
  g.DrawingColor(Color::DarkBevelColor());
  g.DrawRectangle(0, 0, g.Width(), g.Height());
}

// The buffer takes its size from the source, not the screen, so a new scale needs no new render.
void winMain::canvDisplay_ScaleFactorChanged(DesktopCanvas&) {}
