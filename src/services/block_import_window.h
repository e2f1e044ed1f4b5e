// TForm20 "Импорт данных ": reads the per-block files of an object into the working set
// and writes them as a work file under the REZ folder.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/path_edits.h"

class TForm20 : public TForm {
  Q_OBJECT

 public:
  explicit TForm20(QWidget* parent = nullptr);

  void FormCreate() override;
  void RadioGroup1Click();  // "Учет"
  void SpinEdit1Change();
  void FilenameEdit1AfterDialog(std::string& name, bool& action);
  void Button1Click();  // "Загрузить и преобразовать в WIN-формат"
  void Button2Click();  // "Отмена"

  QLabel* Label1;
  TFilenameEdit* FilenameEdit1;
  QLineEdit* Edit1;  // the name of the work file to write
  QLabel* Label2;
  TSpinEdit* SpinEdit1;
  TRadioGroup* RadioGroup1;
  QPushButton* Button1;
  QPushButton* Button2;

  std::string ImportDir;   // the chosen block file's folder, with its separator
  std::string ObjectCode;  // the first 8 characters of the chosen file's name
  std::string ExtPrefix;   // ".0" yearly, ".p" five-yearly
  std::string YearYY;
  std::int32_t YearStep = 1;
  std::string ProgramDir;  // the work file goes to its "REZ" subfolder; the program folder at creation

 private:
  void ShowWorkFileName();
};

extern TForm20* Form20;
