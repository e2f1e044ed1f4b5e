/*
 * Drives the path edits and the help viewer as live Qt widgets, with scripted dialogs answering in
 * place of the user. A queued answer serves one request, and a request that finds the queue empty
 * counts as a cancel, so the tests queue one answer and browse twice to see both outcomes. The
 * script also records what each request asked for.
 */
#include "toolkit/path_edits.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <fstream>

#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"
#include "toolkit/help_viewer.h"
#include "toolkit/scripted_dialogs.h"

namespace {

TEST(PathEditTest, TheBrowseButtonPutsTheChosenFolderIntoTheBoxAndACancelChangesNothing) {
  dialogs::ScriptedDialogs script;
  TDirectoryEdit edit;
  edit.SetTypingAllowed(false);
  edit.SetText("C:/Sylvar13_11/NSI13_11");
  std::vector<std::string> changes;
  // Attached after the first SetText, so the list holds only what browsing changed.
  edit.OnChange = [&] { changes.push_back(edit.Text()); };
  edit.SetInitialDir("C:/Sylvar13_11");
  script.NextFolder("/srv/NSI12_11");
  edit.show();
  QTest::mouseClick(edit.Button(), Qt::LeftButton);
  QTest::mouseClick(edit.Button(), Qt::LeftButton);  // cancelled
  EXPECT_EQ(changes, std::vector<std::string>{"/srv/NSI12_11"});
  // The second dialog still opens at the initial folder, not at the one just chosen.
  EXPECT_EQ(script.folderRequests, (std::vector<std::string>{"C:/Sylvar13_11", "C:/Sylvar13_11"}));
  EXPECT_TRUE(edit.Edit()->isReadOnly());
}

TEST(PathEditTest, AfterTheFileDialogTheHandlerSeesTheChoiceAndWhetherItWasConfirmed) {
  dialogs::ScriptedDialogs script;
  TFilenameEdit edit;
  edit.SetFilter(" файлы (??????00.00?)|??????00.00?"_w);
  edit.SetInitialDir("/p/REZ");
  std::vector<std::pair<std::string, bool>> seen;
  // A cancel calls the handler too: it gets the text kept from the first choice, with the flag
  // false.
  edit.OnAfterDialog = [&](std::string& name, bool& action) { seen.emplace_back(name, action); };
  script.NextFileName("/p/REZ/11000100.013");
  edit.Browse();
  edit.Browse();
  EXPECT_EQ(edit.Text(), "/p/REZ/11000100.013");
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"/p/REZ/11000100.013", true},
                                                             {"/p/REZ/11000100.013", false}}));
  ASSERT_EQ(script.fileRequests.size(), 2u);
  EXPECT_EQ(script.fileRequests[0].filter, " файлы (??????00.00?)|??????00.00?"_w);
  EXPECT_EQ(script.fileRequests[0].initialDir, "/p/REZ");
}

TEST(HelpViewerTest, ShowsTheHelpFileAndAMissingOneIsFileNotFound) {
  ScopedProgramDir dir;
  // The bytes are Windows-1251, so the viewer must decode them. The temporary stream closes with
  // this statement, before the file is read.
  std::ofstream(dir.FsPath() / "h2.hlp", std::ios::binary) << "\xD1\xEF\xF0\xE0\xE2\xEA\xE0";  // "Справка"
  help::ShowContents(dir.File("h2.hlp"));
  ASSERT_NE(help::ViewerText(), nullptr);
  EXPECT_EQ(help::ViewerText()->toPlainText(), QString::fromUtf8("Справка"));
  EXPECT_TRUE(help::ViewerText()->window()->isVisible());
  EXPECT_THROW(help::ShowContents(dir.File("none.hlp")), EInOutError);
  help::ViewerText()->window()->close();
}

}  // namespace
