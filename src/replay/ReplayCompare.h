// Compares a replayed run's result lines with the recorded ones, field by field.
#pragma once

#include <string>
#include <vector>

namespace ReplayCompare {

/// Fields left out of the comparison: figures of the wall clock, which no replay repeats.
const std::vector<std::string>& WallClockFields();

struct Difference {
  std::string field;     // dotted path in the recorded line's order ("abducted.Car"); "" when equal
  std::string recorded;  // the values as JSON text ("(absent)" when one side lacks the field)
  std::string replayed;
};

/// The first field whose values differ; an empty field when the lines agree.
Difference FirstDifference(const std::string& recorded, const std::string& replayed);

}  // namespace ReplayCompare
