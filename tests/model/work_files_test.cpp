/*
 * Checks how table sets travel between memory and disk: the current 5376-byte work file, an older
 * layout and a family of files with one block each. Expected bytes come from offset tables kept
 * here, so a shifted block shows up even when reading and writing agree with each other. Many
 * tests fill a set with values that tell block, row and column, write or read a file, then compare
 * cells or bytes; different seeds separate what came from the file from what was there before. The
 * fixture supplies the folder for the files and resets the shared tables.
 */
#include "model/work_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "distinct_cells.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

// Offsets and shapes of the blocks as the work-file layouts document them.
struct LayoutBlock {
  int offset, rows, cols;
};
// Each block starts where the one before it ends: 13 * 6 cells of 4 bytes put block 2 at 312, and
// 4368 + 28 * 9 * 4 gives the file size, 5376.
constexpr LayoutBlock kCurrentLayout[BlockCount] = {
    {0, 13, 6},     {312, 28, 6},  {984, 25, 4},  {1384, 9, 4}, {1528, 6, 4},  {1624, 28, 6},
    {2296, 13, 10}, {2816, 28, 9}, {3824, 25, 4}, {4224, 6, 6}, {4368, 28, 9},
};
// Blocks 3 and 9 have 11 rows instead of 25, which moves what follows; each is 14 * 4 * 4 = 224
// bytes smaller, so the file has 4928.
constexpr LayoutBlock kOldLayout[BlockCount] = {
    {0, 13, 6},     {312, 28, 6},  {984, 11, 4},  {1160, 9, 4}, {1304, 6, 4},  {1400, 28, 6},
    {2072, 13, 10}, {2592, 28, 9}, {3600, 11, 4}, {3776, 6, 6}, {3920, 28, 9},
};

// memcpy needs no alignment, but the caller must keep offset + 4 within bytes.
std::int32_t CellAt(const std::string& bytes, std::size_t offset) {
  std::int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// A file of a layout, written cell by cell at the documented offsets.
std::string LayoutFile(const LayoutBlock (&layout)[BlockCount], int seed) {
  // The last block ends the file, so its offset and size give the length. Within a block cells go
  // row by row: row 2, column 1 of six columns is at (1 * 6 + 0) * 4 = 24.
  const LayoutBlock& last = layout[BlockCount - 1];
  std::string bytes(static_cast<std::size_t>(last.offset + last.rows * last.cols * 4), '\0');
  for (int k = 1; k <= BlockCount; ++k) {
    const LayoutBlock& b = layout[k - 1];
    for (int r = 1; r <= b.rows; ++r)
      for (int c = 1; c <= b.cols; ++c) {
        const std::int32_t v = CellValue(seed, k, r, c);
        std::memcpy(bytes.data() + b.offset + ((r - 1) * b.cols + (c - 1)) * 4, &v, 4);
      }
  }
  return bytes;
}

class WorkFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { files::CreateDir(Rez()); }
  void TearDown() override {
    ResetTableStoreForTesting();
    // A write failure still armed would hit the next test.
    files::FailNthWriteForTesting(0);
  }
  std::string Rez() const { return dir_.File("REZ"); }
  ScopedProgramDir dir_;
};

TEST_F(WorkFilesTest, WrittenFileHoldsEveryCellAtItsOffset) {
  FillDistinct(WorkingSet, 0);
  WorkingSet.Get(1).At(1, 1) = -2;
  const std::string path = WorkFilePath(Rez(), "ABCDEFGH", WorkFileExt(2013));
  WriteWorkFile(path);

  const std::string bytes = files::ReadFileBytes(path);
  ASSERT_EQ(bytes.size(), 5376u);
  // The length 8 is needed because the text contains zero bytes, at which a plain C string would
  // end. The comparison also fixes the byte order, low byte first.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\xFE\xFF\xFF\xFF\x76\x27\x00\x00", 8));  // -2, then 10102
  for (int k = 1; k <= BlockCount; ++k) {
    const LayoutBlock& b = kCurrentLayout[k - 1];
    for (int r = 1; r <= b.rows; ++r)
      for (int c = 1; c <= b.cols; ++c) {
        if (k == 1 && r == 1 && c == 1) continue;
        ASSERT_EQ(CellAt(bytes, b.offset + ((r - 1) * b.cols + (c - 1)) * 4), CellValue(0, k, r, c))
            << "block " << k << " cell " << r << "," << c;
      }
  }
}

TEST_F(WorkFilesTest, ReadingBackRestoresAllBlocksWithoutTouchingTheRest) {
  const std::string path = WorkFilePath(Rez(), "ABCDEFGH", ".013");
  files::WriteFileAtomic(path, LayoutFile(kCurrentLayout, 7));
  FillDistinct(AccumulatorSet, 3);
  DiscrepancyMatrix.Of(2).At(1, 1) = 9;

  EXPECT_TRUE(ReadWorkFile(path));
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = WorkingSet.Get(k);
    for (int r = 1; r <= block.Rows(); ++r)
      for (int c = 1; c <= block.Cols(); ++c) ASSERT_EQ(block.At(r, c), CellValue(7, k, r, c)) << k;
  }
  // A recomputed column 3 would be 1, the difference of columns 1 and 2.
  EXPECT_EQ(GetCell(1, 1, 3), CellValue(7, 1, 1, 3));  // stored differences are taken as they are
  EXPECT_EQ(DiscrepancyMatrix.Of(2).At(1, 1), 9);
  EXPECT_EQ(AccumulatorSet.Get(11).At(28, 9), CellValue(3, 11, 28, 9));

  WriteWorkFile(path);
  EXPECT_EQ(files::ReadFileBytes(path), LayoutFile(kCurrentLayout, 7));
}

// A short file fills the blocks as far as it goes and the cells it lacks read as 0, never
// as what the tables held before; a longer one is read for its first 5376 bytes.
TEST_F(WorkFilesTest, ShortFileFillsAsFarAsItGoesAndTheRestReadsAsZero) {
  const std::string path = Rez() + "/short.013";
  files::WriteFileAtomic(path, LayoutFile(kCurrentLayout, 7).substr(0, 5000));
  FillDistinct(WorkingSet, 1);
  DiscrepancyMatrix.Of(1).At(1, 1) = 4;

  EXPECT_TRUE(IsShortWorkFile(path));
  EXPECT_FALSE(ReadWorkFile(path));
  EXPECT_EQ(WorkingSet.Get(10).At(6, 6), CellValue(7, 10, 6, 6));
  const Block last = WorkingSet.Get(11);
  for (int i = 0; i < last.CellCount(); ++i) {
    // Block 11 has nine columns, so i = 157, the last cell in the file, is row 18, column 5, and
    // the zeros begin at column 6.
    const int r = i / 9 + 1, c = i % 9 + 1;
    ASSERT_EQ(last.At(r, c), i < 158 ? CellValue(7, 11, r, c) : 0) << "cell " << i;
  }
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(1, 1), 4);

  // An empty file that exists still clears the set, unlike a missing one.
  files::WriteFileAtomic(path, "");
  FillDistinct(WorkingSet, 1);
  EXPECT_FALSE(ReadWorkFile(path));
  EXPECT_EQ(WorkFileBytes(WorkingSet), std::string(WorkFileSize, '\0'));

  files::WriteFileAtomic(path, LayoutFile(kCurrentLayout, 7) + "tail");
  EXPECT_FALSE(IsShortWorkFile(path));
  EXPECT_TRUE(ReadWorkFile(path));
  EXPECT_EQ(WorkFileBytes(WorkingSet), LayoutFile(kCurrentLayout, 7));
}

TEST_F(WorkFilesTest, MissingFileChangesNothing) {
  FillDistinct(WorkingSet, 1);
  DiscrepancyMatrix.Of(1).At(1, 1) = 4;
  EXPECT_FALSE(ReadWorkFile(Rez() + "/none.013"));
  // ReadWorkFile returns false for a missing file as well as for a short one; IsShortWorkFile
  // tells them apart.
  EXPECT_FALSE(IsShortWorkFile(Rez() + "/none.013"));
  ReadOldWorkFile(Rez() + "/none.013");
  EXPECT_EQ(WorkingSet.Get(11).At(28, 9), CellValue(1, 11, 28, 9));
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(1, 1), 4);
  EXPECT_FALSE(ReadWorkFileInto(AccumulatorSet, Rez() + "/none.013"));
}

TEST_F(WorkFilesTest, OldLayoutKeepsTheTypeThreeBlocks) {
  const std::string path = Rez() + "/old.013";
  const std::string bytes = LayoutFile(kOldLayout, 7);
  ASSERT_EQ(bytes.size(), 4928u);
  files::WriteFileAtomic(path, bytes);
  FillDistinct(WorkingSet, 1);

  ReadOldWorkFile(path);
  for (int k = 1; k <= BlockCount; ++k) {
    // The old file's 11 rows are not put into the 25-row tables: blocks 3 and 9 keep seed 1 while
    // the rest get seed 7.
    const bool type3 = k == 3 || k == 9;
    const Block block = WorkingSet.Get(k);
    for (int r = 1; r <= block.Rows(); ++r)
      for (int c = 1; c <= block.Cols(); ++c)
        ASSERT_EQ(block.At(r, c), CellValue(type3 ? 1 : 7, k, r, c)) << k;
  }
}

TEST_F(WorkFilesTest, FailedWriteLeavesTheOldFileByteForByte) {
  const std::string path = WorkFilePath(Rez(), "ABCDEFGH", ".013");
  FillDistinct(WorkingSet, 1);
  WriteWorkFile(path);
  const std::string before = files::ReadFileBytes(path);
  FillDistinct(WorkingSet, 2);

  // The next write fails. The tables hold seed 2 by now, so new bytes that reached the file would
  // show.
  files::FailNthWriteForTesting(1);
  EXPECT_THROW(WriteWorkFile(path), EInOutError);
  EXPECT_EQ(files::ReadFileBytes(path), before);

  ::chmod(files::SystemPath(path).c_str(), 0444);
  try {
    // The file is read-only here. POSIX lets a rename replace such a file if its folder is
    // writable, so the refusal needs its own check.
    WriteWorkFile(path);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File access denied");
  }
  EXPECT_EQ(files::ReadFileBytes(path), before);
  // One file means that neither failed attempt left a temporary one behind.
  EXPECT_EQ(files::FindFiles(Rez(), "*").size(), 1u);
}

// The extension is a dot and the last three digits of the year. A saved version drops the first
// two characters of the code, so ABC gives C and a one-character code leaves just the extension.
TEST_F(WorkFilesTest, NamesOfWorkFileAndSavedVersion) {
  EXPECT_EQ(WorkFileExt(2013), ".013");
  EXPECT_EQ(WorkFileExt(2009), ".009");
  EXPECT_EQ(WorkFilePath("REZ", "ABCDEFGH", ".013"), "REZ/ABCDEFGH.013");
  EXPECT_EQ(WorkFilePath("REZ", "temp", ".013"), "REZ/temp.013");
  EXPECT_EQ(SavedVersionFile("REZ", "ABCDEFGH", 2013), "REZ/CDEFGH.013");
  EXPECT_EQ(SavedVersionFile("REZ", "ABC", 2013), "REZ/C.013");
  EXPECT_EQ(SavedVersionFile("REZ", "A", 2013), "REZ/.013");
}

// A code is refused if it holds a slash, a backslash, two dots in a row or a control character; a
// single dot and an empty code pass. WorkFilePath throws while the path is built, so WriteWorkFile
// is not reached.
TEST_F(WorkFilesTest, UnsafeCodesAreRefusedBeforeAnyFileIsTouched) {
  struct Case {
    const char* code;
    bool safe;
  } const cases[] = {
      {"ABCDEFGH", true},  {"11223344", true}, {"", true},        {"A.B", true},
      {"../../ab", false}, {"..", false},      {"ab/cd", false},  {"ab\\cd", false},
      {"ab\ncd", false},   {"\x7F", false},    {"ab..cd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeFileCode(c.code), c.safe) << c.code;

  FillDistinct(WorkingSet, 1);
  try {
    WriteWorkFile(WorkFilePath(Rez(), "../../ab", ".013"));
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ioInvalidFileName);
    EXPECT_EQ(std::string(e.what()), "Недопустимый код объекта для имени файла: ../../ab"_w);
  }
  EXPECT_THROW(SavedVersionFile(Rez(), "x\\..\\..\\abcdefgh", 2013), EInOutError);
  EXPECT_THROW(WriteDosTableSet(Rez(), "../ab"), EInOutError);
  try {
    // In the message the control character appears as a question mark.
    CheckFileCode("a\tb");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(std::string(e.what()), "Недопустимый код объекта для имени файла: a?b"_w);
  }
  // Seen from REZ, ../../ab leads to the parent of the test folder.
  const std::filesystem::path parent = dir_.FsPath().parent_path();
  EXPECT_FALSE(std::filesystem::exists(parent / "ab.013"));
  EXPECT_FALSE(std::filesystem::exists(parent.parent_path() / "ab.013"));
  EXPECT_TRUE(files::FindFiles(Rez(), "*").empty());
  // REZ itself lies here, so a count of 0 relies on FindFiles passing over folders.
  EXPECT_EQ(files::FindFiles(dir_.Path(), "*").size(), 0u);
}

TEST_F(WorkFilesTest, PerBlockFilesCarryOneBlockEach) {
  FillDistinct(WorkingSet, 1);
  WriteDosTableSet(dir_.Path(), "ABCDEFGH");
  // Extensions follow the types, left part before right, so block 7 comes second and type 4 takes
  // only .007.
  const struct {
    const char* ext;
    int block;
    std::size_t bytes;
  } expected[] = {{".001", 1, 312},  {".002", 7, 520}, {".003", 2, 672},  {".004", 8, 1008},
                  {".005", 3, 400},  {".006", 9, 400}, {".007", 4, 144},  {".008", 5, 96},
                  {".009", 10, 144}, {".010", 6, 672}, {".011", 11, 1008}};
  WriteWorkFile(Rez() + "/all.013");
  const std::string work = files::ReadFileBytes(Rez() + "/all.013");
  for (const auto& e : expected) {
    const std::string bytes = files::ReadFileBytes(dir_.File(std::string("ABCDEFGH") + e.ext));
    EXPECT_EQ(bytes.size(), e.bytes) << e.ext;
    const LayoutBlock& b = kCurrentLayout[e.block - 1];
    EXPECT_EQ(bytes, work.substr(b.offset, e.bytes)) << e.ext;
  }
  EXPECT_EQ(files::FindFiles(dir_.Path(), "ABCDEFGH.*").size(), 11u);
}

TEST_F(WorkFilesTest, ReadingPerBlockFilesReplacesWhatExistsAndDerivesDifferences) {
  FillDistinct(WorkingSet, 1);
  WriteDosTableSet(dir_.Path(), "ABCDEFGH");
  // Only .001 and .002 remain, so blocks 1 and 7 are read with seed 1 and right block 8 keeps seed
  // 2.
  for (const char* ext : {".003", ".004", ".005", ".006", ".007", ".008", ".009", ".010", ".011"})
    files::DeleteFile(dir_.File(std::string("ABCDEFGH") + ext));
  FillDistinct(WorkingSet, 2);

  ReadDosTableSet(11, dir_.File("ABCDEFGH"));
  EXPECT_EQ(GetCell(1, 13, 16), CellValue(1, 7, 13, 10));
  EXPECT_EQ(GetCell(1, 13, 2), CellValue(1, 1, 13, 2));
  EXPECT_EQ(GetCell(2, 28, 15), CellValue(2, 8, 28, 9));
  // Column 2 exceeds column 1 by one in every row of every set filled here.
  EXPECT_EQ(GetCell(1, 13, 3), 1);
  EXPECT_EQ(GetCell(1, 13, 5), 0);
  EXPECT_EQ(GetCell(6, 28, 3), 1);
  EXPECT_EQ(GetCell(6, 28, 6), 0);

  FillDistinct(WorkingSet, 2);
  // With 0 as first argument the existing .002 is not read, yet the differences are still derived.
  ReadDosTableSet(0, dir_.File("ABCDEFGH"));
  EXPECT_EQ(GetCell(1, 1, 7), CellValue(2, 7, 1, 1));
  EXPECT_EQ(GetCell(3, 25, 4), 0);
  EXPECT_EQ(GetCell(3, 25, 3), 1);
}

}  // namespace

namespace {

TEST_F(WorkFilesTest, RestoreTablesAndWriteStoresTheAccumulator) {
  FillDistinct(AccumulatorSet, 7);
  FillDistinct(WorkingSet, 1);
  const std::string path = Rez() + "/sum.013";
  // Restoring comes before writing, so the file and WorkingSet both end up with seed 7.
  RestoreTablesAndWrite(path);
  EXPECT_EQ(files::ReadFileBytes(path), LayoutFile(kCurrentLayout, 7));
  EXPECT_EQ(GetCell(5, 6, 10), CellValue(7, 10, 6, 6));
}

}  // namespace

namespace {

// counting.013 was written by Python's struct module: cell i of the file holds i.
TEST_F(WorkFilesTest, ReadsAFileWrittenOutsideTheProgram) {
  // A file made independently exposes a layout mistake shared by reader and writer. Cell numbers
  // are byte offsets divided by 4: block 3 starts at 984 / 4 = 246, and block 1 ends at 13 * 6 - 1
  // = 77.
  ReadWorkFile(GLRDYN_FIXTURES "/model/counting.013");
  EXPECT_EQ(GetCell(1, 1, 1), 0);
  EXPECT_EQ(GetCell(1, 13, 6), 77);
  EXPECT_EQ(GetCell(3, 1, 1), 984 / 4);
  EXPECT_EQ(GetCell(1, 1, 7), 2296 / 4);
  EXPECT_EQ(GetCell(3, 25, 8), 4224 / 4 - 1);
  EXPECT_EQ(GetCell(6, 28, 15), 1343);
}

}  // namespace
