#pragma once
// Helpers shared by the test suites.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The folder of the small fixture files.
inline QString FixturesDir() { return QStringLiteral(ORVANEL_FIXTURES_DIR); }

}  // namespace testsupport
