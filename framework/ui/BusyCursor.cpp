/*
 * Balances pushes and pops on Qt's application-wide override cursor stack.
 */
#include "framework/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fw {
BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
// Nested inside another BusyCursor, this leaves the pointer busy.
BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
}  // namespace fw
