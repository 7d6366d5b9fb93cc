// The stamping render, the mark controls' change handlers, the popup lists and the preview.
#include "workspace/winMain.h"

void winMain::PopulateColorMenu() {}
void winMain::PopulateFontMenu() {}
void winMain::RedrawFinalPict() {}
void winMain::slidSize_ValueChanged(DesktopSlider&) { RedrawFinalPict(); }
void winMain::slidTransparency_ValueChanged(DesktopSlider&) { RedrawFinalPict(); }
void winMain::popmFontSelector_SelectionChanged(DesktopPopupMenu&, DesktopMenuItem&) { RedrawFinalPict(); }
void winMain::popmColorSelector_SelectionChanged(DesktopPopupMenu&, DesktopMenuItem&) { RedrawFinalPict(); }
void winMain::slidRotation_ValueChanged(DesktopSlider&) { RedrawFinalPict(); }
void winMain::textMarkText_TextChanged(DesktopTextArea&) { RedrawFinalPict(); }
void winMain::chbxDoubleSize_ValueChanged(DesktopCheckBox&) { RedrawFinalPict(); }
void winMain::canvDisplay_Paint(DesktopCanvas&, Graphics&, const std::vector<Rect>&) {}
void winMain::canvDisplay_ScaleFactorChanged(DesktopCanvas&) {}
