// The work file of one object and year (the eleven working blocks one after another, in
// the current or the old layout), its name and that of its saved version, and the set of
// eleven per-block files.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/table_store.h"

inline constexpr int WorkFileSize = SetCellCount * 4;  // 5376 bytes
inline constexpr int OldType3Rows = 11;                // type-3 blocks of the old layout
inline constexpr int OldWorkFileSize = WorkFileSize - 2 * (25 - OldType3Rows) * 4 * 4;  // 4928 bytes

// Extensions of the per-block files after ".0", in block order 1 to 11.
inline constexpr std::array<const char*, BlockCount> DosBlockSuffixes = {"01", "03", "05", "07", "08", "10",
                                                                         "02", "04", "06", "09", "11"};

// True when an object code can safely become part of a file name: no path separator
// ('/' or '\'), no "..", no control character.
bool IsSafeFileCode(std::string_view code);
// Raises EInOutError (ioInvalidFileName) with a message naming the code when it is not safe.
void CheckFileCode(std::string_view code);

// ".0" followed by characters 3 and 4 of the year: ".013" for 2013.
std::string WorkFileExt(int year);
// rezDir + "/" + code + ext; raises for an unsafe code.
std::string WorkFilePath(std::string_view rezDir, std::string_view code, std::string_view ext);
// rezDir + "/" + characters 3 to 8 of the code + "." + characters 2 to 4 of the year;
// raises for an unsafe code.
std::string SavedVersionFile(std::string_view rezDir, std::string_view code, int year);

// The eleven blocks of a set in the current layout.
std::string WorkFileBytes(TableSet& set);
// Fills a set's blocks from work-file bytes of the current layout; a short content fills
// the blocks as far as it goes and leaves the rest as they were; extra bytes are ignored.
void FillFromWorkFileBytes(TableSet& set, std::string_view bytes);
// The same for the old layout: the two type-3 blocks of the content are set aside and the
// set's type-3 blocks keep their cells.
void FillFromOldWorkFileBytes(TableSet& set, std::string_view bytes);

// Replaces a set's eleven blocks with work-file bytes of the current layout: the cells that
// a content shorter than a work file lacks become 0, bytes beyond one are ignored. False for
// such a short content.
bool LoadFromWorkFileBytes(TableSet& set, std::string_view bytes);

// Reads a work file of the current layout into a set as LoadFromWorkFileBytes does, when the
// file exists; false when it does not (the set is unchanged then).
bool ReadWorkFileInto(TableSet& set, std::string_view path);

// True for a file that exists and is shorter than a work file.
bool IsShortWorkFile(std::string_view path);
// "<path> короче рабочего файла, недостающие ячейки приняты за 0".
std::string ShortWorkFileText(std::string_view path);

// The working-set operations.
// Reads a work file as ReadWorkFileInto does; false when the file is missing (nothing
// changes then) or shorter than a work file (its missing cells are 0 then).
bool ReadWorkFile(std::string_view path);
// Reads a file of the old layout: all blocks but the two type-3 blocks, which keep theirs.
void ReadOldWorkFile(std::string_view path);
// Writes the working set with the safe save: a failed write leaves the old file as it was.
void WriteWorkFile(std::string_view path);

// Reads prefix + ".0" + suffix into block k for k = 1 to count (at most 11) where the file
// exists, then recomputes the difference columns.
void ReadDosTableSet(int count, std::string_view prefix);
// Writes block k of the working set to folder + "/" + name + ".0" + suffix, k = 1 to 11.
void WriteDosTableSet(std::string_view folder, std::string_view name);
