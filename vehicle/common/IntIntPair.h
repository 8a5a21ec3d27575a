#pragma once
// An int keyed to an index, as tables in the scenes write it (a terrain
// texture layer and the road material it stands for).

namespace Pandrel::Common {

class IntIntPair {
 public:
  IntIntPair() = default;
  IntIntPair(int i1, int i2) : _int1(i1), _int2(i2) {}

  int Int1() const { return _int1; }
  int Int2() const { return _int2; }

 private:
  int _int1 = 0;
  int _int2 = 0;
};

}  // namespace Pandrel::Common
