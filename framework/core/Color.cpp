/*
 * Looks each colour up in the application palette at every call, so a palette change shows at the
 * next call.
 */
#include "framework/core/Color.h"

#include <QGuiApplication>
#include <QPalette>

#include "framework/core/QtConvert.h"

Color Color::TextColor() { return fw::FromQ(QGuiApplication::palette().color(QPalette::WindowText)); }

Color Color::DarkBevelColor() { return fw::FromQ(QGuiApplication::palette().color(QPalette::Dark)); }
