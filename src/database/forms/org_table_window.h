// The organisation-table reader TForm8: a window that is never shown. The settings dialog
// sets CatalogueFile and calls its two readings of "slv_org_11.dbf"; they move the window's
// progress bar and label as they go. A table that holds fewer records than its header
// counts is read for those it holds, and a warning names it.
#pragma once

#include <string>
#include <vector>

#include "database/dbase_reader.h"
#include "database/org_table.h"
#include "toolkit/form.h"

class QLabel;
class QProgressBar;

class TForm8 : public TForm {
  Q_OBJECT

 public:
  explicit TForm8(QWidget* parent = nullptr);

  // Replaces the settings dialog's subject list with the table's subject lines.
  void FillSubjectList();
  // Replaces forestries with those of the settings dialog's SubjectCode.
  void LoadForestryList(std::vector<LSHrec>& forestries);

  std::string CatalogueFile;
  TDBaseN Reader;

  QProgressBar* ProgressBar1;
  QLabel* Label1;

 private:
  org_table::Progress BarProgress();
};

extern TForm8* Form8;
