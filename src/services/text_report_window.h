// TForm5 "Печать в текстовом формате": the text report of the current object, built from
// the template "shbln09.txt" into TXT/<object code>.txt and shown in the protocol window.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"

// The path of the last report written; empty until the first report.
extern std::string ReportPath;

class TForm5 : public TForm {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);

  void FormCreate() override;
  // Builds ReportLines from the template, sets the protocol window's ExpectedLines and
  // ReportPath, and writes the report file. Without a template it does nothing and returns
  // false.
  bool BuildTextReport();
  void WriteReportFile();
  void Button1Click();  // "Печатать"
  void Button2Click();  // "Отмена"
  void Button3Click();  // "Настройки принтера"

  TRadioGroup* RadioGroup1;
  QLabel* Label1;
  TCheckListBox* CheckListBox1;
  QPushButton* Button3;
  QPushButton* Button1;
  QPushButton* Button2;

  std::vector<std::string> ReportLines;
  // Set by the opener.
  std::string YearCaption1;
  std::string YearCaption2;
  std::int32_t Level = 1;
  std::string ProgramDir;
  std::string ObjectCode;  // characters 1 to 8 of the selector's text
  std::string ObjectName;  // the selector's text from character 9 on
};

extern TForm5* Form5;
