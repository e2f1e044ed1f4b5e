#include "database/sampling.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "database/dbase_reader.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"

std::string SampleKeyField;
std::string SampleKeyValue;
std::int32_t FileSet = 1;
std::string SampleDir1;
std::string SampleDir2;
std::uint8_t SampleColumn = 1;
std::int32_t SampleFileCount = 4;
std::string BatchFileExt;
std::vector<std::string> SampleProblems;

TableSet SampleTables;
TCodeCatalogue CodeCatalogue;

namespace {

constexpr std::size_t kMaxTablePath = 80;
constexpr std::uint8_t kFirstKind3Code = 75;

// Scratch values shared by the steps of a run.
struct RunState {
  std::string PassFolder;
  std::uint8_t PassColumn = 1;
  std::vector<std::string> FileList;
  std::uint8_t Kind = 0;
  std::uint8_t FileNumber = 0;
  std::uint8_t Code = 0;
  std::uint8_t Species = 0;
  std::uint8_t FieldNo = 0;
  CatalogEntry Target;
};
RunState Run;

std::int32_t Saturated(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::vector<CatalogEntry>& EntriesOf(std::uint8_t kind) {
  return kind == 1 ? CodeCatalogue.Kind1Entries : kind == 2 ? CodeCatalogue.Kind2Entries : CodeCatalogue.Kind3Entries;
}

bool Matches(std::uint8_t kind, const CatalogEntry& e) {
  switch (kind) {
    case 1: return e.B == Run.Code;
    case 2: return e.A == Run.Code && e.B == Run.Species;
    default: return e.A == Run.FileNumber && e.B == Run.Code;
  }
}

void AddEntry(std::uint8_t kind, const CatalogEntry& e) {
  TCodeCatalogue& cat = CodeCatalogue;
  if (kind < 1 || kind > 3) return;
  std::vector<CatalogEntry>& list = EntriesOf(kind);
  if (list.size() >= kMaxCatalogEntries) {
    ++cat.Dropped[kind];
    return;
  }
  list.push_back(e);
  if (kind == 1) cat.Kind1Codes.set(e.B);
  if (kind == 2) {
    cat.Kind2Codes.set(e.A);
    cat.Kind2Species.set(e.B);
  }
  if (kind == 3) {
    cat.Kind3FileNumbers.set(e.A);
    cat.Kind3Codes.set(e.B);
  }
}

void LogDroppedEntries(SampleLog& log) {
  for (int kind = 1; kind <= 3; ++kind)
    if (CodeCatalogue.Dropped[kind] > 0)
      log.Problem(SampleLog::Now() + " Каталог wkol2013.txt: записей вида "_w + std::to_string(kind) +
                      " больше 100, не учтено "_w + std::to_string(CodeCatalogue.Dropped[kind]),
                  true);
}

const CodeSet& ActiveCodes() {
  return Run.Kind == 1 ? CodeCatalogue.Kind1Codes : Run.Kind == 2 ? CodeCatalogue.Kind2Codes : CodeCatalogue.Kind3Codes;
}

void TakeValues(const TDBaseN& reader) {
  for (;;) {
    Run.FieldNo = FindCatalogEntry(Run.Kind);
    if (Run.FieldNo == 0) return;
    AccumulateValue(reader.FieldByName("P" + std::to_string(Run.FieldNo)));
  }
}

// Fields of the open table that classify a record: its code and, for kind 2, its species.
struct CodeFields {
  int Code = 0;
  int Species = 0;
};

// A record of the object is classified from its stored codes; only a catalogued one is
// read whole and gives its values.
void SampleRecord(TDBaseN& reader, std::int32_t n, const CodeFields& fields) {
  Run.Code = static_cast<std::uint8_t>(NumberOfText(reader.PeekField(n, fields.Code)));
  if (!ActiveCodes().test(Run.Code)) return;
  if (Run.Kind == 2) {
    Run.Species = static_cast<std::uint8_t>(NumberOfText(reader.PeekField(n, fields.Species)));
    if (!CodeCatalogue.Kind2Species.test(Run.Species)) return;
  }
  reader.ReadRecord(n);
  TakeValues(reader);
}

// Reads every record of the open table; true when one of them held the key.
bool SampleTable(TDBaseN& reader) {
  const int keyField = reader.FieldNumber(SampleKeyField);
  const CodeFields fields{reader.FieldNumber(Run.Kind == 3 ? "KC" : "KZ"), reader.FieldNumber("POR")};
  bool found = false;
  // Only the key is looked at before a record is known to be the object's.
  for (std::int32_t n = reader.FindRecord(keyField, SampleKeyValue, 0); n < reader.RecordCount();
       n = reader.FindRecord(keyField, SampleKeyValue, n + 1)) {
    found = true;
    SampleRecord(reader, n, fields);
  }
  return found;
}

void SetDerived(Block table, int row, std::int64_t value) { table.At(row, Run.PassColumn) = Saturated(value); }

void ComputeDerivedCells() {
  const int k = Run.PassColumn;
  if (k < 1 || k > 4) return;
  const Block t1 = SampleTables.Left(1), t2 = SampleTables.Left(2), t3 = SampleTables.Left(3),
              t4 = SampleTables.Left(4);
  auto v = [k](const Block& b, int row) { return static_cast<std::int64_t>(b.At(row, k)); };
  SetDerived(t4, 3, RoundedQuotient(v(t4, 1) * 10000, v(t1, 2)));
  SetDerived(t4, 4, RoundedQuotient(v(t4, 2) * 10000, v(t2, 2)));
  SetDerived(t4, 5, RoundedQuotient(v(t4, 5) * 100, v(t1, 2)));
  SetDerived(t4, 6, RoundedQuotient(v(t4, 6) * 100, v(t1, 4)));
  SetDerived(t4, 7, RoundedQuotient(v(t4, 7) * 100, v(t2, 2)));
  SetDerived(t4, 8, RoundedQuotient(v(t4, 8) * 100, v(t2, 10)));
  SetDerived(t1, 8, v(t1, 9) + v(t1, 10) + v(t1, 11) + v(t1, 12));
  SetDerived(t1, 4, v(t1, 5) + v(t1, 6) + v(t1, 7) + v(t1, 8));
  SetDerived(t3, 1, v(t1, 1));
}

}  // namespace

int SampleTableType(int selector) {
  switch (selector) {
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    case 7: return 4;
    case 8: return 5;
    case 10: return 6;
    default: return 0;
  }
}

std::int32_t NumberOfText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  std::uint32_t value = 0;  // wraps modulo 2^32 like the 32-bit result
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  if (i == digits) return 0;
  if (negative && i == text.size()) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::int64_t RoundedQuotient(std::int64_t p, std::int64_t d) {
  if (d <= 0) return 0;
  const std::int64_t q = p / d, r = p % d;
  return 2 * r > d ? q + 1 : q;
}

void ReadCodeCatalogue(const std::string& path) {
  TextReader in = TextReader::Open(path);
  auto next = [&in] { return static_cast<std::uint8_t>(in.ReadIntegerLine()); };
  const auto n = static_cast<std::uint16_t>(in.ReadIntegerLine());
  const auto m = static_cast<std::uint16_t>(in.ReadIntegerLine());
  // Past the end of the file every value reads as 0, so the remaining entries have kind 0.
  for (int i = 0; i < n && !in.Eof(); ++i) {
    const std::uint8_t kind = next();
    CatalogEntry e;
    e.A = next();
    e.B = next();
    e.C = next();
    for (int j = 0; j + 4 < m && !in.Eof(); ++j) {
      const std::uint8_t v = next();
      if (j == 0) e.Table = v;
      if (j == 1) e.Row = v;
      if (j == 2) e.Column = v;
    }
    AddEntry(kind, e);
  }
  if (!CodeCatalogue.Kind3Entries.empty()) CodeCatalogue.Kind3Entries.front().B = kFirstKind3Code;
  CodeCatalogue.Kind3Codes.set(kFirstKind3Code);
}

std::uint8_t FindCatalogEntry(std::uint8_t kind) {
  if (kind < 1 || kind > 3) return 0;
  for (CatalogEntry& e : EntriesOf(kind)) {
    if (!Matches(kind, e)) continue;
    Run.Target = e;
    const std::uint8_t field = e.C;
    e = CatalogEntry{};
    return field;
  }
  return 0;
}

void AccumulateValue(std::string_view text) {
  const int type = SampleTableType(Run.Target.Table);
  if (type == 0) return;
  const Block table = SampleTables.Left(type);
  // Rows outside the table (row 0 included) are ignored.
  if (!table.Contains(Run.Target.Row, Run.PassColumn)) return;
  std::int32_t& cell = table.At(Run.Target.Row, Run.PassColumn);
  cell = static_cast<std::int32_t>(static_cast<std::uint32_t>(cell) + static_cast<std::uint32_t>(NumberOfText(text)));
}

void LoadSampledColumn(std::uint8_t column) {
  for (int type = 1; type <= TableTypeCount; ++type) {
    const Block from = SampleTables.Left(type), to = WorkingSet.Left(type);
    for (int row = 1; row <= to.Rows(); ++row)
      if (to.Contains(row, column)) to.At(row, column) = from.At(row, column);
  }
}

void SampleFiles(SampleLog& log) {
  TDBaseN reader;
  for (const std::string& name : Run.FileList) {
    Run.Kind = static_cast<std::uint8_t>(name[1] - '0');
    if (Run.Kind == 3) {
      Run.FileNumber = static_cast<std::uint8_t>(NumberOfText(name.substr(2, 2)));
      if (!CodeCatalogue.Kind3FileNumbers.test(Run.FileNumber)) continue;
    }
    const std::string path = (Run.PassFolder + PathDelim + name).substr(0, kMaxTablePath);
    if (Settings.SampleDump == 1) log.Line(SampleLog::Now() + "  Выборка производится из "_w + path);
    if (!files::FileExists(path)) {
      log.Problem(SampleLog::Now() + " Файл не найден = "_w + path, true);
      log.Problem(" Ошибка в имени директории или файла БД ГЛР.."_w);
      break;
    }
    reader.SetFileName(path);
    reader.Open();
    const bool found = SampleTable(reader);
    reader.Close();
    if (!found)
      log.Problem(SampleLog::Now() + " объект "_w + SampleKeyValue + " не найден в "_w + path, true);
  }
}

void SampleDatabase() {
  SampleLog log(files::JoinPath(ProgramDir, "out.err"));
  Run = RunState{};
  Run.PassColumn = SampleColumn;
  Run.PassFolder = SampleColumn == 2 ? SampleDir2 : SampleDir1;
  if (Settings.SampleDump == 1) {
    log.Line(SampleLog::Now() + ": Программа Kolvm. "_w + ProgramVersion(), true);
    log.Line("БД Сильвар.Каталог лесничеств= "_w + Run.PassFolder);
  }
  SampleTables.Clear();
  SampleFileCount = 4;
  const char prefix = FileSet == 2 ? 'v' : 'f';
  for (const char* name : {"100s.dbf", "200s.dbf", "301s.dbf", "304s.dbf"}) Run.FileList.push_back(prefix + std::string(name));
  CodeCatalogue = TCodeCatalogue{};
  ReadCodeCatalogue(files::JoinPath(ProgramDir, "wkol2013.txt"));
  LogDroppedEntries(log);
  SampleFiles(log);
  ComputeDerivedCells();
  LoadSampledColumn(SampleColumn);
}

std::string SampleProblemsMessage(const std::vector<std::string>& lines) {
  constexpr std::size_t kShown = 5;
  std::string message =
      "Выборка из БД: в файл ошибок out.err записано строк: "_w + std::to_string(lines.size());
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) message += "\n" + text::Trim(lines[i]);
  if (lines.size() > kShown) message += "\n...";
  return message + "\nВсе строки: \"Просмотр  ошибок выборки  из БД Сильвар\" в меню \"Сервис\""_w;
}

SampleLog::SampleLog(std::string path) : path_(std::move(path)) { files::AppendToFile(path_, ""); }

void SampleLog::Line(const std::string& text, bool lineFeedFirst) {
  files::AppendToFile(path_, (lineFeedFirst ? "\n" : "") + text + "\r\n");
}

void SampleLog::Problem(const std::string& text, bool lineFeedFirst) {
  Line(text, lineFeedFirst);
  SampleProblems.push_back(text);
}

std::string SampleLog::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

void ResetSamplingForTesting() {
  SampleKeyField.clear();
  SampleKeyValue.clear();
  FileSet = 1;
  SampleDir1.clear();
  SampleDir2.clear();
  SampleColumn = 1;
  SampleFileCount = 4;
  BatchFileExt.clear();
  SampleProblems.clear();
  SampleTables.Clear();
  CodeCatalogue = TCodeCatalogue{};
  Run = RunState{};
}
