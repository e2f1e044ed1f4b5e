// The main menu commands of TForm1 for colours, options, the check window, the archive
// and the sampling log and settings file views.
#include <QLayout>
#include <functional>
#include <optional>
#include <string>

#include "model/grid_colors.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/file_viewer.h"
#include "services/rez_archive.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/draw_grid.h"
#include "ui/main_window.h"
#include "ui/main_window_rules.h"

namespace {

// Viewing and deleting the log both take the path from here, so they work on the same file.
std::string SamplingLogPath(const std::string& programDir) { return files::JoinPath(programDir, "out.err"); }

void ShowInFileViewer(const std::string& caption, const std::function<void(TMemo*)>& fill) {
  // The viewer window is shared between commands, so the previous text is removed first. A fill
  // that loads nothing then shows an empty memo instead of the last file viewed.
  Form25->Memo1->Clear();
  fill(Form25->Memo1);
  Form25->SetCaption(caption);
  Form25->ShowModal();
}

}  // namespace

void TForm1::Wdtn1Click() {
  // A cancelled dialog returns no value and leaves the colour as it was; the other colour commands
  // treat it the same way.
  if (const auto color = dialogs::ChooseColor(DrawGrid1->FixedColor())) DrawGrid1->SetFixedColor(*color);
}

void TForm1::N20Click() {
  const auto color = dialogs::ChooseColor(GridColors[0]);
  if (!color) return;
  // Entry 0 colours the cells whose sign code is 0, the ones DrawGrid1SelectCell refuses to make
  // current.
  GridColors[0] = *color;
  DrawGrid1->Repaint();
}

void TForm1::Selected1Click() {
  // Tab "04" has no sign codes; its cells are painted in the colour of code 0.
  const int code = TableNo == 4 ? 1 : GridSignCode(TableNo, DrawGrid1->Row(), DrawGrid1->Col());
  const auto color = dialogs::ChooseColor(GridColors[code]);
  if (!color) return;
  // The colour belongs to the code and not to the one cell, so the repaint changes all cells drawn
  // with this entry.
  GridColors[code] = *color;
  DrawGrid1->Repaint();
}

void TForm1::N29Click() {
  const bool autoSize = !N29->Checked();
  N29->SetChecked(autoSize);
  // While the item is ticked, the layout holds the window at its size hint and it cannot be
  // resized by hand.
  layout()->setSizeConstraint(autoSize ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
}

void TForm1::N33Click() {
  N33->SetChecked(!N33->Checked());
  Settings.SampleDump = N33->Checked() ? 1 : 0;
}

// The menu's check mark and CheckMode always agree, so the status-bar switch serves both.
void TForm1::N17Click() { SwitchCheckWindow(); }

void TForm1::N26Click() { ArhivateREZ(); }

bool TForm1::ArhivateREZ() { return rez_archive::ArchiveRezFiles(ProgramDir, WorkFileExt); }

void TForm1::ArchiveOnExit() {
  const std::size_t fingerprint = rez_archive::WorkFilesFingerprint(Settings.RezDir, WorkFileExt);
  // An empty optional equals no fingerprint, so the first call in a run does not stop here.
  if (exitArchiveFingerprint_ == fingerprint) return;
  // Remembered only if the archiver started, so after a failed start the next exit attempt tries
  // again.
  if (ArhivateREZ()) exitArchiveFingerprint_ = fingerprint;
}

void TForm1::N30Click() {
  ShowInFileViewer("Просмотр файла ошибок"_w, [this](TMemo* memo) {
    if (files::FileExists(SamplingLogPath(ProgramDir))) memo->LoadFromFile(SamplingLogPath(ProgramDir));
  });
}

void TForm1::N31Click() {
  ShowInFileViewer("Просмотр файла конфигурации"_w,
                   [this](TMemo* memo) { memo->LoadFromFile(SettingsPath); });
}

void TForm1::N32Click() {
  const std::string log = SamplingLogPath(ProgramDir);
  // A log that does not exist counts as already deleted: the first test fails, nothing is deleted
  // and no message appears.
  if (files::FileExists(log) && !files::DeleteFile(log))
    dialogs::MessageDlg("Невозможно удалить файлout.err в "_w + ProgramDir, dialogs::MsgType::Information,
                        dialogs::MsgButtons::Ok);
}
