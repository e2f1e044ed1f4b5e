// The text views on arbitrary file content: a memo loading a file as the views of
// "readme.txt", "out.err" and the settings file do, and the help viewer showing it as the
// help file (as HTML when it begins with '<'). Nothing may fault.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <string>

#include "scratch_folder.h"
#include "toolkit/controls.h"
#include "toolkit/help_viewer.h"

namespace {

// One application on the offscreen platform for the whole run.
void StartQt() {
  static int argc = 1;
  static char name[] = "text_views_fuzz";
  static char* argv[] = {name, nullptr};
  [[maybe_unused]] static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartQt();
  const std::string path = ScratchFile("readme.txt", data, size);
  static TMemo memo;
  memo.LoadFromFile(path);
  (void)memo.Lines();
  help::ShowContents(path);
  return 0;
}
