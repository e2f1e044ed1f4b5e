#include "ui/run_program.h"

#include <QApplication>

#include "database/data_module.h"
#include "database/forms/org_table_window.h"
#include "services/check_window.h"
#include "services/excel_window.h"
#include "services/file_viewer.h"
#include "services/protocol_window.h"
#include "services/reconcile_window.h"
#include "toolkit/errors.h"
#include "ui/about_box.h"
#include "ui/first_run_window.h"
#include "ui/gauge_window.h"
#include "ui/hints_window.h"
#include "ui/main_window.h"
#include "ui/object_chooser.h"
#include "ui/settings_dialog.h"
#include "ui/wait_window.h"
#include "ui/whats_new_window.h"
#include "ui/year_window.h"

namespace {

void CreateDataModule() {
  DataModule2 = new TDataModule2;
  errors::Guarded([] { DataModule2->DataModule2Create(); });
}

template <typename T>
void Destroy(T*& global) {
  delete global;
  global = nullptr;
}

}  // namespace

void CreateProgramWindows() {
  CreateForm(Form3);
  CreateForm(Form1);
  CreateDataModule();
  CreateForm(Form4);
  CreateForm(Form8);
  CreateForm(Form14);
  CreateForm(Form7);
  CreateForm(Form9);
  CreateForm(TestForm);
  CreateForm(Form13);
  CreateForm(Form18);
  CreateForm(Form19);
  CreateForm(AboutBox);
  CreateForm(Form24);
  CreateForm(Form25);
  CreateForm(Form26);
  CreateForm(Form28);
}

void DestroyProgramWindowsForTesting() {
  Destroy(Form28);
  Destroy(Form26);
  Destroy(Form25);
  Destroy(Form24);
  Destroy(AboutBox);
  Destroy(Form19);
  Destroy(Form18);
  Destroy(Form13);
  Destroy(TestForm);
  Destroy(Form9);
  Destroy(Form7);
  Destroy(Form14);
  Destroy(Form8);
  Destroy(Form4);
  Destroy(DataModule2);
  Destroy(Form1);
  Destroy(Form3);
}

int RunProgram(int argc, char** argv) {
  TApplication app(argc, argv);
  // The program ends when the year window closes, not when the last window is hidden (the
  // year window hides while the windows it opens run).
  app.setQuitOnLastWindowClosed(false);
  CreateProgramWindows();
  QObject::connect(Form3, &QDialog::finished, &app, &QCoreApplication::quit);
  Form3->Show();
  return app.exec();
}
