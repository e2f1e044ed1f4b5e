// Import of change files ("*.ZGT"): text files that carry the right parts of the tables,
// the changes by cause, for one or more forestries.
#pragma once

#include <string_view>

// Imports the change file fileName: each forestry with code c in it is written to the work
// file dir + "/" + c + ext, its left parts taken from the existing work file (or zero), its
// right parts from the change file (zero where the file gives none). Findings go to the
// check protocol, which is cleared first; an error in the file ends the import, and the
// forestry being read is then not written. A forestry code that is unsafe as a file name
// is refused with a protocol line, and nothing is written for that forestry. The work files
// are written with the safe save. Failing to read the file or to write a work file raises
// EInOutError.
void ImportChangesText(std::string_view dir, std::string_view fileName, std::string_view ext);
