/*
 * Builds a whole demo installation on disk: database folders for each accounting year and one
 * program folder. All forest funds are first drawn in memory from one seeded generator, then
 * written year by year as table files for the forestries, the totals of each subject and the
 * organisation list. The catalogue in the program folder names codes and fields of those tables,
 * so its entries and the table contents have to be changed together. Text is converted from UTF-8
 * to Windows-1251, and names in the organisation table go on to the DOS code page.
 */
#include "demo_installation.h"

#include <random>
#include <stdexcept>

#include "demo_tables.h"
#include "help_file.h"
#include "platform/files.h"
#include "platform/text.h"

namespace demo {

namespace {

constexpr char kSuffix[] = "_11";
// Marks the organisation table as DOS text, so its Cyrillic values must go through WinToDos before
// they are added.
constexpr std::uint8_t kLanguageDriverCp866 = 0x65;

// One catalogue entry: kind, a, b, field, target table selector, row, column.
struct Entry {
  // The column is not kept here, because CatalogueText writes 1 for it in each entry.
  int Kind, A, B, Field, Table, Row;
};

// The order of the entries is the order in the catalogue file. The target selector is not the
// table number: table 2 has selector 3, table 6 has 10 and table 4 has 7.
std::vector<Entry> CatalogueEntries() {
  std::vector<Entry> entries;
  // Land categories from f100s: code KZ, area P1, into table 1 (row 4 and 8 are sums).
  for (int row : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13}) entries.push_back({1, 0, row, 1, 1, row});
  entries.push_back({1, 0, 14, 1, 7, 9});  // forest cover
  // Species and age groups from f200s: (KZ, POR) per row of tables 2 (area P1) and 6 (stock P2).
  const std::vector<std::vector<std::pair<int, int>>> speciesRows = {
      {{1, 99}}, {{1, 90}}, {{1, 1}},  {{1, 2}, {1, 3}}, {{1, 4}},  {{1, 5}},  {{2, 90}},
      {{3, 90}}, {{4, 90}}, {{5, 90}}, {{6, 90}},        {{1, 91}}, {{1, 6}},  {{1, 7}},
      {{1, 8}},  {{2, 91}}, {{3, 91}}, {{4, 91}},        {{5, 91}}, {{6, 91}}, {{1, 92}},
      {{1, 9}},  {{1, 10}}, {{2, 92}}, {{3, 92}},        {{4, 92}}, {{5, 92}}, {{6, 92}}};
  // One pass for area and one for stock. The place in the list gives the row, so inserting an item
  // shifts all rows after it. Row 4 has two pairs and so gets two entries for the same cell; each
  // pass adds 29 entries for 28 rows.
  for (int field : {1, 2})
    for (std::size_t r = 0; r < speciesRows.size(); ++r)
      for (const auto& [kz, por] : speciesRows[r])
        entries.push_back({2, kz, por, field, field == 1 ? 3 : 10, static_cast<int>(r) + 1});
  // Productivity: increment P3 and stock P2 into table 4; the mature area goes into table 1
  // row 4, the divisor of the mature stock per hectare, before row 4 is summed.
  entries.push_back({2, 1, 99, 3, 7, 1});
  entries.push_back({2, 1, 90, 3, 7, 2});
  entries.push_back({2, 1, 99, 2, 7, 5});
  entries.push_back({2, 5, 99, 2, 7, 6});
  entries.push_back({2, 1, 90, 2, 7, 7});
  entries.push_back({2, 5, 90, 2, 7, 8});
  entries.push_back({2, 5, 99, 1, 1, 4});
  // Purpose categories from f301s into table 3 (row 1 is table 1's total); all forests first.
  entries.push_back({3, 1, 75, 1, 5, 25});
  const int purposeCodes[] = {2,  3,  4,  10, 11, 12, 13, 14, 15, 16, 20, 21,
                              22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41};
  // The codes fill rows 2 to 24 in list order: code 2 goes to row 2 and code 41 to row 24. The
  // bound must equal the length of the list.
  for (int i = 0; i < 23; ++i) entries.push_back({3, 1, purposeCodes[i], 1, 5, i + 2});
  // Lands needing reforestation from f304s into table 5.
  for (int row = 1; row <= 6; ++row) entries.push_back({3, 4, row, 1, 8, row});
  return entries;
}

// Takes the third and fourth digits, so the year needs four: 2013 gives Sylvar13_11 under the
// root.
std::string YearFolder(const std::string& root, int year) {
  const std::string yy = std::to_string(year).substr(2, 2);
  return files::JoinPath(root, "Sylvar" + yy + kSuffix);
}

std::string W(const char* utf8) { return text::Utf8ToCp1251(utf8); }

// Pads only numbers below 10: 7 gives "07", while 100 would come out with three digits. The
// callers here keep to 99 or less.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The federal agency comes first, then each subject with its administration and its forestries.
// The row number runs on through all of them.
void WriteOrganisationTable(const std::string& path, const std::vector<DemoSubject>& subjects) {
  DbfWriter table({{"N", 'N', 5},
                   {"PR", 'C', 2},
                   {"KOD", 'C', 8},
                   {"VID", 'C', 2},
                   {"OKATO", 'C', 11},
                   {"INN", 'C', 10},
                   {"TIP", 'C', 3},
                   {"KSUB", 'C', 4},
                   {"ADRES", 'C', 40},
                   {"TEL", 'C', 15},
                   {"RUK", 'C', 30},
                   {"NAIM", 'C', 60}},
                  kLanguageDriverCp866);
  int n = 0;
  auto add = [&](const std::string& code, const std::string& kind, const std::string& type,
                 const std::string& subject, const std::string& name) {
    ++n;
    // Some columns are made from the eight-character code: 11500101 gives "2500101000" for OKATO
    // and "6911500101" for INN. The telephone ends in the last two digits of the row number, so
    // row 7 gives 55-07.
    table.AddRecord({std::to_string(n), "01", code, kind, "2" + code.substr(2, 6) + "000", "69" + code, type,
                     subject, WinToDos(W("г. Лесной, ул. Центральная, ") + std::to_string(n)),
                     "(4822) 55-" + TwoDigits(n % 100), "", WinToDos(name)});
  };
  add("11000000", "9", "Fed", "1100", W("Федеральное агентство лесного хозяйства"));
  for (const DemoSubject& subject : subjects) {
    // The four-digit subject code is filled up to eight: 1150 gives 11500000 for the subject and
    // 11500100 for its administration. Forestry codes do not end in 00, so they stay apart from
    // these.
    add(subject.Code + "0000", "1", "Sub", subject.Code, subject.Name);
    add(subject.Code + "0100", "1", "Upr", subject.Code, W("Управление лесами ") + subject.Name);
    for (const DemoObject& f : subject.Forestries)
      add(f.Code, std::string(1, f.Kind), "Les", subject.Code, f.Name);
  }
  table.SaveTo(path);
}

// The key field stands before the table's own fields, so the key is put at the front of each row
// as well; AddRecord throws if the number of values and fields differ. The funds are only pointed
// to and must live until the call returns.
void WriteTable(const std::string& path, const std::string& keyName, std::uint8_t keyWidth, int table,
                const std::vector<std::pair<std::string, const ForestFund*>>& objects, int fillers) {
  std::vector<DbfField> fields = {{keyName, 'C', keyWidth}};
  for (const DbfField& f : TableFields(table)) fields.push_back(f);
  DbfWriter writer(fields);
  for (const auto& [key, fund] : objects)
    for (std::vector<std::string>& row : TableRows(table, *fund, fillers)) {
      row.insert(row.begin(), key);
      writer.AddRecord(row);
    }
  writer.SaveTo(path);
}

void WriteTableSet(const std::string& folder, const std::string& prefix, const std::string& keyName,
                   std::uint8_t keyWidth,
                   const std::vector<std::pair<std::string, const ForestFund*>>& objects,
                   int recordsPerObject) {
  static const char* kNames[] = {"100s.dbf", "200s.dbf", "301s.dbf", "304s.dbf"};
  files::ForceDirectories(folder);
  for (int t = 0; t < 4; ++t) {
    // Only the second table gets the full number of records for each object; the others get an
    // eighth. With 800 that is 800 and 100.
    const int target = t == 1 ? recordsPerObject : recordsPerObject / 8;
    // Counts the rows of an empty fund without fillers, so the fillers make up just the
    // difference. A target below that count gives no fillers, and the regular rows are still
    // written.
    const int base = static_cast<int>(TableRows(t, ForestFund{}, 0).size());
    WriteTable(files::JoinPath(folder, prefix + kNames[t]), keyName, keyWidth, t, objects,
               std::max(0, target - base));
  }
}

// Copies a data file of the installation (UTF-8 text in the source tree) into a folder as
// Windows-1251 text with CR LF line ends.
void CopyDataFile(const std::string& name, const std::string& folder) {
  const std::string source = text::Utf8ToCp1251(GLRDYN_DEMO_DATA) + PathDelim + name;
  // Reading and writing line by line is what replaces the line ends of the source file.
  TextReader in(text::Utf8ToCp1251(files::ReadFileBytes(source)));
  TextWriter out;
  while (!in.Eof()) out.WriteLine(in.ReadLine());
  out.SaveTo(files::JoinPath(folder, name));
}

void WriteProgramFolder(const std::string& folder) {
  files::ForceDirectories(folder);
  files::WriteFileAtomic(files::JoinPath(folder, "wkol2013.txt"), CatalogueText());
  TextWriter readme;
  for (const char* line : {"Версия 6.06.#10  12/02/2013", "",
                           "Что нового:", "- выборка из БД Сильвар 2013 года по каталогу кодов wkol2013.txt;",
                           "- справочник организаций slv_org_11.dbf из НСИ Sylvar12_11 и Sylvar13_11;",
                           "- пакетная выборка по всем лесничествам субъекта;",
                           "- вывод таблиц в книгу Excel по шаблону zap2012.", "",
                           "Перед работой выберите год учета и диск с БД Сильвар."})
    readme.WriteLine(W(line));
  readme.SaveTo(files::JoinPath(folder, "readme.txt"));
  files::WriteFileAtomic(files::JoinPath(folder, "h2.hlp"), HelpFileText());
  CopyDataFile("shbln09.txt", folder);
}

}  // namespace

// The first subject takes its number of forestries from the options and gets two fixed objects
// besides, so it is not empty even for 0. The second has three forestries whatever the options
// say.
std::vector<DemoSubject> DemoSubjects(const DemoOptions& options) {
  static const char* kNames[] = {"Боровое",   "Сосновское", "Еловское",   "Березовское", "Кедровое",
                                 "Дубравное", "Озерное",    "Речное",     "Луговое",     "Полевое",
                                 "Северное",  "Южное",      "Западное",   "Восточное",   "Горное",
                                 "Таежное",   "Ключевское", "Светлое",    "Рябиновое",   "Осиновское",
                                 "Заречное",  "Лесное",     "Ольховское", "Липовое"};
  constexpr int kNameCount = sizeof kNames / sizeof kNames[0];
  auto forestry = [&](const std::string& subject, int i) {
    std::string name = W(kNames[(i - 1) % kNameCount]) + W(" лесничество");
    // The list of 24 names is used again with a number: forestry 24 has the last name, and
    // forestry 25 the first name followed by 2.
    if (i > kNameCount) name += " " + std::to_string((i - 1) / kNameCount + 1);
    // Groups of 99 forestries: 01 to 99 in group 01, then group 02, never a code ending in 00.
    const std::string code = subject + TwoDigits(1 + (i - 1) / 99) + TwoDigits(1 + (i - 1) % 99);
    // Every fifth forestry, starting with the third, is of kind 2: 3, 8, 13 and so on.
    return DemoObject{code, (i % 5 == 3) ? '2' : '1', name};
  };
  DemoSubject main{"1150", W("Лесная область"), {}};
  for (int i = 1; i <= options.Forestries; ++i) main.Forestries.push_back(forestry("1150", i));
  main.Forestries.push_back({"11500201", '5', W("Национальный парк \"Озёрный\"")});
  main.Forestries.push_back({"11507601", '1', W("Военное лесничество")});
  DemoSubject second{"1160", W("Озёрный край"), {}};
  // Starting at 11 gives this subject codes 11600111 to 11600113 and other names than the first
  // forestries of the main subject.
  for (int i = 1; i <= 3; ++i) second.Forestries.push_back(forestry("1160", i + 10));
  return {main, second};
}

// Cyrillic letters move in two blocks because the DOS page splits the small letters: 0xC0 to 0xEF
// become 0x80 to 0xAF, and 0xF0 to 0xFF become 0xE0 to 0xEF. Other bytes stay as they are, and the
// length does not change, so field widths still hold.
std::string WinToDos(const std::string& cp1251) {
  std::string out = cp1251;
  for (char& ch : out) {
    // A plain char may be signed, and then no letter would compare as 0xC0 or more.
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0xC0 && b <= 0xEF)
      ch = static_cast<char>(b - 0x40);  // А..Я, а..п
    else if (b >= 0xF0)
      ch = static_cast<char>(b - 0x10);  // р..я
    else if (b == 0xA8)
      ch = static_cast<char>(0xF0);  // Ё
    else if (b == 0xB8)
      ch = static_cast<char>(0xF1);  // ё
  }
  return out;
}

// The first line holds the number of entries and the second the number of values in each. One
// number per line follows: 107 entries of seven values make 749 lines, 751 with the two at the
// top.
std::string CatalogueText() {
  const std::vector<Entry> entries = CatalogueEntries();
  TextWriter out;
  out.WriteNumberLine(entries.size());
  out.WriteNumberLine(7);
  for (const Entry& e : entries)
    for (int v : {e.Kind, e.A, e.B, e.Field, e.Table, e.Row, 1}) out.WriteNumberLine(v);
  return out.Content();
}

std::string DemoProgramFolder(const std::string& root) { return files::JoinPath(root, "GLR"); }

void MakeDemoInstallation(const std::string& root, const DemoOptions& options) {
  // Checked before anything is drawn or written, so a refused call leaves no folders behind.
  if (options.Years.empty()) throw std::invalid_argument("no accounting years");
  const std::vector<DemoSubject> subjects = DemoSubjects(options);
  // One generator serves all forestries in turn, so another forestry or year in the options
  // changes the draws of those that come after it.
  std::mt19937 rng(options.Seed);
  // Funds per subject, per forestry, per year.
  std::vector<std::vector<std::vector<ForestFund>>> funds(subjects.size());
  for (std::size_t s = 0; s < subjects.size(); ++s)
    for (std::size_t f = 0; f < subjects[s].Forestries.size(); ++f) {
      // The first fund is drawn and each later one grows out of the one before it. The place in
      // Years counts, not the number: the second year listed is one step after the first, even if
      // the numbers are further apart.
      std::vector<ForestFund> years{MakeForestry(rng)};
      while (years.size() < options.Years.size()) years.push_back(NextYear(years.back(), rng));
      funds[s].push_back(std::move(years));
    }
  for (std::size_t y = 0; y < options.Years.size(); ++y) {
    const std::string base = YearFolder(root, options.Years[y]);
    std::vector<ForestFund> subjectFunds;
    for (std::size_t s = 0; s < subjects.size(); ++s) {
      std::vector<std::pair<std::string, const ForestFund*>> objects;
      std::vector<ForestFund> ofYear;
      for (std::size_t f = 0; f < subjects[s].Forestries.size(); ++f) {
        // Points into funds, which was filled completely above and must not grow while these
        // pointers are in use.
        objects.emplace_back(subjects[s].Forestries[f].Code, &funds[s][f][y]);
        ofYear.push_back(funds[s][f][y]);
      }
      WriteTableSet(files::JoinPath(base, subjects[s].Folder()), "f", "LX", 8, objects,
                    options.RecordsPerForestry);
      subjectFunds.push_back(SubjectFund(ofYear));
    }
    std::vector<std::pair<std::string, const ForestFund*>> subjectObjects;
    // A separate loop, because subjectFunds may move its elements while it grows; the addresses
    // are taken once it is complete.
    for (std::size_t s = 0; s < subjects.size(); ++s)
      subjectObjects.emplace_back(subjects[s].SubjectKey(), &subjectFunds[s]);
    // The totals of the subjects go into a folder of their own under a longer key. A target of 0
    // means no filler records.
    WriteTableSet(files::JoinPath(base, "9999"), "v", "UNIK_KOD", 10, subjectObjects, 0);
    const std::string yy = std::to_string(options.Years[y]).substr(2, 2);
    const std::string nsi = files::JoinPath(base, "NSI" + yy + kSuffix);
    files::ForceDirectories(nsi);
    WriteOrganisationTable(files::JoinPath(nsi, "slv_org_11.dbf"), subjects);
  }
  // Written once, after the loop, since the program folder serves all years.
  WriteProgramFolder(DemoProgramFolder(root));
}

}  // namespace demo
