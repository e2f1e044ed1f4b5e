// The two readings of the organisation table on arbitrary file content: the subject lines
// and the forestry list, or the dBase format error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/dbase_reader.h"
#include "database/dbf_layout.h"
#include "database/org_table.h"
#include "model/settings.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFile("slv_org_11.dbf", data, size);
  ResetSettingsForTesting();
  TDBaseN reader;
  std::vector<std::string> lines;
  try {
    org_table::FillSubjectList(reader, path, lines);
  } catch (const EDBaseFormatError&) {
  }
  try {
    org_table::LoadForestryList(reader, path, "1150", Settings.ForestryList);
  } catch (const EDBaseFormatError&) {
  }
  return 0;
}
