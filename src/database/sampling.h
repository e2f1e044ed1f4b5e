// Sampling through the code catalogue: one run reads the catalogue "wkol2013.txt" of the
// program folder and the four dBase tables of one yearly database folder, adds the
// catalogued field values of the object's records into six sample tables, derives a few
// cells, writes the log "out.err" and copies the sampled column into the working left
// parts of the table model. A pass does the reading for several objects at once, and each
// object's run then ends as if it had been sampled alone.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/dbf_layout.h"
#include "model/table_store.h"

class SampleLog;
class TDbfScan;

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

// How much of what its counts ask for the catalogue file holds: the counts N and M as
// written, and the values present of the 2 + N * max(M, 4) that N and M, taken as 16-bit,
// ask for.
struct CatalogueExtent {
  std::int64_t Entries = 0;
  std::int64_t ValuesPerEntry = 0;
  std::int64_t ValuesPresent = 0;
  std::int64_t ValuesWanted = 0;
};

struct TCodeCatalogue {
  std::vector<CatalogEntry> Kind1Entries, Kind2Entries, Kind3Entries;
  CodeSet Kind1Codes, Kind2Codes, Kind2Species, Kind3FileNumbers, Kind3Codes;
  // Entries of kinds 1 to 3 beyond the first 100 of their kind, left out; index kind.
  int Dropped[4] = {};
  CatalogueExtent Extent;
};

// The six sample tables, in the shapes of the left parts (block 1..6 = table type 1..6).
extern TableSet SampleTables;
extern TCodeCatalogue CodeCatalogue;

// The table type that a catalogue table selector names (1, 3, 5, 7, 8, 10 -> 1..6), or 0.
int SampleTableType(int selector);

// The number of a text: leading blanks, an optional sign, then digits. With digits up to
// the end a '-' makes it negative; digits stopped by another character give the digits
// read without the sign; no digit gives 0. Inline: the code of every record is read with it.
inline std::int32_t NumberOfText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  std::uint32_t value = 0;  // wraps modulo 2^32 like the 32-bit result
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  if (i == digits) return 0;
  if (negative && i == text.size()) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

// R(p, d): 0 when d <= 0, else p / d truncated, plus 1 when twice the remainder exceeds d.
std::int64_t RoundedQuotient(std::int64_t p, std::int64_t d);

// Reads the catalogue into CodeCatalogue, then forces the first kind-3 code to 75. Values
// missing at the end of the file read as 0; CodeCatalogue.Extent tells how many there
// were. Raises "File not found" or "Invalid numeric input".
void ReadCodeCatalogue(const std::string& path);

// One run with the current parameters.
void SampleDatabase();

// Copies column 1 or 2 of the sample tables into the working left parts.
void LoadSampledColumn(std::uint8_t column);

// The lines that runs logged about what they could not sample (a missing table, an object
// absent from a table, a table holding fewer records than its header counts, a catalogue
// cut short or with negative counts, catalogue entries left out), in order, since a caller last emptied
// it: everything the log receives besides its detailed lines.
extern std::vector<std::string> SampleProblems;

// The information message about such lines: their number, the first few, and where the
// operator reads them all.
std::string SampleProblemsMessage(const std::vector<std::string>& lines);

// The codes of the record being sampled and the number of its kind-3 table.
struct RecordCodes {
  std::uint8_t Kind = 0;
  std::uint8_t FileNumber = 0;
  std::uint8_t Code = 0;
  std::uint8_t Species = 0;
};

// One reading of the four tables of a pass folder that samples several objects at once:
// each record is handed to the object whose key it holds. Every object gets what a run of
// its own would give: its own sample tables, its own taking of the catalogue entries, its
// own log lines. A failure (the catalogue, a table that cannot be opened) ends the reading
// and is kept, to be raised where each object's run would meet it.
class TSamplePass {
 public:
  // Takes the folder of the column, the FileSet and SampleKeyField, and reads the catalogue.
  // A pass without keys reads nothing.
  TSamplePass(std::uint8_t column, const std::vector<std::string>& keys);

  // Reads the tables. It uses only what the pass holds, so passes over different folders
  // can read at the same time on threads of their own.
  void ReadTables();

  // Ends the run of one of the keys as SampleDatabase does: opens the log, writes the run's
  // lines, raises the failure where the run meets it, derives the cells of the column and
  // copies it into the working left parts. SampleTables holds the run's tables afterwards.
  void FinishRun(const std::string& key) const;

 private:
  // What the pass met at one table of the file list, the same for every object.
  struct TableVisit {
    enum Outcome { Read, Missing, Failed };
    std::string Path;  // cut to 80 characters
    Outcome Result = Read;
    std::string MissingRecords;  // the note of a table read that holds fewer records than it counts
  };
  // One object's share: the entries it has not yet taken, its tables, and in which visited
  // tables a record held its key.
  struct ObjectRun {
    TCodeCatalogue Entries;
    TableSet Tables;
    std::array<bool, 4> Found{};
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using ObjectMap = std::unordered_map<std::string, ObjectRun, KeyHash, std::equal_to<>>;

  // The fields of the table being read: the key, those that classify a record, and the
  // field of each catalogue field number c, "P" followed by c.
  struct TableFields {
    TableFields(const TDbfScan& table, std::string_view keyField, std::uint8_t kind);
    dbf::FieldSpan Key;
    dbf::FieldSpan Code;     // "KC" for kind 3, else "KZ"
    dbf::FieldSpan Species;  // "POR"
    std::array<dbf::FieldSpan, 256> Values{};
  };

  void SampleTable(TDbfScan& table, std::uint8_t kind, std::uint8_t fileNumber);
  void SampleRecord(ObjectRun& object, const TDbfScan& table, std::int32_t i, RecordCodes r,
                    const TableFields& fields) const;
  ObjectRun* ObjectOf(std::string_view key);
  void LogRun(SampleLog& log, const std::string& key, const ObjectRun& object) const;

  std::uint8_t column_;
  std::string folder_;
  std::vector<std::string> tableNames_;
  std::string keyField_;
  TCodeCatalogue catalogue_;
  bool catalogueRead_ = false;
  std::vector<TableVisit> visits_;
  std::exception_ptr failure_;
  ObjectMap objects_;
};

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
