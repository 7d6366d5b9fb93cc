// Localizable texts on Qt translations, the embedded French catalogue, the font list and
// the hand-over of URLs to the system.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLocale>

#include "framework/Framework.h"
#include "framework/ui/SystemAccess.h"
#include "shell/MenuLocz.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

namespace {
// Switches the current language (and its embedded catalogue) for the life of the object.
class ScopedLanguage {
 public:
  // LoadAppTranslations takes no language, so the default locale has to be set before the call.
  explicit ScopedLanguage(QLocale::Language language) {
    QLocale::setDefault(QLocale(language));
    fw::LoadAppTranslations();
  }
  // Goes back to US English, not to the language found at construction, so these objects are not
  // meant to be nested.
  ~ScopedLanguage() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fw::LoadAppTranslations();
  }
};
}  // namespace

TEST(LocalizedStrings, AKeyIsLookedUpByOwnerAndConstantWithTheEnglishDefaultAsFallback) {
  testsupport::TableTranslator translator({{"winMain.kLocz_LabelFont", "Schrift"},
                                           {"Owner.kLocz_Other", "Anderes"}});
  // Declared after the translator and so destroyed before it: the table outlives its installation.
  testsupport::ScopedTranslator install(translator);
  EXPECT_EQ(System::_GetLocalizedString("winMain.kLocz_LabelFont", "Font", ""), "Schrift");
  EXPECT_EQ(winMain::kLocz_LabelFont(), "Schrift");
  EXPECT_EQ(System::_GetLocalizedString("Owner.kLocz_Other", "Other"), "Anderes");
  EXPECT_EQ(System::_GetLocalizedString("winMain.kLocz_LabelSize", "Size", ""), "Size");  // no translation
  // The text comes back with its ^1 mark still in place and a no-break space after the closing
  // quote.
  EXPECT_EQ(winMain::kLocz_MessageDialogFilealreadyExists(),
            "The file \"^1\"\u00A0already exists in this folder. Do you want to replace it?");
}

TEST(LocalizedStrings, TheEmbeddedFrenchCatalogueServesTheCurrentLanguageAndAskedLanguages) {
  EXPECT_EQ(MenuLocz::kMenuFile(), "&File");
  EXPECT_EQ(winMain::kLocz_LabelFont("fr"), "Police");  // asked for by name while English is current
  {
    ScopedLanguage french(QLocale::French);
    EXPECT_EQ(MenuLocz::kMenuFile(), "&Fichier");
    EXPECT_EQ(MenuLocz::kFileOpenAPicture(), "Ouvrir une image\u2026");
    EXPECT_EQ(winMain::kLocz_LabelFont(), "Police");
    EXPECT_EQ(winMain::kLocz_ColorTeal(), "Bleu canard");
    EXPECT_EQ(System::_GetLocalizedString("winMain.kLocz_NotInTheCatalogue", "Not in the catalogue"),
              "Not in the catalogue");  // not translated: the English default
    // The shortcut text has to stay the same in French, since it names keys and is not prose.
    EXPECT_EQ(MenuLocz::kFileQuitShortcut(), "Cmd+Q");
  }
  // The block has ended and the language is English again; the text is looked up on each call, so
  // it follows.
  EXPECT_EQ(winMain::kLocz_LabelFont(), "Font");
}

TEST(SystemServices, TheFontListIsTheSystemsOrTheOneATestGives) {
  QStringList families = QFontDatabase::families();
  ASSERT_EQ(System::FontCount(), Integer(families.size()));
  if (!families.isEmpty()) {
    EXPECT_EQ(System::FontAt(0), families.first().toStdString());
  }
  // An index outside the list gives an empty text.
  EXPECT_EQ(System::FontAt(-1), "");
  fw::SetFontFamiliesForTesting(std::vector<String>{"Alpha", "Beta"});
  EXPECT_EQ(System::FontCount(), 2);
  EXPECT_EQ(System::FontAt(1), "Beta");
  // Passing nullopt drops the given list, so later tests see the system's fonts again.
  fw::SetFontFamiliesForTesting(std::nullopt);
  EXPECT_EQ(System::FontCount(), Integer(families.size()));
}

TEST(SystemServices, GotoURLHandsTheUrlOver) {
  std::vector<String> opened;
  // Collects the URL in place of the system's opener, so no mail program starts during the test.
  fw::SetUrlOpenerForTesting([&](const String& url) { opened.push_back(url); });
  System::GotoURL("mailto:support@orvanel.example");
  // The opener refers to the local vector and has to be removed before that goes out of scope.
  fw::SetUrlOpenerForTesting(nullptr);
  EXPECT_EQ(opened, (std::vector<String>{"mailto:support@orvanel.example"}));
}
