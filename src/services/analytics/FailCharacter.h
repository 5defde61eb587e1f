#pragma once
// The character a classic level was lost to, as the shooting code sees it.
// Analytics cannot look into the shooting classes, so the caller says what
// kind of character it is and, for an enemy, the name of the slow-motion path
// segment found above it (empty when there is none).
#include <string>

namespace Analytics {

struct FailCharacter {
  enum class Kind { Hostage, Enemy, Other };
  Kind kind = Kind::Other;
  std::string objectName;
  std::string pathSegmentName;
};

}  // namespace Analytics
