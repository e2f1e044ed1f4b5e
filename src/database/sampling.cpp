/*
 * Sums catalogued field values of dBase records into sample tables, per object key. The
 * TSamplePass constructor reads the catalogue and gives each object its own copy, ReadTables hands
 * the records to the objects, and FinishRun logs, derives cells and copies the column into
 * WorkingSet. ReadTables works on the pass's own members, while the constructor and FinishRun
 * write globals and so must not overlap with those of another pass. Errors met while reading are
 * kept in the pass and raised again by LogRun.
 */
#include "database/sampling.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>

#include "database/dbf_scan.h"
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

std::int32_t Saturated(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Every kind other than 1 and 2 selects the kind-3 list, so callers check the range 1 to 3 first.
std::vector<CatalogEntry>& EntriesOf(TCodeCatalogue& cat, std::uint8_t kind) {
  return kind == 1 ? cat.Kind1Entries : kind == 2 ? cat.Kind2Entries : cat.Kind3Entries;
}

bool Matches(const RecordCodes& r, const CatalogEntry& e) {
  switch (r.Kind) {
    case 1: return e.B == r.Code;
    case 2: return e.A == r.Code && e.B == r.Species;
    default: return e.A == r.FileNumber && e.B == r.Code;
  }
}

// Files an entry under its kind and marks its codes in the sets that let a record be rejected
// without searching the list. A kind outside 1 to 3 is ignored without being counted in Dropped.
// An entry over the limit is counted but sets no code bits, so the sets describe kept entries.
void AddEntry(std::uint8_t kind, const CatalogEntry& e) {
  TCodeCatalogue& cat = CodeCatalogue;
  if (kind < 1 || kind > 3) return;
  std::vector<CatalogEntry>& list = EntriesOf(cat, kind);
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

// The lines about a catalogue that does not hold what its counts say, or whose entries of
// a kind were too many.
void LogCatalogueProblems(SampleLog& log, const TCodeCatalogue& cat) {
  const std::string prefix = " Каталог wkol2013.txt: "_w;
  const CatalogueExtent& extent = cat.Extent;
  if (extent.Entries < 0 || extent.ValuesPerEntry < 0)
    log.Problem(SampleLog::Now() + prefix + "отрицательное число записей или значений записи: "_w +
                    std::to_string(extent.Entries) + " " + std::to_string(extent.ValuesPerEntry),
                true);
  if (extent.ValuesPresent < extent.ValuesWanted)
    log.Problem(SampleLog::Now() + prefix + "файл обрывается, значений "_w +
                    std::to_string(extent.ValuesPresent) + " из "_w + std::to_string(extent.ValuesWanted),
                true);
  for (int kind = 1; kind <= 3; ++kind)
    if (cat.Dropped[kind] > 0)
      log.Problem(SampleLog::Now() + prefix + "записей вида "_w + std::to_string(kind) +
                      " больше 100, не учтено "_w + std::to_string(cat.Dropped[kind]),
                  true);
}

const CodeSet& ActiveCodes(const TCodeCatalogue& cat, std::uint8_t kind) {
  return kind == 1 ? cat.Kind1Codes : kind == 2 ? cat.Kind2Codes : cat.Kind3Codes;
}

// The first entry of the record's kind, not yet taken by this object, that matches the
// record: it becomes the target, it is taken (all its values set to 0, so that it still
// matches but ends the search), and its field number is the result; 0 when none matches.
std::uint8_t FindCatalogEntry(TCodeCatalogue& entries, const RecordCodes& r, CatalogEntry& target) {
  // Works on the object's own copy of the entries, which it changes. Taking an entry here leaves
  // it available to the other objects of the pass.
  if (r.Kind < 1 || r.Kind > 3) return 0;
  for (CatalogEntry& e : EntriesOf(entries, r.Kind)) {
    if (!Matches(r, e)) continue;
    target = e;
    const std::uint8_t field = e.C;
    e = CatalogEntry{};
    return field;
  }
  return 0;
}

// Adds the number of the text to the target's cell in the pass column.
void AccumulateValue(TableSet& tables, std::uint8_t column, const CatalogEntry& target,
                     std::string_view text) {
  const int type = SampleTableType(target.Table);
  if (type == 0) return;
  const Block table = tables.Left(type);
  // Rows outside the table (row 0 included) are ignored.
  if (!table.Contains(target.Row, column)) return;
  std::int32_t& cell = table.At(target.Row, column);
  // Added as unsigned numbers, so a sum beyond 32 bits wraps instead of being undefined signed
  // overflow.
  cell = static_cast<std::int32_t>(static_cast<std::uint32_t>(cell) +
                                   static_cast<std::uint32_t>(NumberOfText(text)));
}

void SetDerived(Block table, int row, int column, std::int64_t value) {
  table.At(row, column) = Saturated(value);
}

// Must run once on freshly sampled values, because rows 5 to 8 of t4 are both input and result.
// With t4 row 5 at 30 and t1 row 2 at 200 the row becomes 30 * 100 / 200 = 15; a second call would
// make it 7. FinishRun ensures this by copying the object's tables first.
void ComputeDerivedCells(TableSet& tables, int k) {
  if (k < 1 || k > 4) return;
  const Block t1 = tables.Left(1), t2 = tables.Left(2), t3 = tables.Left(3), t4 = tables.Left(4);
  // Widened to 64 bits so that the products with 10000 and the sums below cannot overflow;
  // SetDerived then clamps the result to the 32-bit cell.
  auto v = [k](const Block& b, int row) { return static_cast<std::int64_t>(b.At(row, k)); };
  SetDerived(t4, 3, k, RoundedQuotient(v(t4, 1) * 10000, v(t1, 2)));
  SetDerived(t4, 4, k, RoundedQuotient(v(t4, 2) * 10000, v(t2, 2)));
  SetDerived(t4, 5, k, RoundedQuotient(v(t4, 5) * 100, v(t1, 2)));
  // Reads row 4 of t1 as sampled, before that row is replaced by its sum further down.
  SetDerived(t4, 6, k, RoundedQuotient(v(t4, 6) * 100, v(t1, 4)));
  SetDerived(t4, 7, k, RoundedQuotient(v(t4, 7) * 100, v(t2, 2)));
  SetDerived(t4, 8, k, RoundedQuotient(v(t4, 8) * 100, v(t2, 10)));
  // Row 8 must be summed before row 4, which includes it.
  SetDerived(t1, 8, k, v(t1, 9) + v(t1, 10) + v(t1, 11) + v(t1, 12));
  SetDerived(t1, 4, k, v(t1, 5) + v(t1, 6) + v(t1, 7) + v(t1, 8));
  SetDerived(t3, 1, k, v(t1, 1));
}

// The key of a record against the key of the record before: the 8-byte codes of
// forestries compare as one word, without a library call.
bool SameKey(std::string_view a, std::string_view b) {
  // Sizes are compared first, so both memcpy calls below read exactly 8 bytes that exist. memcpy
  // also avoids any demand on the alignment of the text.
  if (a.size() != b.size()) return false;
  if (a.size() != sizeof(std::uint64_t)) return a == b;
  std::uint64_t x = 0, y = 0;
  std::memcpy(&x, a.data(), sizeof x);
  std::memcpy(&y, b.data(), sizeof y);
  return x == y;
}

// ReadTables takes these names apart by position: in "f304s.dbf" the character after the prefix
// gives kind 3 and the next two give file number 4. There may be at most four names, the size of
// ObjectRun::Found.
std::vector<std::string> FileList() {
  const char prefix = FileSet == 2 ? 'v' : 'f';
  std::vector<std::string> names;
  for (const char* name : {"100s.dbf", "200s.dbf", "301s.dbf", "304s.dbf"})
    names.push_back(prefix + std::string(name));
  return names;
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

std::int64_t RoundedQuotient(std::int64_t p, std::int64_t d) {
  // Also keeps a zero divisor, such as an empty cell, from reaching the division.
  if (d <= 0) return 0;
  const std::int64_t q = p / d, r = p % d;
  // An exact half is not rounded up: 7 / 2 gives 3, while 8 / 3 has remainder 2 and gives 3. For a
  // negative p the remainder is not positive, so the quotient stays truncated: -8 / 3 gives -2.
  return 2 * r > d ? q + 1 : q;
}

// Adds to the entries already in CodeCatalogue, so a caller must empty it first, as the
// TSamplePass constructor does.
void ReadCodeCatalogue(const std::string& path) {
  TextReader in = TextReader::Open(path);
  CatalogueExtent extent;
  // Each value is counted when the file still holds one.
  auto value = [&in, &extent] {
    // Checked before the read, because a missing value comes back as 0 and could not be told from
    // a written 0 afterwards.
    if (!in.SeekEof()) ++extent.ValuesPresent;
    return in.ReadIntegerLine();
  };
  // Keeps the low 8 bits: 300 becomes 44.
  auto next = [&value] { return static_cast<std::uint8_t>(value()); };
  extent.Entries = value();
  extent.ValuesPerEntry = value();
  // A negative count wraps to a large one, -1 to 65535; the end-of-file test in the loop then
  // stops the reading.
  const auto n = static_cast<std::uint16_t>(extent.Entries);
  const auto m = static_cast<std::uint16_t>(extent.ValuesPerEntry);
  // Kind, A, B and C are read whatever M says, hence at least 4 per entry. N = 2 with M = 7 wants
  // 2 + 14 = 16 values; with M = 3 it wants 2 + 8 = 10.
  extent.ValuesWanted = 2 + std::int64_t{n} * std::max<std::int64_t>(m, 4);
  // Past the end of the file every value reads as 0, so the remaining entries have kind 0.
  for (int i = 0; i < n && !in.Eof(); ++i) {
    const std::uint8_t kind = next();
    CatalogEntry e;
    e.A = next();
    e.B = next();
    e.C = next();
    // With M = 7 this reads the table, row and column. Values beyond those are read and dropped,
    // so that the next entry starts at its own kind.
    for (int j = 0; j + 4 < m && !in.Eof(); ++j) {
      const std::uint8_t v = next();
      if (j == 0) e.Table = v;
      if (j == 1) e.Row = v;
      if (j == 2) e.Column = v;
    }
    AddEntry(kind, e);
  }
  CodeCatalogue.Extent = extent;
  if (!CodeCatalogue.Kind3Entries.empty()) CodeCatalogue.Kind3Entries.front().B = kFirstKind3Code;
  // AddEntry marked the code as it stood in the file. Without this bit SampleTable would pass over
  // the records that the changed entry matches.
  CodeCatalogue.Kind3Codes.set(kFirstKind3Code);
}

// SampleTables must already hold the run's result. Cells outside a block of the working set are
// skipped, and its other columns keep their values.
void LoadSampledColumn(std::uint8_t column) {
  for (int type = 1; type <= TableTypeCount; ++type) {
    const Block from = SampleTables.Left(type), to = WorkingSet.Left(type);
    for (int row = 1; row <= to.Rows(); ++row)
      if (to.Contains(row, column)) to.At(row, column) = from.At(row, column);
  }
}

void SampleDatabase() {
  TSamplePass pass(SampleColumn, {SampleKeyValue});
  pass.ReadTables();
  pass.FinishRun(SampleKeyValue);
}

// Copies the parameters into members, so later changes to the globals do not affect this pass. A
// repeated key gives one object.
TSamplePass::TSamplePass(std::uint8_t column, const std::vector<std::string>& keys)
    : column_(column),
      folder_(column == 2 ? SampleDir2 : SampleDir1),
      tableNames_(FileList()),
      keyField_(SampleKeyField) {
  if (keys.empty()) return;
  for (const std::string& key : keys) objects_.try_emplace(key);
  SampleFileCount = 4;
  CodeCatalogue = TCodeCatalogue{};
  try {
    ReadCodeCatalogue(files::JoinPath(ProgramDir, "wkol2013.txt"));
  } catch (...) {
    // Kept rather than raised, so that each object's run can first write its opening log lines and
    // then fail. catalogueRead_ stays false, which makes ReadTables return at once.
    failure_ = std::current_exception();
    return;
  }
  catalogue_ = CodeCatalogue;
  catalogueRead_ = true;
  for (auto& [key, object] : objects_) object.Entries = catalogue_;
}

// Stops at the first table that is missing or fails; later tables get no visit and so no log
// lines. What was sampled before that stays in the objects.
void TSamplePass::ReadTables() {
  if (!catalogueRead_) return;
  for (const std::string& name : tableNames_) {
    const auto kind = static_cast<std::uint8_t>(name[1] - '0');
    const auto fileNumber = static_cast<std::uint8_t>(kind == 3 ? NumberOfText(name.substr(2, 2)) : 0);
    // A kind-3 table whose file number has no catalogue entry is skipped before a visit is
    // recorded, so neither its absence nor a missing object in it is reported.
    if (kind == 3 && !catalogue_.Kind3FileNumbers.test(fileNumber)) continue;
    // Recorded before the table is opened, so a failure still has its path for the log. The
    // reference stays valid because SampleTable adds no visits.
    TableVisit& visit =
        visits_.emplace_back(TableVisit{(folder_ + PathDelim + name).substr(0, kMaxTablePath)});
    if (!files::FileExists(visit.Path)) {
      visit.Result = TableVisit::Missing;
      return;
    }
    try {
      TDbfScan table(visit.Path);
      visit.MissingRecords = table.MissingRecordsNote();
      SampleTable(table, kind, fileNumber);
    } catch (...) {
      visit.Result = TableVisit::Failed;
      failure_ = std::current_exception();
      return;
    }
  }
}

TSamplePass::TableFields::TableFields(const TDbfScan& table, std::string_view keyField, std::uint8_t kind)
    : Key(table.Span(table.FieldNumber(keyField))),
      Code(table.Span(table.FieldNumber(kind == 3 ? "KC" : "KZ"))),
      Species(table.Span(table.FieldNumber("POR"))) {
  // Starts at 1, since field number 0 means that no entry was found and is not used as an index.
  // Looking the fields up once per table spares a name search for each record.
  for (int c = 1; c < 256; ++c) Values[c] = table.Span(table.FieldNumber("P" + std::to_string(c)));
}

// The transparent hash lets the raw field text be looked up without building a string for it. The
// returned pointer stays good while reading, as objects are added in the constructor alone.
TSamplePass::ObjectRun* TSamplePass::ObjectOf(std::string_view key) {
  const auto found = objects_.find(key);
  return found == objects_.end() ? nullptr : &found->second;
}

// Every record of the table goes to the object whose key it holds, if the pass has it;
// only the key is looked at before that.
void TSamplePass::SampleTable(TDbfScan& table, std::uint8_t kind, std::uint8_t fileNumber) {
  const std::size_t visit = visits_.size() - 1;
  const TableFields fields(table, keyField_, kind);
  const CodeSet& codes = ActiveCodes(catalogue_, kind);
  ObjectRun* object = nullptr;
  std::string objectKey;
  bool first = true;
  while (table.NextBlock())
    for (std::int32_t i = 0; i < table.BlockRecords(); ++i) {
      // The records of one object mostly lie together: the key of the record before is tried first.
      const std::string_view key = table.Field(i, fields.Key);
      // The flag forces a lookup for the first record, whose key could otherwise equal the still
      // empty objectKey and leave object null. Keys that the pass lacks are remembered too, so a
      // run of foreign records costs one lookup.
      if (first || !SameKey(key, objectKey)) {
        object = ObjectOf(key);
        objectKey = key;
        first = false;
        // Set on the key alone, before the code is tested: an object whose records all have
        // uncatalogued codes still counts as found.
        if (object != nullptr) object->Found[visit] = true;
      }
      if (object == nullptr) continue;
      // Only a record whose code is catalogued is looked at further.
      const RecordCodes r{kind, fileNumber,
                          static_cast<std::uint8_t>(NumberOfText(table.Field(i, fields.Code)))};
      if (codes.test(r.Code)) SampleRecord(*object, table, i, r, fields);
    }
}

// A record of the object whose code is catalogued: with its species catalogued too for
// kind 2, it gives its values, each to the first entry of its codes that the object has
// not yet taken.
void TSamplePass::SampleRecord(ObjectRun& object, const TDbfScan& table, std::int32_t i, RecordCodes r,
                               const TableFields& fields) const {
  if (r.Kind == 2) {
    r.Species = static_cast<std::uint8_t>(NumberOfText(table.Field(i, fields.Species)));
    if (!catalogue_.Kind2Species.test(r.Species)) return;
  }
  CatalogEntry target;
  // One record can serve several entries. With two kind-1 entries for code 5, fields 3 and 7, the
  // record gives P3 and then P7, and the third search returns 0. A later record of the same object
  // with code 5 finds both entries taken and adds nothing.
  for (std::uint8_t c; (c = FindCatalogEntry(object.Entries, r, target)) != 0;)
    AccumulateValue(object.Tables, column_, target, table.Field(i, fields.Values[c]));
}

// The key must be one the pass was built with, otherwise at() throws. SampleTables is replaced
// before LogRun, so it holds the sampled values even when LogRun raises; the derived cells and
// WorkingSet are then left alone.
void TSamplePass::FinishRun(const std::string& key) const {
  SampleLog log(files::JoinPath(ProgramDir, "out.err"));
  const ObjectRun& object = objects_.at(key);
  SampleTables = object.Tables;
  LogRun(log, key, object);
  ComputeDerivedCells(SampleTables, column_);
  LoadSampledColumn(column_);
}

// The lines the run of the key writes, in its order; the pass's failure is raised where
// the run meets it.
void TSamplePass::LogRun(SampleLog& log, const std::string& key, const ObjectRun& object) const {
  const bool dump = Settings.SampleDump == 1;
  if (dump) {
    log.Line(SampleLog::Now() + ": Программа Kolvm. "_w + ProgramVersion(), true);
    log.Line("БД Сильвар.Каталог лесничеств= "_w + folder_);
  }
  if (!catalogueRead_) std::rethrow_exception(failure_);
  LogCatalogueProblems(log, catalogue_);
  for (std::size_t i = 0; i < visits_.size(); ++i) {
    const TableVisit& visit = visits_[i];
    if (dump) log.Line(SampleLog::Now() + "  Выборка производится из "_w + visit.Path);
    switch (visit.Result) {
      case TableVisit::Missing:
        log.Problem(SampleLog::Now() + " Файл не найден = "_w + visit.Path, true);
        log.Problem(" Ошибка в имени директории или файла БД ГЛР.."_w);
        // A missing table ends the log lines but is not an error: FinishRun goes on to derive and
        // copy what the earlier tables gave.
        return;
      case TableVisit::Failed: std::rethrow_exception(failure_);
      case TableVisit::Read:
        if (!visit.MissingRecords.empty()) log.Problem(SampleLog::Now() + " " + visit.MissingRecords, true);
        // Found is indexed by visit, not by place in the file list, so skipped tables do not shift
        // it.
        if (!object.Found[i])
          log.Problem(SampleLog::Now() + " объект "_w + key + " не найден в "_w + visit.Path, true);
        break;
    }
  }
}

std::string SampleProblemsMessage(const std::vector<std::string>& lines) {
  constexpr std::size_t kShown = 5;
  std::string message =
      "Выборка из БД: в файл ошибок out.err записано строк: "_w + std::to_string(lines.size());
  // Trimmed because logged lines may begin with a blank. With 7 lines the message gives the number
  // 7, shows five and ends the list with "...".
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) message += "\n" + text::Trim(lines[i]);
  if (lines.size() > kShown) message += "\n...";
  return message + "\nВсе строки: \"Просмотр  ошибок выборки  из БД Сильвар\" в меню \"Сервис\""_w;
}

// Appending an empty text creates the file even when the run has nothing to log.
SampleLog::SampleLog(std::string path) : path_(std::move(path)) { files::AppendToFile(path_, ""); }

void SampleLog::Line(const std::string& text, bool lineFeedFirst) {
  files::AppendToFile(path_, (lineFeedFirst ? "\n" : "") + text + "\r\n");
}

void SampleLog::Problem(const std::string& text, bool lineFeedFirst) {
  Line(text, lineFeedFirst);
  // The text is stored without the line feed and line end that Line adds to the file.
  SampleProblems.push_back(text);
}

std::string SampleLog::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  // tm counts months from 0 and years from 1900, hence the additions. The hour has no leading
  // zero, as in 9:07:02.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// Restores the sampling globals to their initial values. WorkingSet and Settings are not touched.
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
}
