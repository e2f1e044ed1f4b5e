// What a column rule sees of a table: one right column of the working set, the same column
// of the discrepancy matrix, and the protocol prefix of its messages. Values are 32-bit
// and wrap on overflow, as the stored integers do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace check_rules {

// A stored value with 32-bit wrapping arithmetic, so sums of outside data stay defined.
class Value {
 public:
  constexpr Value(std::int32_t v = 0) : v_(v) {}
  constexpr std::int32_t Get() const { return v_; }
  friend constexpr Value operator+(Value a, Value b) { return Wrap(std::int64_t{a.v_} + b.v_); }
  friend constexpr Value operator-(Value a, Value b) { return Wrap(std::int64_t{a.v_} - b.v_); }
  friend constexpr Value operator-(Value a) { return Wrap(-std::int64_t{a.v_}); }
  friend constexpr bool operator==(Value a, Value b) = default;
  friend constexpr auto operator<=>(Value a, Value b) = default;

 private:
  static constexpr Value Wrap(std::int64_t v) { return Value(static_cast<std::int32_t>(v)); }
  std::int32_t v_;
};

constexpr Value Abs(Value v) { return v < Value(0) ? -v : v; }

// Whether a rule writes 0 into its discrepancy cell when it holds.
enum class WhenHolds { Keep, WriteZero };

class RuleColumn {
 public:
  // The right column c of a type; the prefix is "графа " and the table column number.
  RuleColumn(int tableType, int c);
  // The same with a prefix of its own.
  RuleColumn(int tableType, int c, std::string prefix);

  // [row]: the working right cell of the column.
  Value operator[](int row) const;
  // Discrepancy cell (row, c) := value.
  void Store(int row, Value value) const;
  // Appends prefix + message to the protocol and sets ErrorFound.
  void Report(std::string_view message) const;

  // A rule that fails when its difference e is not 0: stores e at the row and reports;
  // when it holds, writes 0 there or leaves the cell as it is.
  void RequireZero(Value e, int row, std::string_view message, WhenHolds holds) const;
  // A rule that fails when the condition holds: stores the value at the row and reports.
  void FailIf(bool failed, int row, Value stored, std::string_view message) const;

 private:
  int type_;
  int column_;
  std::string prefix_;
};

}  // namespace check_rules
