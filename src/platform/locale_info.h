// The system's number conventions, read once from the environment's locale without
// changing the process's own locale.
#pragma once

// The system's decimal separator ('.' when the locale names a multi-byte one).
char DecimalSeparator();

// Tests only: makes DecimalSeparator() give c; 0 goes back to the system's.
void SetDecimalSeparatorForTesting(char c);
