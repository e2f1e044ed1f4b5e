// Sampling through the code catalogue: one run reads the catalogue "wkol2013.txt" of the
// program folder and the four dBase tables of one yearly database folder, adds the
// catalogued field values of the object's records into six sample tables, derives a few
// cells, writes the log "out.err" and copies the sampled column into the working left
// parts of the table model.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/table_store.h"

// Sampling parameters, set by the caller before each run and left in place afterwards.
extern std::string SampleKeyField;  // "LX" at forestry level, "UNIK_KOD" at subject level
extern std::string SampleKeyValue;  // the raw key text a record must hold
extern std::int32_t FileSet;        // 1 forestry tables f*.dbf, 2 subject tables v*.dbf
extern std::string SampleDir1;      // previous year's database folder of the object
extern std::string SampleDir2;      // accounting year's database folder of the object
extern std::uint8_t SampleColumn;   // 1: SampleDir1 into column 1; 2: SampleDir2 into column 2
extern std::int32_t SampleFileCount;
extern std::string BatchFileExt;  // handed to the batch sampling window; a run does not read it

inline constexpr int kMaxCatalogEntries = 100;

// One catalogue entry. Kind 1: B the "KZ" code. Kind 2: A the "KZ" code, B the species.
// Kind 3: A the file number, B the "KC" code. C is the number n of the field "P"n.
struct CatalogEntry {
  std::uint8_t A = 0;
  std::uint8_t B = 0;
  std::uint8_t C = 0;
  std::uint8_t Table = 0;  // target table selector: 1, 3, 5, 7, 8 or 10
  std::uint8_t Row = 0;
  std::uint8_t Column = 0;  // read and ignored: the run decides the column
};

using CodeSet = std::bitset<256>;

struct TCodeCatalogue {
  std::vector<CatalogEntry> Kind1Entries, Kind2Entries, Kind3Entries;
  CodeSet Kind1Codes, Kind2Codes, Kind2Species, Kind3FileNumbers, Kind3Codes;
  // Entries of kinds 1 to 3 beyond the first 100 of their kind, left out; index kind.
  int Dropped[4] = {};
};

// The six sample tables, in the shapes of the left parts (block 1..6 = table type 1..6).
extern TableSet SampleTables;
extern TCodeCatalogue CodeCatalogue;

// The table type that a catalogue table selector names (1, 3, 5, 7, 8, 10 -> 1..6), or 0.
int SampleTableType(int selector);

// The number of a text: leading blanks, an optional sign, then digits. With digits up to
// the end a '-' makes it negative; digits stopped by another character give the digits
// read without the sign; no digit gives 0.
std::int32_t NumberOfText(std::string_view text);

// R(p, d): 0 when d <= 0, else p / d truncated, plus 1 when twice the remainder exceeds d.
std::int64_t RoundedQuotient(std::int64_t p, std::int64_t d);

// Reads the catalogue into CodeCatalogue, then forces the first kind-3 code to 75.
// Raises "File not found" or "Invalid numeric input".
void ReadCodeCatalogue(const std::string& path);

// One run with the current parameters.
void SampleDatabase();

class SampleLog;
// The run's pass over the four tables of the pass folder.
void SampleFiles(SampleLog& log);
// The field number of the first not yet taken entry of the kind that matches the current
// record, 0 when none does; the entry becomes the current target and is marked taken.
std::uint8_t FindCatalogEntry(std::uint8_t kind);
// Adds the number of the text to the current target's cell in the pass column.
void AccumulateValue(std::string_view text);
// Copies column 1 or 2 of the sample tables into the working left parts.
void LoadSampledColumn(std::uint8_t column);

// The lines that runs logged about what they could not sample (a missing table, an object
// absent from a table, catalogue entries left out), in order, since a caller last emptied
// it: everything the log receives besides its detailed lines.
extern std::vector<std::string> SampleProblems;

// The information message about such lines: their number, the first few, and where the
// operator reads them all.
std::string SampleProblemsMessage(const std::vector<std::string>& lines);

// The log "out.err": lines end with CR LF; a marked line is preceded by a line feed.
class SampleLog {
 public:
  // Opens the log for appending, creating it when missing.
  explicit SampleLog(std::string path);
  void Line(const std::string& text, bool lineFeedFirst = false);
  // A line about something the run could not sample; it also goes into SampleProblems.
  void Problem(const std::string& text, bool lineFeedFirst = false);
  // The current date and time, short date and long time: "dd.mm.yyyy h:mm:ss".
  static std::string Now();

 private:
  std::string path_;
};

void ResetSamplingForTesting();
