// TFormSvod "Свод таблиц": sums the work files of a subject's forestries into the subject.
// The operator picks the result object, lets "Согласовать" tick its forestries (or ticks
// them by hand) and starts the run; the protocol goes into the protocol window.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"

class TFormSvod : public TForm {
  Q_OBJECT

 public:
  explicit TFormSvod(QWidget* parent = nullptr);

  void FormCreate() override;
  void FormActivate() override;
  void ComboBox1Change();
  void SpeedButton1Click();  // "Согласовать"
  void CheckListBox1Click();
  void CheckListBox1ClickCheck();
  void Button1Click();  // "Начать свод"
  void Button3Click();  // "Просмотреть протокол свода"
  void Button2Click();  // "Выход"

  // What the "Свод" command sets before it shows the window: the units, the work-file
  // extension, the REZ folder shown in Edit2 and the selector's position; ResultReady and
  // ResultWritten := 0.
  void SetUpFromMainWindow(std::uint8_t inObjectUnits, const std::string& workFileExt, const std::string& rezText,
                           std::int32_t objectIndex);

  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox1;
  QLabel* Label4;
  TCheckListBox* CheckListBox1;
  QToolButton* SpeedButton1;
  QLabel* Label1;
  QComboBox* ComboBox1;
  QLabel* Label3;
  QLineEdit* Edit2;
  QPushButton* Button3;
  QPushButton* Button1;
  QPushButton* Button2;

  std::uint8_t InObjectUnits = 0;
  std::string WorkFileExt;
  std::int32_t ObjectIndex = 0;
  std::uint8_t ResultReady = 0;
  std::uint8_t ResultWritten = 0;  // 1 once a run of this showing has written the result file
  std::string RezDir;
  std::string ResultPath;

 private:
  std::vector<std::string> TickedLines() const;
  // Sets the ticks as the program does, which is not the operator's ClickCheck.
  void SetTicks(const std::vector<bool>& ticks);
};

extern TFormSvod* FormSvod;
