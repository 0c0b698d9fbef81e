// Something that can describe its state as text for debugging.
#pragma once

#include <string>

namespace Orbitra {

class IDebugable {
 public:
  virtual ~IDebugable() = default;
  virtual std::string DebugInfo() const = 0;
};

}  // namespace Orbitra
