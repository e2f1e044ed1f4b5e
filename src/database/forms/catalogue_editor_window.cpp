/*
 * Shows the text catalogue wkol2013.txt as an editable grid and writes the cells back as text.
 * FormCreate fills the grid and keeps the two header numbers; N3Click rebuilds the whole file from
 * those numbers and the grid, so it relies on FormCreate having run. Grid row 0 holds titles and
 * column 0 row numbers, which puts Entries[r][c] at grid row r + 1, column c + 1.
 */
#include "database/forms/catalogue_editor_window.h"

#include <QVBoxLayout>
#include <string>

#include "database/catalogue_cells.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"

TForm17* Form17 = nullptr;

namespace {

std::string CataloguePath() { return files::JoinPath(ProgramDir, "wkol2013.txt"); }

}  // namespace

TForm17::TForm17(QWidget* parent) : TForm(parent) {
  SetCaption("Список выборки"_w);
  MainMenu1 = new QMenuBar(this);
  N3 = AddMenuItem(MainMenu1, "Сохранить"_w);
  N4 = AddMenuItem(MainMenu1, "Печать"_w);
  N2 = AddMenuItem(MainMenu1, "Выход"_w);
  StringGrid1 = new TStringGrid;
  StringGrid1->SetColCount(1 + CatalogueRowValues);
  StringGrid1->SetRowCount(5);
  StringGrid1->SetDefaultColWidth(48);
  StringGrid1->SetDefaultRowHeight(18);
  StringGrid1->SetOptions(goEditing);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(StringGrid1);
  resize(420, 360);

  N3->OnClick = [this] { N3Click(); };
  N2->OnClick = [this] { N2Click(); };
}

void TForm17::FormCreate() {
  // The loop below reads titles 0 to CatalogueRowValues, so this array of eight must grow along
  // with that constant.
  static const char* const kTitles[] = {"строка", "табл.dbf", "разд.",  "код KZ",
                                        "поле",   "табл.",    "строка", "графа"};
  for (int col = 0; col <= CatalogueRowValues; ++col)
    StringGrid1->SetCells(col, 0, text::Utf8ToCp1251(kTitles[col]));
  if (!files::FileExists(CataloguePath())) return;
  const CatalogueCells cells = ReadCatalogueCells(CataloguePath());
  EntryCount = cells.EntryCount;
  ValuesPerEntry = cells.ValuesPerEntry;
  StringGrid1->SetRowCount(static_cast<int>(EntryCount) + 1);
  for (int row = 1; row <= EntryCount; ++row) {
    StringGrid1->SetCells(0, row, std::to_string(row));
    for (int col = 1; col <= CatalogueRowValues; ++col)
      StringGrid1->SetCells(col, row, cells.Entries[row - 1][col - 1]);
  }
}

void TForm17::N3Click() {
  CatalogueCells cells;
  cells.EntryCount = EntryCount;
  cells.ValuesPerEntry = ValuesPerEntry;
  // The number of entries written is the count read at start-up, not the grid's row count.
  cells.Entries.resize(static_cast<std::size_t>(EntryCount));
  for (int row = 1; row <= EntryCount; ++row)
    for (int col = 1; col <= CatalogueRowValues; ++col)
      cells.Entries[row - 1][col - 1] = StringGrid1->Cells(col, row);
  WriteCatalogueCells(CataloguePath(), cells);
}

void TForm17::N2Click() { Close(); }
