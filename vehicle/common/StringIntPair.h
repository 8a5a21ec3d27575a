#pragma once
// A string keyed to an index, as tables in the scenes write it (a collider
// tag and the road material it stands for).

#include <string>

namespace Pandrel::Common {

class StringIntPair {
 public:
  StringIntPair() = default;
  StringIntPair(std::string s, int i) : _string(std::move(s)), _int(i) {}

  const std::string& String() const { return _string; }
  int Int() const { return _int; }

 private:
  std::string _string;
  int _int = 0;
};

}  // namespace Pandrel::Common
