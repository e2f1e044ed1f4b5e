// The links between tables: the forested land of table 1 (row "1.1.") against the total
// of table 2 (row "1."), cause by cause, reported in the check protocol.
#pragma once

// Appends the links block to the check protocol; sets ErrorFound for every failing
// comparison and changes no table value and no discrepancy cell.
void CheckInterTableLinks();
