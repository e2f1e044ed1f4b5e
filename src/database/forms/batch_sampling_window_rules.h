// The batch sampling window's rules that need no widget.
#pragma once

#include <string>
#include <vector>

#include "database/batch_sampling.h"

// The work files that a run over the lines reads although they are shorter than a work file:
// those of the ticked forestries, when the changes come from their own work files.
std::vector<std::string> ShortWorkFilesOf(const std::vector<BatchLine>& lines,
                                          const BatchSamplingOptions& options);

// The message that names them, one line each.
std::string ShortWorkFilesMessage(const std::vector<std::string>& paths);
