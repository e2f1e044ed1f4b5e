// The per-block file windows driven as an operator: the export to the DOS block format,
// the import back into a work file byte for byte, and the row picking of the export window.
#include <gtest/gtest.h>

#include <memory>

#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "services/block_export_window.h"
#include "services/block_import_window.h"
#include "services/dos_export_window.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"

namespace {

// A working set whose every cell differs, with the differences derived as an import
// derives them.
void FillWorkingSet() {
  // Cell 10 of block 2 gets 2010, so a value tells its block and position, and a swapped or
  // shifted block cannot pass a byte comparison.
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = WorkingSet.Get(k);
    for (int i = 0; i < block.CellCount(); ++i) block.Cells()[i] = k * 1000 + i;
  }
  // Has to come after the fill, which also wrote plain numbers into the difference blocks.
  ComputeDifferences();
}

// The block exactly as it lies in memory, which is what an exported file must contain.
std::string BlockBytes(int block) {
  const Block b = WorkingSet.Get(block);
  return std::string(reinterpret_cast<const char*>(b.Cells()), b.ByteSize());
}

// The table store is global, so it is reset on both sides of each test. Relative names such as
// "REZ" and paths built with dir_.File() lead to the same folders.
class BlockFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTableStoreForTesting();
    files::CreateDir("REZ");
    files::CreateDir("OUT");
  }
  void TearDown() override { ResetTableStoreForTesting(); }

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
};

TEST_F(BlockFilesTest, DosExportWritesOneFilePerBlockIntoAnExistingFolder) {
  TForm23 form;
  EXPECT_EQ(form.DirectoryEdit1->Text(), "C:\\BruskR1\\REZ");
  FillWorkingSet();
  form.ObjectCode = "ABCDEFGH";
  form.DirectoryEdit1->SetText(dir_.File("OUT"));
  form.Button1->click();
  EXPECT_TRUE(dialogs_.messages.empty());
  std::vector<std::string> expected;
  // The block number is padded to three digits: block 9 gives .009 and block 10 gives .010.
  for (int k = 1; k <= 11; ++k)
    expected.push_back("ABCDEFGH.0" + std::string(k < 10 ? "0" : "") + std::to_string(k));
  EXPECT_EQ(files::FindFiles("OUT", "*"), expected);
  // Block contents are unique, so this also pins the numbering: file 2 is the right part of table
  // 1, and file 10 below is the left part of table 6.
  EXPECT_EQ(files::ReadFileBytes("OUT/ABCDEFGH.002"), BlockBytes(RightBlockNo(1)));
  // 13 rows of 10 four-byte cells make 520 bytes.
  EXPECT_EQ(files::FileSize("OUT/ABCDEFGH.002"), 520);
  EXPECT_EQ(files::ReadFileBytes("OUT/ABCDEFGH.010"), BlockBytes(LeftBlockNo(6)));

  // A missing folder is reported and must not be created.
  form.DirectoryEdit1->SetText(dir_.File("MISSING"));
  form.Button1->click();
  EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{"plain ok: Директория " + dir_.File("MISSING")});
  EXPECT_EQ(dialogs_.messages[0].caption, dialogs::ApplicationTitle());
  EXPECT_FALSE(files::DirectoryExists("MISSING"));
  EXPECT_TRUE(form.isHidden());  // the window stays as it was
}

TEST_F(BlockFilesTest, ImportTurnsExportedBlockFilesBackIntoTheSameWorkFile) {
  FillWorkingSet();
  // Taken before the working set is cleared, so the imported file can match it only through the
  // block files.
  const std::string original = WorkFileBytes(WorkingSet);
  WriteDosTableSet(dir_.File("OUT"), "KLMNOP00");
  WorkingSet.Clear();

  TForm20 form;
  form.FormCreate();
  form.ProgramDir = dir_.Path();
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);
  dialogs_.NextFileName(dir_.File("OUT/KLMNOP00.001"));
  form.FilenameEdit1->Browse();
  // The name is built from the chosen file's code and the year: KLMNOP00 and 2013 give
  // KLMNOP00.013, or KLMNOP00.p13 with the first radio item.
  form.SpinEdit1->SetValue(2013);
  EXPECT_EQ(FromQ(form.Edit1->text()), "KLMNOP00.013");
  EXPECT_EQ(form.ImportDir, dir_.File("OUT") + "/");
  ClickRadioItem(form.RadioGroup1, 0);
  EXPECT_EQ(FromQ(form.Edit1->text()), "KLMNOP00.p13");
  // With the first item chosen one step is five years, 2013 to 2018. Going back to the second item
  // restores a step of 1.
  form.SpinEdit1->stepBy(1);
  EXPECT_EQ(form.SpinEdit1->Value(), 2018);
  ClickRadioItem(form.RadioGroup1, 1);
  form.SpinEdit1->SetValue(2013);
  EXPECT_EQ(form.SpinEdit1->Increment(), 1);

  form.Button1->click();
  EXPECT_TRUE(dialogs_.messages.empty());
  // Equal down to the differences, because FillWorkingSet derived them as the import does.
  EXPECT_EQ(files::ReadFileBytes("REZ/KLMNOP00.013"), original);
  EXPECT_EQ(dialogs_.fileRequests.at(0).filter, " файлы (??????00.001)|??????00.001"_w);
  EXPECT_EQ(dialogs_.fileRequests.at(0).initialDir, "C:\\BruskR1\\REZ");
}

TEST_F(BlockFilesTest, ImportKeepsTheBlocksWithoutAFileAndRefusesAPathAsWorkFileName) {
  FillWorkingSet();
  WriteDosTableSet(dir_.File("OUT"), "KLMNOP00");
  // Only the files of blocks 1 and 2, the two parts of table 1, are left.
  for (int k = 3; k <= 11; ++k)
    files::DeleteFile(dir_.File("OUT/KLMNOP00.0" + std::string(k < 10 ? "0" : "") + std::to_string(k)));
  WorkingSet.Clear();
  // A marker in a block that has no file: it must survive the import and reach the work file.
  WorkingSet.Right(2).At(1, 1) = 42;

  TForm20 form;
  form.FormCreate();
  form.ProgramDir = dir_.Path();
  dialogs_.NextFileName(dir_.File("OUT/KLMNOP00.001"));
  form.FilenameEdit1->Browse();
  // Taken from REZ, this name would land in the program folder, so that is where the check looks
  // for a stray file.
  form.Edit1->setText("../KLMNOP00.013");
  form.Button1->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_TRUE(files::FindFiles(dir_.Path(), "KLMNOP00.013").empty());

  form.Edit1->setText("KLMNOP00.013");
  form.Button1->click();
  TableSet written;
  FillFromWorkFileBytes(written, files::ReadFileBytes("REZ/KLMNOP00.013"));
  // The last cell of the block shows that the file was read to its end. The check against 0 below
  // is needed because two empty tables would also be equal.
  EXPECT_EQ(written.Right(1).At(13, 10), WorkingSet.Right(1).At(13, 10));
  EXPECT_NE(written.Right(1).At(13, 10), 0);
  EXPECT_EQ(written.Right(2).At(1, 1), 42);
  EXPECT_EQ(written.Left(2).At(1, 1), 0);
}

TEST_F(BlockFilesTest, RowPickingTakesTheLastChosenRowIntoItsTablesSet) {
  TForm21 form;
  form.FormCreate();
  EXPECT_EQ(form.ListBox1->count(), 13);
  // List positions count from 0 and table rows from 1: position 1 is row 2 and position 9 is row
  // 10.
  form.ListBox1->setCurrentRow(1);
  form.Button3->click();
  EXPECT_EQ(FromQ(form.ListBox2->item(0)->text()), "Табл. 1 строка ( 2)1.1. Покрытые лесом"_w);
  form.SpinEdit1->SetValue(2);
  EXPECT_EQ(FromQ(form.Edit1->text()), TableTitles[1] + " (площади)"_w);
  form.ListBox1->setCurrentRow(9);
  form.Button3->click();
  EXPECT_EQ(FromQ(form.ListBox2->item(1)->text()), "Табл. 2 строка (10)2.8. спелые и перестойные"_w);
  // Both picks are in the list, but only the last one is taken over: table 2 gets one row and
  // table 1 none.
  form.Button1->click();
  for (int type = 1; type <= 6; ++type)
    EXPECT_EQ(form.ChosenRows[type - 1].count(), type == 2 ? 1u : 0u) << type;
  // Table 2 is at index 1, while the bits inside a set carry the row number itself.
  EXPECT_TRUE(form.ChosenRows[1].test(10));

  // Number 6 leads to table 2 again, this time its stocks, so the title index stays 1 while the
  // row list changes.
  form.SpinEdit1->SetValue(6);
  EXPECT_EQ(FromQ(form.Edit1->text()), TableTitles[1] + " (запасы)"_w);
  EXPECT_EQ(form.ListBox1->count(), 28);
  form.ListBox2->setCurrentRow(1);
  form.Button4->click();
  EXPECT_EQ(form.ListBox2->count(), 1);
  form.Button5->click();
  // Confirming an empty list must also erase the row stored by the earlier confirmation.
  form.Button1->click();
  EXPECT_EQ(form.ListBox2->count(), 0);
  EXPECT_EQ(form.ChosenRows[1].count(), 0u);
}

}  // namespace
