#pragma once
// The application as the start-up builds it, for suites that need the real thing (the
// application object, the shared menu bar, the file types, the main window) without
// entering the event loop; and a translator whose texts a test chooses.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <map>
#include <utility>

namespace testsupport {

// Runs the real start-up steps once per process, on the suite's QApplication and in
// English: RuntimeInit, the initialisers, the exception helper and release registration,
// _EarlyStartup and _LateStartup (which opens the main window). The loop is not entered.
void StartApplicationOnce();

// A translator for tests: keys are "Context.constant" (the owner and the constant's name);
// a key without an entry has no translation. `onLookup`, if set, sees every lookup first
// (and may throw: the lookup then raises).
class TableTranslator : public QTranslator {
 public:
  explicit TableTranslator(std::map<QString, QString> table = {}) : table_(std::move(table)) {}
  std::function<void(const QString& key)> onLookup;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }

 private:
  std::map<QString, QString> table_;
};

// Installs a translator for the lifetime of the object.
class ScopedTranslator {
 public:
  explicit ScopedTranslator(QTranslator& translator);
  ~ScopedTranslator();
  ScopedTranslator(const ScopedTranslator&) = delete;
  ScopedTranslator& operator=(const ScopedTranslator&) = delete;

 private:
  QTranslator& translator_;
};

// While it lives, accepts every modal message box that shows and keeps its text.
class ModalAnswerer {
 public:
  ModalAnswerer();
  ~ModalAnswerer();
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;
  const QStringList& Texts() const { return texts_; }

 private:
  QTimer* timer_;
  QStringList texts_;
};

// Processes the pending events a few times (posted events, deferred deletes, repaints).
void ProcessEvents(int rounds = 3);

}  // namespace testsupport
