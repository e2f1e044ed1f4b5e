// TForm24 "Запись в книгу Excel": writes the five dynamics tables of every checked object
// into a workbook made from the template "zap2012.xlsx", saved as TXT/<code>_<year>.xlsx.
// The work is done by services/excel_output_core; the window holds the controls.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"

class TForm24 : public TForm {
  Q_OBJECT

 public:
  explicit TForm24(QWidget* parent = nullptr);

  void FormCreate() override;
  void FormActivate() override;
  void RadioGroup1Click();
  void CheckBox1Click();
  void CheckListBox1ClickCheck();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();

  // What the main window's "EXCEL" command sets before it shows the window modally: the
  // level, the work-file extension, the years (the first four characters of the two year
  // captions), the level text of Edit2, a copy of the selector's lines and its text.
  void SetUpFromMainWindow(std::uint8_t level, const std::string& workFileExt, const std::string& yearCaption1,
                           const std::string& yearCaption2, const std::vector<std::string>& selectorLines,
                           const std::string& selectorText);

  // The chosen item of RadioGroup1: 0 saved versions, 1 work files.
  int RadioGroup1ItemIndex() const;
  // Whether line i of CheckListBox1 is checked; sets a check as the program does (which
  // does not count as the operator's click).
  bool Checked(int i) const;
  void SetChecked(int i, bool checked);

  QLabel* Label4;
  QLineEdit* Edit2;
  QCheckBox* CheckBox1;
  QGroupBox* RadioGroup1;
  std::array<QRadioButton*, 2> RadioGroup1Items;
  QLabel* Label1;
  TCheckListBox* CheckListBox1;
  QPushButton* Button3;
  QPushButton* Button4;
  QLineEdit* Edit3;
  QPushButton* Button1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit1;
  QPushButton* Button2;

  std::uint8_t Level = 0;
  std::string WorkFileExt;
  std::string Year1;
  std::string Year2;
  std::vector<std::string> Objects;
  std::string ObjectText;
  std::string StartDir;
  std::uint8_t ShowExcel = 0;
  std::int32_t SelectedIndex = -1;
  std::string SourcePath;

 private:
  void UpdateCodeStart();
  // The source and the result path of an object line; empty for a code that cannot name a file.
  std::string SourcePathOf(const std::string& line) const;
  std::string ResultPathOf(const std::string& line) const;
  void ShowResultPath(const std::string& path);
};

extern TForm24* Form24;
