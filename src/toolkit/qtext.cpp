/*
 * Converts between Windows-1251 bytes and QString, passing through UTF-8 both ways.
 */
#include "toolkit/qtext.h"

#include "platform/text.h"

QString ToQ(std::string_view cp1251) { return QString::fromStdString(text::Cp1251ToUtf8(cp1251)); }

std::string FromQ(const QString& s) { return text::Utf8ToCp1251(s.toStdString()); }
