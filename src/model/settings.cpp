/*
 * Keeps the global Settings record in a text file with one field per line and no field names, so
 * the order of lines alone gives each value its meaning. Loading parses the complete text into a
 * separate record and replaces Settings only once that succeeds; saving first sets aside an
 * existing file that does not parse, then writes the current values. The remaining functions
 * convert DOS Cyrillic text and build or split the "code name" lines made from the lists in
 * Settings.
 */
#include "model/settings.h"

#include "platform/files.h"
#include "platform/text.h"

CntrlRecord Settings;
std::string ProgramDir;

const std::string& ProgramVersion() {
  static const std::string version = "Версия 6.06.#10  12/02/2013"_w;
  return version;
}

// Sets only the fields below; all others, such as the years and the object code, keep what they
// held before the call.
void SetDefaultSettings(std::string_view folder) {
  Settings.Level = 2;
  Settings.NoStartHints = 0;
  Settings.Version = ProgramVersion();
  Settings.RezDir = std::string(folder) + PathDelim + "REZ";
  Settings.TxtDir = std::string(folder) + PathDelim + "TXT";
  Settings.SubjectList.clear();
  Settings.ThirdOrgList.clear();
  Settings.ForestryList.clear();
}

namespace {

// Every field has a line of its own: a file that ends before one of them is cut short.
void ExpectField(const TextReader& in) {
  if (in.Eof()) files::RaiseIoError(ioReadBeyondEnd);
}

std::int64_t ReadNumber(TextReader& in) {
  ExpectField(in);
  return in.ReadIntegerLine();
}

std::string ReadText(TextReader& in, std::size_t maxLength = std::string::npos) {
  ExpectField(in);
  return in.ReadLine(maxLength);
}

// Every line is written with CR LF: a last field without its line end was cut inside it.
void ExpectLastLineEnded(const TextReader& in) {
  if (!in.AfterLineFeed()) files::RaiseIoError(ioReadBeyondEnd);
}

// Keeps the low 8 bits without a range check: 258 in the file reads as 2.
std::uint8_t ReadByte(TextReader& in) { return static_cast<std::uint8_t>(ReadNumber(in)); }

std::int32_t ReadInt32(TextReader& in) { return static_cast<std::int32_t>(ReadNumber(in)); }

// A list's item count; the full number is kept.
std::size_t ReadCount(TextReader& in) {
  const std::int64_t count = ReadNumber(in);
  // A negative count would become a huge unsigned number in the cast below.
  if (count < 0) files::RaiseIoError(ioInvalidNumericInput);
  return static_cast<std::size_t>(count);
}

template <typename Item, typename ReadFields>
std::vector<Item> ReadItems(std::size_t count, ReadFields readFields) {
  // The list grows item by item with no reservation from count, so a count larger than the file
  // ends in the read-beyond-end error when the lines run out, not in one huge allocation.
  std::vector<Item> items;
  for (std::size_t i = 0; i < count; ++i) {
    Item item;
    readFields(item);
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<Oblrec> ReadOblrecs(TextReader& in, std::size_t count) {
  // Active has no line in the file, so an item read here keeps the value it was constructed with.
  return ReadItems<Oblrec>(count, [&in](Oblrec& item) {
    item.Code = ReadText(in, 8);
    item.Name = ReadText(in);
  });
}

std::vector<LSHrec> ReadLSHrecs(TextReader& in, std::size_t count) {
  return ReadItems<LSHrec>(count, [&in](LSHrec& item) {
    item.Code = ReadText(in, 8);
    const std::string kind = ReadText(in, 1);
    // An empty line leaves Kind at its initial value.
    if (!kind.empty()) item.Kind = kind[0];
    item.Name = ReadText(in);
  });
}

// Must count by the same test the two writers below use to skip items; a differing count would
// make the next load take lines of one list for another.
template <typename Item>
std::size_t ActiveCount(const std::vector<Item>& items) {
  std::size_t n = 0;
  for (const Item& item : items) n += item.Active != 0;
  return n;
}

void WriteOblrecs(TextWriter& out, const std::vector<Oblrec>& items) {
  for (const Oblrec& item : items) {
    if (item.Active == 0) continue;
    out.WriteLine(item.Code);
    out.WriteLine(item.Name);
  }
}

void WriteLSHrecs(TextWriter& out, const std::vector<LSHrec>& items) {
  for (const LSHrec& item : items) {
    if (item.Active == 0) continue;
    out.WriteLine(item.Code);
    out.WriteLine(std::string(1, item.Kind));
    out.WriteLine(item.Name);
  }
}

}  // namespace

// Reads in exactly the order SaveSettings writes, so a field added here needs its line at the same
// place there. The three counts stand together before the first list and must all be read before
// any item.
CntrlRecord SettingsFromText(std::string content) {
  TextReader in(std::move(content));
  CntrlRecord r;
  r.Level = ReadByte(in);
  r.AutoSave = ReadByte(in);
  r.SummaryInObjectUnits = ReadByte(in);
  r.ObjectIndex = ReadInt32(in);
  r.PrevYear = ReadInt32(in);
  r.Year = ReadInt32(in);
  r.YearYY = ReadText(in, 2);
  r.ObjectCode = ReadText(in, 8);
  r.SpareFlag = ReadByte(in);
  r.ObjectName = ReadText(in);
  r.HideDosSummary = ReadByte(in);
  r.SampleDump = ReadByte(in);
  r.AutoArchive = ReadByte(in);
  r.LastArchiveStamp = ReadText(in, 12);
  r.NoStartHints = ReadByte(in);
  r.Version = ReadText(in);
  r.SubjectFolder = ReadText(in);
  r.BaseDir1 = ReadText(in);
  r.BaseDir2 = ReadText(in);
  r.RezDir = ReadText(in);
  r.TxtDir = ReadText(in);
  const std::size_t subjects = ReadCount(in);
  const std::size_t others = ReadCount(in);
  const std::size_t forestries = ReadCount(in);
  r.SubjectList = ReadOblrecs(in, subjects);
  r.ThirdOrgList = ReadOblrecs(in, others);
  r.ForestryList = ReadLSHrecs(in, forestries);
  ExpectLastLineEnded(in);
  return r;
}

std::string UnreadableSettingsCopy(std::string_view path) { return files::ChangeFileExt(path, ".bad"); }

// True means there is no file and Settings is untouched; false means it was loaded.
bool LoadSettings(std::string_view path) {
  if (!files::FileExists(path)) return true;
  try {
    Settings = SettingsFromText(files::ReadFileBytes(path));
  } catch (const EInOutError& e) {
    // The error code is kept and the text names the copy, which is not made here but by the next
    // SaveSettings.
    throw EInOutError(e.ErrorCode, std::string(e.what()) +
                                       "\nФайл настроек не прочитан; он будет сохранен как "_w +
                                       UnreadableSettingsCopy(path));
  }
  return false;
}

namespace {

// A settings file that does not read is kept beside it before a save writes over it.
void KeepUnreadableSettings(std::string_view path) {
  if (!files::FileExists(path)) return;
  // Outside the try: an exception from this read ends the save before the old file is overwritten.
  const std::string bytes = files::ReadFileBytes(path);
  try {
    // Parsed only to see whether it raises; the record is discarded.
    SettingsFromText(bytes);
  } catch (const EInOutError&) {
    files::WriteFileAtomic(UnreadableSettingsCopy(path), bytes);
  }
}

}  // namespace

void SaveSettings(std::string_view path) {
  KeepUnreadableSettings(path);
  const CntrlRecord& r = Settings;
  TextWriter out;
  out.WriteNumberLine(r.Level);
  out.WriteNumberLine(r.AutoSave);
  out.WriteNumberLine(r.SummaryInObjectUnits);
  out.WriteNumberLine(r.ObjectIndex);
  out.WriteNumberLine(r.PrevYear);
  out.WriteNumberLine(r.Year);
  out.WriteLine(r.YearYY);
  out.WriteLine(r.ObjectCode);
  out.WriteNumberLine(r.SpareFlag);
  out.WriteLine(r.ObjectName);
  out.WriteNumberLine(r.HideDosSummary);
  out.WriteNumberLine(r.SampleDump);
  out.WriteNumberLine(r.AutoArchive);
  out.WriteLine(r.LastArchiveStamp);
  out.WriteNumberLine(r.NoStartHints);
  // Writes the running program's version, not the one loaded into r.Version.
  out.WriteLine(ProgramVersion());
  out.WriteLine(r.SubjectFolder);
  out.WriteLine(r.BaseDir1);
  out.WriteLine(r.BaseDir2);
  out.WriteLine(r.RezDir);
  out.WriteLine(r.TxtDir);
  out.WriteNumberLine(ActiveCount(r.SubjectList));
  out.WriteNumberLine(ActiveCount(r.ThirdOrgList));
  out.WriteNumberLine(ActiveCount(r.ForestryList));
  WriteOblrecs(out, r.SubjectList);
  WriteOblrecs(out, r.ThirdOrgList);
  WriteLSHrecs(out, r.ForestryList);
  out.SaveTo(path);
}

// Maps code page 866 letters to Windows-1251; other bytes, such as box-drawing characters, pass
// unchanged. Apply it once only: DOS 0xA0 becomes 0xE0, which a second pass would turn into 0xF0,
// another letter.
std::string DosToWin(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    // Plain char may be signed, and the range tests below would then miss every byte from 0x80 up.
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b <= 0xAF)
      ch = static_cast<char>(b + 0x40);  // А..Я, а..п
    else if (b >= 0xE0 && b <= 0xEF)
      ch = static_cast<char>(b + 0x10);  // р..я
    else if (b == 0xF0)
      ch = static_cast<char>(0xA8);  // Ё
    else if (b == 0xF1)
      ch = static_cast<char>(0xB8);  // ё
  }
  return out;
}

// The two functions below split by position, not at the blank: with an 8-character code the blank
// is at index 8 and the name starts at 9.
std::string SelectorLine(const std::string& code, const std::string& name) { return code + " " + name; }

std::string LineObjectCode(std::string_view line) { return std::string(line.substr(0, 8)); }

std::string LineObjectName(std::string_view line) {
  // Also keeps substr from throwing, which it does when its start lies past the end of the text.
  if (line.size() <= 9) return "";
  return std::string(line.substr(9, 99));
}

// Kind is compared as a character, so '3' is listed while '4', letters and bytes from 0x80 up are
// left out. Lines are appended to what the list already holds.
void AddForestryLines(const std::vector<LSHrec>& forestries, std::vector<std::string>& lines) {
  for (const LSHrec& item : forestries)
    if (static_cast<unsigned char>(item.Kind) < '4') lines.push_back(SelectorLine(item.Code, item.Name));
}

void AddForestryLines(std::vector<std::string>& lines) { AddForestryLines(Settings.ForestryList, lines); }

// Subjects come first, so entry i of ThirdOrgList lands SubjectList.size() + i places after the
// lines already present. Inactive items are included, which keeps that relation simple.
void AddSubjectLines(std::vector<std::string>& lines) {
  for (const Oblrec& item : Settings.SubjectList) lines.push_back(SelectorLine(item.Code, item.Name));
  for (const Oblrec& item : Settings.ThirdOrgList) lines.push_back(SelectorLine(item.Code, item.Name));
}

// The length is tested first, so the two index reads stay in range; the last six characters may be
// anything.
bool IsValidObjectCode(std::string_view code) { return code.size() == 8 && code[0] == '1' && code[1] == '1'; }

void ResetSettingsForTesting() {
  Settings = CntrlRecord();
  ProgramDir.clear();
}
