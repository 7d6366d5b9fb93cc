#pragma once
// The About window: icon, product name, version (build and process in its tooltip), the
// About text, the support and web links, and a footer with the copyright line and the
// framework's release. A new one is made for every use and lives for one modal run.
#include "framework/Framework.h"

class winAbout : public DesktopWindow {
 public:
  winAbout() = default;

  // Construction steps.
  void _Layout() override;
  void CreateControls() override;
  void _CreateControls0();

  // Control accessors: the control of that name, looked up each call.
  DesktopLabel* lablAbout() const;
  DesktopLabel* lablAppName() const;
  DesktopLabel* lablURLKelvadi() const;
  DesktopLabel* lablSupportEmail() const;
  DesktopLabel* lablVersioning() const;
  DesktopCanvas* canvAppIcon() const;
  DesktopCanvas* canvFooter() const;

  // Control events.
  void canvAppIcon_Paint(DesktopCanvas& obj, Graphics& g, const std::vector<Rect>& areas);
  void canvFooter_Paint(DesktopCanvas& obj, Graphics& g, const std::vector<Rect>& areas);
  bool lablURLKelvadi_MouseDown(DesktopLabel& obj, Integer x, Integer y);
  void lablURLKelvadi_Opening(DesktopLabel& obj);
  bool lablSupportEmail_MouseDown(DesktopLabel& obj, Integer x, Integer y);
  void lablSupportEmail_Opening(DesktopLabel& obj);
  void lablVersioning_Opening(DesktopLabel& obj);

  // Window events.
  void Event_MenuBarSelected() override;
  bool Event_MouseDown(Integer x, Integer y) override;

  // Localizable texts of the window.
  static String kLocz_WindowTitle(const String& language = "");
  static String kLocz_SupportEmail(const String& language = "");
  static String kLocz_AboutText(const String& language = "");

  // The footer's two texts as made by the first footer paint of the process ("" until
  // then). They are shared by every About window of the run.
  static String _FooterCopyrightText();
  static String _FooterFrameworkText();

 private:
  void AddAppIcon();
  void AddFooter();
  void AddAboutText();
  void AddAppName();
  void AddWebLink();
  void AddSupportLink();
  void AddVersioning();
};
