// The settings dialog TForm4 ("Настройка программы"): the operator picks the subject from
// the organisation table of the accounting year's NSI folder, has its forestries read and
// sets the options. The dialog keeps all of it to itself: "Применить" stores it in a copy of
// the settings record, makes the copy the record and writes the settings file; "Отмена" and
// the close button leave the record and the file as they were (Escape does nothing). The
// window keeps its controls' states, and the forestries read, from one opening to the next.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/settings.h"
#include "toolkit/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TRadioGroup;

class TForm4 : public TForm {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);

  void FormCreate() override;

  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();  // "область, край, респ."
  void CheckBox4Click();  // "лесничество"
  void CheckBox5Click();
  void ComboBox2Change();
  void Button1Click();  // "Применить"
  void Button2Click();  // "Отмена"

  std::string NsiDir;
  std::string ProgramDir;
  std::string SubjectCode;
  std::uint8_t SubjectChosen = 0;
  // 1 once "Применить" has stored the choice in the settings record; the main window sets
  // it to 0 before each opening.
  std::uint8_t Applied = 0;
  // Runs when "Применить" is pressed, before the choice replaces the record: the opener
  // offers the changes of its current object for saving while that object is still current.
  std::function<void()> BeforeApply;

  QGroupBox* GroupBox1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QComboBox* ComboBox4;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;  // subjects
  QComboBox* ComboBox3;  // forestries
  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup2;
  QCheckBox* CheckBox9;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox6;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  std::string CatalogueFile() const;
  // Empties the forestry list, which then belongs to the subject of the line.
  void EmptyForestryList(const std::string& subjectLine);
  void FillForestryList();
  // The object code of the subject whose forestries the dialog's list holds: the one the
  // dialog last read or emptied them for, else the stored subject (the list then is the
  // settings record's).
  std::string ForestrySubject() const;

  // The forestries read (or emptied) for forestrySubject_, as ComboBox3 shows them; none
  // yet, the settings record's list stands for them.
  std::optional<std::string> forestrySubject_;
  std::vector<LSHrec> forestries_;
};

extern TForm4* Form4;
