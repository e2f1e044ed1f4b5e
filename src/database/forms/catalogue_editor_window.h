// TForm17 "Список выборки": the code catalogue "wkol2013.txt" of the program folder as a
// grid of one entry per row, edited in place as free text and written back.
#pragma once

#include <QMenuBar>
#include <cstdint>

#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/form.h"

class TForm17 : public TForm {
  Q_OBJECT

 public:
  explicit TForm17(QWidget* parent = nullptr);

  // Titles, then the catalogue as it is at start-up (a missing file leaves the grid empty).
  void FormCreate() override;
  void N3Click();  // "Сохранить"
  void N2Click();  // "Выход"

  QMenuBar* MainMenu1;
  TMenuItem* N3;
  TMenuItem* N4;  // "Печать", without an action
  TMenuItem* N2;
  TStringGrid* StringGrid1;

  // The catalogue's first two lines as read at start-up; 0 when it was missing.
  std::int64_t EntryCount = 0;
  std::int64_t ValuesPerEntry = 0;
};

extern TForm17* Form17;
