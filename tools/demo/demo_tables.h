// The records of the four forest-fund tables for one object's fund, without the key.
#pragma once

#include <string>
#include <vector>

#include "dbf_writer.h"
#include "forest_model.h"

namespace demo {

using Rows = std::vector<std::vector<std::string>>;

// The fields after the key of f100s, f200s, f301s and f304s (index 0 to 3).
std::vector<DbfField> TableFields(int table);
// The records of table 0 to 3 for a fund; fillers are further records under codes that
// the catalogue does not read (breakdowns of the totals).
Rows TableRows(int table, const ForestFund& fund, int fillers);

}  // namespace demo
