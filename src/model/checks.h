// The check of one dynamics table: the column rules of every cause column, the row
// balance of every row, and their lines in the check protocol. The same row balance serves
// the reconciliation, where it writes each row's imbalance into the chosen cause column.
#pragma once

#include <string>
#include <vector>

// The heading line, all column rules and all row balances of a type (1..6); appends
// "ошибок нет " when none failed. Type 4 has no checks and appends nothing.
void CheckTable(int tableType);

// Runs the rule procedure of a type's right column c (1..R), if it has one.
void CheckColumn(int tableType, int c);

// The rule procedures, one per cause column; c is the right column tested.
void CheckT1Exchange(int c);
void CheckT1NaturalConversion(int c);
void CheckT1CultureConversion();
void CheckT1Felling(int c);
void CheckT1Planting(int c);
void CheckT1CultureLoss(int c);
void CheckT1FireLoss(int c);
void CheckT2AreaColumn(int c);
void CheckT2StockColumn(int c);
void CheckT3Column(int c);
void CheckT3Conversion();
void CheckT5Column(int c);

// The balance of one row of type 1, 2, 3, 5 or 6: in check mode its imbalance goes into
// the discrepancy matrix, in reconciliation mode into the cause column chosen by
// DiscrepancyTarget[0] (a code outside 0..3 selects no column, and nothing is written);
// a row that does not balance gets a protocol line in both modes. A row outside the table
// (or a type without a right part) changes nothing.
void CheckRowBalance(int tableType, int row);

// Appends every line of the check protocol, in order, to the list.
void CopyProtocol(std::vector<std::string>& list);
