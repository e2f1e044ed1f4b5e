// A demo region of two forestries made in a test's program folder and the settings that a
// batch over its subject needs, for the tests that link the demo installation. Header
// only: test_support itself does not link the demo.
#pragma once

#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "support/program_dir.h"

// Fresh model, settings and sampling state, then the region under the folder.
inline void MakeBatchRegion(const ScopedProgramDir& dir) {
  ResetSettingsForTesting();
  ResetSamplingForTesting();
  ResetTableStoreForTesting();
  demo::DemoOptions options;
  options.Forestries = 2;
  demo::MakeDemoInstallation(dir.Path(), options);
  ProgramDir = demo::DemoProgramFolder(dir.Path());
  Settings.BaseDir1 = dir.File("Sylvar12_11");
  Settings.BaseDir2 = dir.File("Sylvar13_11");
  Settings.SubjectFolder = "5000";
  Settings.RezDir = files::JoinPath(ProgramDir, "REZ");
  files::CreateDir(Settings.RezDir);
}

inline void ResetBatchRegion() {
  ResetSettingsForTesting();
  ResetSamplingForTesting();
  ResetTableStoreForTesting();
  ProgramDir.clear();
}
