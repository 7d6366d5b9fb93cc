/*
 * Finds translated texts in the embedded catalogues, lists font families and hands URLs to the
 * desktop. Texts in the current language come from the translators that LoadAppTranslations
 * installs in the Qt application, which must exist by then; other languages use catalogues loaded
 * on demand and kept for the life of the process. Both ways load through LoadCatalogues. Font and
 * URL calls look for a test replacement first and otherwise ask Qt.
 */
#include "framework/ui/System.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTranslator>
#include <QUrl>
#include <map>
#include <memory>

#include "framework/core/QtConvert.h"
#include "framework/ui/SystemAccess.h"

namespace {
const QString kTranslationsDir = QStringLiteral(":/translations");

// No value means the system's list; an empty vector is a real replacement and stands for a system
// without fonts.
std::optional<std::vector<String>>& FamiliesForTesting() {
  static std::optional<std::vector<String>> families;
  return families;
}

std::function<void(const String&)>& UrlOpener() {
  static std::function<void(const String&)> opener;
  return opener;
}

// The base names of the embedded catalogues ("orvanel" for orvanel_fr.qm).
QStringList CatalogueBases() {
  // A set, because each language repeats the base: orvanel_fr.qm and orvanel_de.qm give one
  // "orvanel". Names without an underscore, or starting with one, are skipped.
  QSet<QString> bases;
  for (const QString& file : QDir(kTranslationsDir).entryList({QStringLiteral("*.qm")}, QDir::Files)) {
    int cut = int(file.indexOf(u'_'));
    if (cut > 0) bases.insert(file.left(cut));
  }
  return QStringList(bases.begin(), bases.end());
}

std::vector<std::unique_ptr<QTranslator>> LoadCatalogues(const QLocale& locale) {
  std::vector<std::unique_ptr<QTranslator>> loaded;
  for (const QString& base : CatalogueBases()) {
    auto translator = std::make_unique<QTranslator>();
    // Qt tries the locale's names from specific to general, such as orvanel_fr_CA and then
    // orvanel_fr. A base with no matching file adds nothing.
    if (translator->load(locale, base, QStringLiteral("_"), kTranslationsDir)) loaded.push_back(std::move(translator));
  }
  return loaded;
}

// Catalogues of languages other than the current one, loaded when first asked for.
std::vector<std::unique_ptr<QTranslator>>& CataloguesFor(const String& language) {
  // An empty result is stored as well, so a language without catalogues is searched for once.
  static std::map<String, std::vector<std::unique_ptr<QTranslator>>> byLanguage;
  auto it = byLanguage.find(language);
  if (it == byLanguage.end()) it = byLanguage.emplace(language, LoadCatalogues(QLocale(fw::ToQ(language)))).first;
  return it->second;
}

// Compares languages without territories: "fr_CA" counts as current under a fr_FR locale and is
// then served by the installed translators.
bool IsCurrentLanguage(const String& language) {
  if (language.empty()) return true;
  QLocale asked(fw::ToQ(language));
  return asked.language() == QLocale().language();
}
}  // namespace

String System::_GetLocalizedString(const String& key, const String& englishDefault, const String& language) {
  // The key is cut at its first point: "Owner.kConstant" gives the context "Owner" and the
  // disambiguation "kConstant". The English default is the source text of the lookup, so changing
  // its wording in code makes existing translations miss.
  size_t point = key.find('.');
  String context = point == String::npos ? String() : key.substr(0, point);
  String constant = point == String::npos ? key : key.substr(point + 1);
  if (IsCurrentLanguage(language)) {
    // Qt returns the source text when it finds no translation, so the English default needs no
    // separate fallback here.
    return fw::FromQ(QCoreApplication::translate(context.c_str(), englishDefault.c_str(), constant.c_str()));
  }
  for (auto& translator : CataloguesFor(language)) {
    QString text = translator->translate(context.c_str(), englishDefault.c_str(), constant.c_str());
    // A null string means that this catalogue lacks the text; the first catalogue that has it
    // wins.
    if (!text.isNull()) return fw::FromQ(text);
  }
  return englishDefault;
}

Integer System::FontCount() {
  if (FamiliesForTesting()) return Integer(FamiliesForTesting()->size());
  return Integer(QFontDatabase::families().size());
}

// Asked anew at each call: the font list is the system's of that moment.
String System::FontAt(Integer index) {
  // Valid indexes run from 0 to the count minus 1; others give an empty string, since the system
  // list may have shrunk after the caller asked for the count.
  if (const auto& testing = FamiliesForTesting()) {
    return index >= 0 && index < Integer(testing->size()) ? (*testing)[size_t(index)] : String();
  }
  QStringList families = QFontDatabase::families();
  if (index < 0 || index >= families.size()) return {};
  return fw::FromQ(families.at(index));
}

void System::GotoURL(const String& url) {
  if (UrlOpener()) {
    UrlOpener()(url);
    return;
  }
  QDesktopServices::openUrl(QUrl(fw::ToQ(url)));
}

namespace fw {
void SetFontFamiliesForTesting(std::optional<std::vector<String>> families) {
  FamiliesForTesting() = std::move(families);
}

void SetUrlOpenerForTesting(std::function<void(const String& url)> opener) { UrlOpener() = std::move(opener); }

void LoadAppTranslations() {
  // Qt keeps bare pointers to installed translators, so this list must own them for as long as
  // they are in use.
  static std::vector<std::unique_ptr<QTranslator>> installed;
  for (auto& translator : installed) QCoreApplication::removeTranslator(translator.get());
  installed = LoadCatalogues(QLocale());
  for (auto& translator : installed) QCoreApplication::installTranslator(translator.get());
}
}  // namespace fw
