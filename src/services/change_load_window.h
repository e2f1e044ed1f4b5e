// TForm15 "Загрузка изменений": loads a change file into the work files of the forestries
// it names, and shows the import's protocol.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/path_edits.h"

class TForm15 : public TForm {
  Q_OBJECT

 public:
  explicit TForm15(QWidget* parent = nullptr);

  void FormCreate() override;
  void FormActivate() override;
  void FilenameEdit1Change();
  // Ticks every line of the list; the opener calls it after filling the list.
  void CheckAllForestries();
  void Button1Click();  // "Загрузить"
  void Button3Click();  // "Просмотреть протокол"
  void Button2Click();  // "Отмена"

  QLabel* Label1;
  TCheckListBox* CheckListBox1;
  QLabel* Label2;
  TFilenameEdit* FilenameEdit1;
  QPushButton* Button3;
  QPushButton* Button1;
  QPushButton* Button2;

  std::string ProgramDir;   // the starting folder of the file picker
  std::string RezDir;       // the folder of the work files
  std::string WorkFileExt;  // ".0" + two-digit accounting year
};

extern TForm15* Form15;
