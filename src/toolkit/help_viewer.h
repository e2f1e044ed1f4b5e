// The help file of the program folder shown in a window of the program (in place of the
// system's help viewer). The file is text in Windows-1251, or HTML when it begins with '<'.
#pragma once

#include <string_view>

class QTextBrowser;

namespace help {

// Shows the contents of a help file beside the program's windows. A file that cannot be
// read raises EInOutError.
void ShowContents(std::string_view helpFile);
// The viewer's text view, once it exists (for tests).
QTextBrowser* ViewerText();

}  // namespace help
