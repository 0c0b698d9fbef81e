// Compares a replayed run's result lines with the recorded ones, field by field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ReplayCompare {

/// Deepest nesting of arrays and objects a result line may have; a game's own lines nest 3 deep.
/// A deeper document would take the JSON library's recursive walks past the stack.
inline constexpr size_t kMaxDepth = 64;

/// How deep the arrays and objects of the JSON text nest, counted without parsing it (brackets
/// inside strings do not count).
size_t NestingDepth(std::string_view json);

/// Fields left out of the comparison: figures of the wall clock, which no replay repeats.
const std::vector<std::string>& WallClockFields();

struct Difference {
  std::string field;     // dotted path in the recorded line's order ("abducted.Car"); "" when equal
  std::string recorded;  // the values as JSON text ("(absent)" when one side lacks the field)
  std::string replayed;
};

/// The first field whose values differ; an empty field when the lines agree. A line that is
/// not JSON, or nests deeper than kMaxDepth, is compared as text.
Difference FirstDifference(const std::string& recorded, const std::string& replayed);

}  // namespace ReplayCompare
