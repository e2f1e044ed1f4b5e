// TDataModule2: the data module created once at program start. It holds one dBase
// component, DBase3Plus1, whose FileName is empty; its OnCreate, which the program start
// runs once after constructing the module, creates one more component owned by DBase3Plus1.
#pragma once

#include <memory>

#include "database/dbase3plus.h"

class TDataModule2 {
 public:
  TDataModule2();

  // OnCreate: one more component, owned by DBase3Plus1; no reference is kept.
  void DataModule2Create();

  std::unique_ptr<TDBase3Plus> DBase3Plus1;
};

// The program's one data module, set when the program creates it at start.
extern TDataModule2* DataModule2;
