// The catalogue editor driven as an operator: the catalogue shown at start-up, one value
// changed in the grid and saved, a missing or broken catalogue, a save that fails.
#include "database/forms/catalogue_editor_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"

namespace {

// The entry count, a second line, then seven lines per entry. The blanks in " 11" and "3 " are
// deliberate: values must be shown and saved as they stand, not trimmed or turned into numbers.
const std::string kCatalogue =
    "3\r\n7\r\n1\r\n0\r\n11\r\n1\r\n1\r\n1\r\n1\r\n"
    "2\r\n 11\r\n3 \r\n2\r\n2\r\n2\r\n1\r\n"
    "3\r\n301\r\n75\r\n4\r\n3\r\n25\r\n1\r\n";

class CatalogueEditorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // form_ owns the window, so the global that CreateForm filled is cleared once the window is
    // gone.
    form_.reset();
    Form17 = nullptr;
  }
  // The form reads the catalogue while it is being created, so the file has to be written first.
  // Passing nullopt leaves the folder without one.
  void Create(const std::optional<std::string>& catalogue) {
    if (catalogue) files::WriteFileAtomic("wkol2013.txt", *catalogue);
    CreateForm(Form17);
    form_.reset(Form17);
  }
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    // The grid holds Windows-1251 text, and the expected values are UTF-8 literals.
    for (int col = 0; col < form_->StringGrid1->ColCount(); ++col)
      cells.push_back(text::Cp1251ToUtf8(form_->StringGrid1->Cells(col, row)));
    return cells;
  }
  // Types a value into a cell through the grid's in-place editor.
  void Type(int col, int row, const std::string& value) {
    // The editor opens on the focused cell, so the focus comes first. Hiding the editor is what
    // puts the typed text into the grid.
    form_->StringGrid1->FocusCell(col, row);
    form_->StringGrid1->ShowEditor();
    form_->StringGrid1->InplaceEditor()->setText(ToQ(value));
    form_->StringGrid1->HideEditor();
  }

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  std::unique_ptr<TForm17> form_;
};

TEST_F(CatalogueEditorTest, ShowsOneEntryPerRowUnderTheTitles) {
  Create(kCatalogue);
  EXPECT_EQ(form_->Caption(), "Список выборки"_w);
  // One title row and three entries make 4 rows; the entry number and seven values make 8 columns.
  EXPECT_EQ(form_->StringGrid1->RowCount(), 4);
  EXPECT_EQ(form_->StringGrid1->ColCount(), 8);
  EXPECT_EQ(form_->StringGrid1->DefaultColWidth(), 48);
  EXPECT_EQ(form_->StringGrid1->DefaultRowHeight(), 18);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"строка", "табл.dbf", "разд.", "код KZ", "поле", "табл.",
                                              "строка", "графа"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "1", "0", "11", "1", "1", "1", "1"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "2", " 11", "3 ", "2", "2", "2", "1"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"3", "3", "301", "75", "4", "3", "25", "1"}));
  const std::vector<std::string> menu = {FromQ(form_->N3->text()), FromQ(form_->N4->text()),
                                         FromQ(form_->N2->text())};
  EXPECT_EQ(menu, (std::vector<std::string>{"Сохранить"_w, "Печать"_w, "Выход"_w}));
}

TEST_F(CatalogueEditorTest, SavingChangesExactlyTheEditedValueLine) {
  Create(kCatalogue);
  // The save must rebuild the file from what was loaded at creation, so this text has to vanish
  // completely.
  files::WriteFileAtomic("wkol2013.txt", "changed on disk meanwhile");
  // Column 0 is the entry number, so column 6 of row 3 is the third entry's sixth value, 25.
  Type(6, 3, "24");
  form_->N3->trigger();
  std::string expected = kCatalogue;
  expected.replace(expected.find("25\r\n"), 2, "24");
  EXPECT_EQ(files::ReadFileBytes("wkol2013.txt"), expected);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(CatalogueEditorTest, ASecondLineOtherThanSevenIsWrittenBackUnchanged) {
  // The 5 does not change how entries are read: each still takes seven lines. It is only kept for
  // saving.
  Create("1\r\n5\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "a", "b", "c", "d", "e", "f", "g"}));
  form_->N3->trigger();
  EXPECT_EQ(files::ReadFileBytes("wkol2013.txt"), "1\r\n5\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
}

TEST_F(CatalogueEditorTest, AMissingCatalogueIsSavedAsTwoZeros) {
  Create(std::nullopt);
  // Nothing was loaded, so the grid keeps its initial five rows, blank below the titles.
  EXPECT_EQ(form_->StringGrid1->RowCount(), 5);
  EXPECT_EQ(Row(1), std::vector<std::string>(8));
  form_->N3->trigger();
  // Both the count and the second line are written as 0, and no entries follow.
  EXPECT_EQ(files::ReadFileBytes("wkol2013.txt"), "0\r\n0\r\n");
}

TEST_F(CatalogueEditorTest, ABrokenCountShowsTheErrorAndKeepsTheTitles) {
  // The count cannot be read as a number, so loading stops at the first line with no entry taken.
  Create("three\r\n7\r\n");
  EXPECT_EQ(Seen(dialogs_), (std::vector<std::string>{"error ok: Invalid numeric input."}));
  // The titles are present although loading failed, so they do not depend on a readable catalogue.
  EXPECT_EQ(Row(0)[1], "табл.dbf");
  EXPECT_EQ(form_->StringGrid1->RowCount(), 5);
  EXPECT_EQ(form_->EntryCount, 0);
}

TEST_F(CatalogueEditorTest, AFailedSaveShowsTheErrorAndKeepsTheFile) {
  Create(kCatalogue);
  // Makes the file readable but not writable. This works only for a user bound by file
  // permissions, which root is not.
  std::filesystem::permissions("wkol2013.txt", std::filesystem::perms::owner_read);
  Type(1, 1, "9");
  form_->N3->trigger();
  EXPECT_EQ(Seen(dialogs_), (std::vector<std::string>{"error ok: File access denied."}));
  // The refused save must leave the old content whole, neither emptied nor partly written.
  EXPECT_EQ(files::ReadFileBytes("wkol2013.txt"), kCatalogue);
}

}  // namespace
