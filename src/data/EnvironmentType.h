// What a placement point of a chunk receives: a house, a tree or a farm house.
#pragma once

#include <optional>
#include <string>

enum class EnvironmentType : int {
  House = 0,
  Tree = 1,
  FarmHouse = 2,
};

const char* ToString(EnvironmentType type);
std::optional<EnvironmentType> EnvironmentTypeFromName(const std::string& name);
