// The one place where the core's Windows-1251 text meets the widgets' QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Windows-1251 bytes to a QString for a widget.
QString ToQ(std::string_view cp1251);
// A widget's QString to Windows-1251 bytes; characters the code page lacks become '?'.
std::string FromQ(const QString& s);
