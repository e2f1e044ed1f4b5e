#include "toolkit/desktop_setup.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace desktop {

namespace {

struct FontTwin {
  const char* requested;
  const char* twin;
};

// "Sans Serif" is the family Qt asks for as the system font on a plain X display and
// offscreen; it takes the sans twin, as the Windows system font was a sans of about
// Arial's widths.
constexpr FontTwin kFontTwins[] = {
    {"Times Roman Cir", "Liberation Serif"},
    {"Times Roman Cyr", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New Cyr", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Arial", "Liberation Sans"},
    {"Sans Serif", "Liberation Sans"},
};

}  // namespace

void LoadRussianQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(translator);
  else
    delete translator;
}

void SubstituteWindowsFonts() {
  for (const FontTwin& font : kFontTwins) QFont::insertSubstitution(font.requested, font.twin);
}

}  // namespace desktop
