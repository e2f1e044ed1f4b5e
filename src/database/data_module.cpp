/*
 * Builds the data module's component and hangs a second one on it.
 */
#include "database/data_module.h"

TDataModule2* DataModule2 = nullptr;

TDataModule2::TDataModule2() : DBase3Plus1(std::make_unique<TDBase3Plus>()) {}

// The constructor hands the pointer to its owner, which deletes it.
void TDataModule2::DataModule2Create() { new TDBase3Plus(DBase3Plus1.get()); }
