// Starting outside programs as the design does: hidden, without a shell, from a parameter
// line that is split into arguments by the Windows command-line rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace process {

// Splits a parameter line as a Windows program's start-up code does: arguments are
// separated by blanks and tabs; a double quote starts or ends a quoted part, in which
// blanks belong to the argument; "" inside a quoted part is one literal quote.
// Backslashes are literal except before a double quote: 2n backslashes and a quote give
// n backslashes and the quote's meaning; 2n+1 backslashes and a quote give n backslashes
// and a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view parameters);

// One argument of a parameter line in double quotes, so that SplitCommandLine gives it back
// whole: trailing backslashes are doubled so that they do not escape the closing quote. An
// argument holding a double quote itself could end the quoted part early and add arguments
// of its own, so it is refused with EInOutError "Недопустимое имя файла: <argument>".
std::string QuoteArgument(std::string_view argument);

// Starts a program (a Windows-1251 path) with the arguments of a parameter line and does
// not wait for it. Each argument reaches the program as the file system names it
// (Windows-1251 to UTF-8, a leading drive letter mapped, '\' read as a separator), since
// the parameter lines carry the program's paths. Standard input comes from /dev/null and
// output goes to /dev/null, so a question of the program ends instead of waiting. No shell
// sees the line. Returns whether the program was started.
bool StartProgram(std::string_view program, std::string_view parameters);

// The same, waiting for the program to end: its exit code, or -1 when it could not be
// started or did not end normally.
int RunProgramAndWait(std::string_view program, std::string_view parameters);

// An outside program by its name ("arj"): name + ".exe" or name in the program folder,
// else name in the folders of PATH. The path found, or the empty string.
std::string FindProgram(std::string_view programDir, std::string_view name);

}  // namespace process
