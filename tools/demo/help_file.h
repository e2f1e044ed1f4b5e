// The help file "h2.hlp" of an installation: a short operator's guide as simple HTML in
// Windows-1251, the form the program's help viewer shows.
#pragma once

#include <string>

namespace demo {

std::string HelpFileText();

}  // namespace demo
