// The settings record, its file "mnc2000.cnf" and the helpers built on its lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An item of SubjectList and ThirdOrgList.
struct Oblrec {
  std::uint8_t Active = 1;
  std::string Code;  // at most 8 characters
  std::string Name;
};

// An item of ForestryList.
struct LSHrec {
  std::uint8_t Active = 1;
  std::string Code;  // at most 8 characters
  char Kind = ' ';   // first character of the organisation table's kind field
  std::string Name;
};

// The program's persistent settings; lines 1 to 21 of the settings file hold the fields
// up to TxtDir in this order, then the three lists follow.
struct CntrlRecord {
  std::uint8_t Level = 0;  // 1 forestry, 2 subject of the Federation
  std::uint8_t AutoSave = 0;
  std::uint8_t SummaryInObjectUnits = 0;
  std::int32_t ObjectIndex = 0;
  std::int32_t PrevYear = 0;
  std::int32_t Year = 0;
  std::string YearYY;      // at most 2 characters
  std::string ObjectCode;  // at most 8 characters
  std::uint8_t SpareFlag = 0;
  std::string ObjectName;
  std::uint8_t HideDosSummary = 0;
  std::uint8_t SampleDump = 0;
  std::uint8_t AutoArchive = 0;
  std::string LastArchiveStamp;  // "yymmddhhnnss", at most 12 characters
  std::uint8_t NoStartHints = 0;
  std::string Version;
  std::string SubjectFolder;
  std::string BaseDir1;
  std::string BaseDir2;
  std::string RezDir;
  std::string TxtDir;
  std::vector<Oblrec> SubjectList;
  std::vector<Oblrec> ThirdOrgList;
  std::vector<LSHrec> ForestryList;
};

extern CntrlRecord Settings;
// The folder current at start.
extern std::string ProgramDir;

inline constexpr const char* SettingsFileName = "mnc2000.cnf";

// "Версия 6.06.#10  12/02/2013", the version every save writes.
const std::string& ProgramVersion();

// Level 2, NoStartHints 0, the version, RezDir and TxtDir under folder, empty lists;
// every other field keeps its value.
void SetDefaultSettings(std::string_view folder);

// True when no file exists at path (nothing changes then). Otherwise reads the file into
// Settings and returns false. A file that cannot be read to its end (a line that is not a
// number, a file that ends before its last field or inside its last line) raises the run-time error, its text
// followed by a line saying that the file will be kept as UnreadableSettingsCopy, and
// leaves Settings as it was before the call, so the caller can go on as without a file.
bool LoadSettings(std::string_view path);

// The record that a settings file's content gives; raises the run-time error for a content
// that does not read to its end.
CntrlRecord SettingsFromText(std::string content);

// Where a settings file that does not read is kept: beside it, named "mnc2000.bad".
std::string UnreadableSettingsCopy(std::string_view path);

// Writes Settings to path with the safe save: a failed save leaves the old file as it was.
// An old file that does not read is first copied to UnreadableSettingsCopy (replacing an
// older copy), so that a damaged configuration is never lost.
void SaveSettings(std::string_view path);

// The text with the Russian letters of code page 866 turned into those of Windows-1251.
std::string DosToWin(std::string_view text);

// An object's line in the selector lists: "Code Name".
std::string SelectorLine(const std::string& code, const std::string& name);
// The object code (characters 1 to 8) and name (from character 10, at most 99) of a line.
std::string LineObjectCode(std::string_view line);
std::string LineObjectName(std::string_view line);
// Appends "Code Name" for each forestry of the list (of Settings.ForestryList) whose Kind is
// below '4'.
void AddForestryLines(const std::vector<LSHrec>& forestries, std::vector<std::string>& lines);
void AddForestryLines(std::vector<std::string>& lines);
// Appends "Code Name" for each item of SubjectList, then of ThirdOrgList.
void AddSubjectLines(std::vector<std::string>& lines);

// True for an 8-character code that begins with "11".
bool IsValidObjectCode(std::string_view code);

void ResetSettingsForTesting();
