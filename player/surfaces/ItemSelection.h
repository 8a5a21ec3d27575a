#pragma once
// Picking the next item of a list: at random, at random but never the one
// picked last, or in order.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Staltor {

class ItemSelection {
 public:
  enum class Method : std::int32_t { Random = 0, RandomExcludeLast = 1, Sequence = 2 };

  // The index picked in list, or -1 for an empty list; last is the index
  // picked before and becomes the new one. RandomExcludeLast moves the item
  // picked last to the front of the list for good (it swaps with item 0) and
  // draws from the rest.
  template <class T>
  static int Select(std::vector<T>& list, std::int32_t& last, Method method,
                    engine::Random& random = engine::Random::Global()) {
    const int count = static_cast<int>(list.size());
    if (count == 0) return -1;
    int picked = 0;
    switch (method) {
      case Method::Random:
        picked = random.Range(0, count);
        break;
      case Method::RandomExcludeLast:
        if (count < 2) {
          picked = 0;
        } else {
          const int previous = last < 0 ? 0 : (last >= count ? count - 1 : last);
          std::swap(list[static_cast<std::size_t>(previous)], list[0]);
          picked = random.Range(1, count);
        }
        break;
      case Method::Sequence:
        picked = ((last + 1) % count + count) % count;
        break;
      default:
        picked = 0;
        break;
    }
    last = picked;
    return picked;
  }
};

}  // namespace Staltor
