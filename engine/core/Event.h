#pragma once
// Multicast events.
//
// Listeners are called in the order they were added; the same listener may be
// added twice and is then called twice. Removal is by key and takes the most
// recently added match, as one would expect when a subscription is undone.
// A call survives listeners that add, remove or destroy listeners (or their
// owners) while it runs: a listener added during a call waits for the next
// call, one removed during a call is not called any more.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct EventKey {
  const void* owner = nullptr;
  std::intptr_t slot = 0;
  friend bool operator==(const EventKey&, const EventKey&) = default;
};

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // Adds a listener under a key of the caller's choosing.
  void Add(EventKey key, Fn fn) { Push({key, std::move(fn), {}, false}); }
  // Adds a listener tied to an object: it is skipped once the object is gone,
  // and Remove(owner) undoes it.
  void Add(const Object& owner, Fn fn, std::intptr_t slot = 0) {
    Push({EventKey{&owner, slot}, std::move(fn), owner.life(), true});
  }
  // Adds a listener with a fresh key and returns it.
  EventKey Add(Fn fn) {
    EventKey key{this, ++lastSlot_};
    Add(key, std::move(fn));
    return key;
  }

  // Removes the most recently added listener with this key; false when none.
  bool Remove(EventKey key) {
    for (auto i = added_.size(); i-- > 0;) {
      if (added_[i].key == key && !added_[i].removed) {
        added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    for (auto i = entries_.size(); i-- > 0;) {
      auto& e = entries_[i];
      if (!e.removed && e.key == key) {
        e.removed = true;
        ++removedCount_;
        Compact();
        return true;
      }
    }
    return false;
  }
  bool Remove(const Object& owner, std::intptr_t slot = 0) { return Remove(EventKey{&owner, slot}); }

  void Clear() {
    added_.clear();
    for (auto& e : entries_) e.removed = true;
    removedCount_ = entries_.size();
    Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& e : entries_)
      if (Live(e)) ++n;
    return n + added_.size();
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    // Listeners added meanwhile wait in added_, so entries_ never moves under a call.
    for (std::size_t i = 0; i < n; ++i) {
      if (Live(entries_[i])) entries_[i].fn(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    EventKey key;
    Fn fn;
    std::weak_ptr<Life> life;
    bool owned;
    bool removed = false;
  };

  static bool Live(const Entry& e) {
    if (e.removed) return false;
    if (!e.owned) return true;
    auto l = e.life.lock();
    return l && l->alive;
  }

  void Push(Entry e) {
    if (depth_ > 0)
      added_.push_back(std::move(e));
    else
      entries_.push_back(std::move(e));
  }

  void Compact() {
    if (depth_ > 0) return;
    if (removedCount_ > 0) {
      std::erase_if(entries_, [](const Entry& e) { return e.removed; });
      removedCount_ = 0;
    }
    if (!added_.empty()) {
      for (auto& e : added_) entries_.push_back(std::move(e));
      added_.clear();
    }
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  std::size_t removedCount_ = 0;
  int depth_ = 0;
  std::intptr_t lastSlot_ = 0;
};

}  // namespace engine
