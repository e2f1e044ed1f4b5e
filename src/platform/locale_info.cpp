/*
 * Takes the decimal separator from the environment's numeric locale through a temporary locale
 * object, keeps it for later calls, and lets a non-zero test override win.
 */
#include "platform/locale_info.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace {

char g_overrideSeparator = 0;

char SystemDecimalSeparator() {
  char separator = '.';
  const locale_t system = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (system == static_cast<locale_t>(nullptr)) return separator;
  const char* radix = ::nl_langinfo_l(RADIXCHAR, system);
  if (radix != nullptr && std::strlen(radix) == 1) separator = radix[0];
  ::freelocale(system);
  return separator;
}

}  // namespace

char DecimalSeparator() {
  // Initialized on the first call, so later changes to the environment have no effect.
  static const char system = SystemDecimalSeparator();
  return g_overrideSeparator != 0 ? g_overrideSeparator : system;
}

void SetDecimalSeparatorForTesting(char c) { g_overrideSeparator = c; }
