// What the application object sets up before any window exists, so that the program and
// the window tests meet the same desktop: Qt's own dialogs in Russian, and the Windows font
// families the windows were laid out for shown in faces of the same metrics.
#pragma once

#include <QCoreApplication>

namespace desktop {

// Loads Qt's Russian translations (Debian's qt6-translations-l10n) whatever the system
// locale, so that Qt's dialogs and standard buttons speak Russian. Without them Qt's own
// texts stay English.
void LoadRussianQtTranslations(QCoreApplication& app);

// Maps each Windows family the windows ask for to its metric twin (Debian's
// fonts-liberation), so that texts take the widths they were laid out for.
void SubstituteWindowsFonts();

}  // namespace desktop
