// The demo installation: a synthetic but consistent region for the run command, the tests
// and the benchmarks. Under its root folder (the root of a drive):
//   Sylvar<yy>_11/<subject folder>/f100s.dbf f200s.dbf f301s.dbf f304s.dbf  (key "LX")
//   Sylvar<yy>_11/9999/v100s.dbf ... v304s.dbf                              (key "UNIK_KOD")
//   Sylvar<yy>_11/NSI<yy>_11/slv_org_11.dbf                                 (organisations)
//   GLR/wkol2013.txt readme.txt h2.hlp shbln09.txt                         (program folder)
#pragma once

#include <string>
#include <vector>

namespace demo {

struct DemoOptions {
  std::vector<int> Years{2012, 2013};
  // Ordinary forestries of the main subject; a national park (kind '5') and a forestry of
  // group 76 come on top.
  int Forestries = 24;
  // Records of each forestry in f200s.dbf (the other tables get an eighth of it); fewer
  // than the records the catalogue reads gives just those.
  int RecordsPerForestry = 0;
  unsigned Seed = 2013;
};

struct DemoObject {
  std::string Code;  // 8 characters
  char Kind = '1';
  std::string Name;  // Windows-1251
};

struct DemoSubject {
  std::string Code;  // 4 characters
  std::string Name;  // Windows-1251
  std::vector<DemoObject> Forestries;
  std::string Folder() const { return Code.substr(2, 2) + "00"; }
  std::string SubjectKey() const { return "999" + Folder() + "002"; }
};

// The subjects of the demo region: the main one ("1150") and a small second one ("1160").
std::vector<DemoSubject> DemoSubjects(const DemoOptions& options);

// Windows-1251 text in code page 866, as the organisation table stores names.
std::string WinToDos(const std::string& cp1251);

// The code catalogue "wkol2013.txt" that feeds every sampled row of tables 1 to 6.
std::string CatalogueText();

// The program folder of an installation made at root.
std::string DemoProgramFolder(const std::string& root);

// Writes the whole installation under root (Windows-1251 path).
void MakeDemoInstallation(const std::string& root, const DemoOptions& options);

}  // namespace demo
