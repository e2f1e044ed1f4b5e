/*
 * Creates the program's windows and the data module, then runs the event loop until the year
 * window is finished. Each creation also puts a matching destroyer on g_destroyers, which the
 * tests use to take everything down again in reverse order.
 */
#include "ui/run_program.h"

#include <QApplication>
#include <functional>
#include <vector>

#include "database/data_module.h"
#include "database/forms/batch_sampling_window.h"
#include "database/forms/catalogue_editor_window.h"
#include "database/forms/org_table_window.h"
#include "services/block_export_window.h"
#include "services/block_import_window.h"
#include "services/change_load_window.h"
#include "services/check_window.h"
#include "services/diskette_window.h"
#include "services/dos_export_window.h"
#include "services/excel_window.h"
#include "services/file_viewer.h"
#include "services/protocol_window.h"
#include "services/reconcile_window.h"
#include "services/restore_window.h"
#include "services/summary_window.h"
#include "services/text_report_window.h"
#include "services/years_summary_window.h"
#include "toolkit/errors.h"
#include "ui/about_box.h"
#include "ui/first_run_window.h"
#include "ui/gauge_window.h"
#include "ui/hints_window.h"
#include "ui/load_memo_window.h"
#include "ui/main_window.h"
#include "ui/object_chooser.h"
#include "ui/settings_dialog.h"
#include "ui/wait_window.h"
#include "ui/whats_new_window.h"
#include "ui/year_window.h"

namespace {

// How to remove each created window again, latest first (tests only).
std::vector<std::function<void()>> g_destroyers;

// The destroyer keeps a reference to the global, not a copy of the pointer, so it can set it to
// null after the delete. The argument therefore has to be a variable that outlives g_destroyers'
// use, as the namespace-scope form pointers do.
template <typename T>
void Create(T*& global) {
  CreateForm(global);
  g_destroyers.push_back([&global] {
    delete global;
    global = nullptr;
  });
}

void CreateDataModule() {
  DataModule2 = new TDataModule2;
  // DataModule2 is assigned before its set-up runs, so code called from the set-up can already
  // reach the module through the global.
  errors::Guarded([] { DataModule2->DataModule2Create(); });
  g_destroyers.push_back([] {
    delete DataModule2;
    DataModule2 = nullptr;
  });
}

}  // namespace

void CreateProgramWindows() {
  Create(Form3);
  Create(Form1);
  CreateDataModule();
  Create(Form12);
  Create(Form4);
  Create(Form8);
  Create(Form14);
  Create(Form5);
  Create(FormSvod);
  Create(Form7);
  Create(Form9);
  Create(Form10);
  Create(TestForm);
  Create(Form13);
  Create(Form15);
  Create(Form16);
  Create(Form17);
  Create(Form18);
  Create(Form19);
  Create(Form20);
  Create(Form21);
  Create(Form22);
  Create(Form23);
  Create(AboutBox);
  Create(Form24);
  Create(Form25);
  Create(Form26);
  Create(Form27);
  Create(Form28);
}

void DestroyProgramWindowsForTesting() {
  // A second call finds the list empty and does nothing.
  while (!g_destroyers.empty()) {
    g_destroyers.back()();
    g_destroyers.pop_back();
  }
}

int RunProgram(int argc, char** argv) {
  TApplication app(argc, argv);
  // The program ends when the year window closes, not when the last window is hidden (the
  // year window hides while the windows it opens run).
  app.setQuitOnLastWindowClosed(false);
  // Qt widgets can be made only once the application object exists, so app has to come first.
  CreateProgramWindows();
  QObject::connect(Form3, &QDialog::finished, &app, &QCoreApplication::quit);
  Form3->Show();
  return app.exec();
}
