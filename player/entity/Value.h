#pragma once
// A typed value of the player record with change listeners.
//
// Listeners are kept by key, like every callback list of the record: adding
// the same key twice registers twice, and removing a key undoes only its
// latest registration. A listener tied to an object is skipped once the
// object is gone, so a component that never unsubscribes cannot be called
// after its destruction.

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace Staltor {

template <class T>
class Value {
 public:
  // Rewrites a newly set value; gets the value held before and the new one.
  using Filter = std::function<T(T previousValue, T newValue)>;
  using Listener = std::function<void(T)>;

  Value() : m_CurrentValue{}, m_PreviousValue{} {}
  explicit Value(T initialValue) : m_CurrentValue(initialValue), m_PreviousValue(initialValue) {}

  T Get() const { return m_CurrentValue; }
  T Val() const { return m_CurrentValue; }
  T GetPreviousValue() const { return m_PreviousValue; }
  T PrevVal() const { return m_PreviousValue; }
  bool Is(const T& value) const { return m_CurrentValue == value; }

  // Stores the value (through the filter) and calls the listeners when it
  // changed. Equality is exact: a vector that moved by the smallest step in
  // one component counts as changed.
  void Set(T value) {
    Store(value);
    if (!(m_CurrentValue == m_PreviousValue) && !m_Set.Empty()) m_Set.Invoke(m_CurrentValue);
  }
  // As Set, but the listeners run even when nothing changed.
  void SetAndForceUpdate(T value) {
    Store(value);
    if (!m_Set.Empty()) m_Set.Invoke(m_CurrentValue);
  }
  // As Set, but no listener runs.
  void SetAndDontUpdate(T value) { Store(value); }

  void SetFilter(Filter filter) { m_Filter = std::move(filter); }

  void AddChangeListener(const engine::Object& owner, Listener fn, std::intptr_t slot = 0) {
    m_Set.Add(owner, std::move(fn), slot);
  }
  void AddChangeListener(engine::EventKey key, Listener fn) { m_Set.Add(key, std::move(fn)); }
  bool RemoveChangeListener(engine::EventKey key) { return m_Set.Remove(key); }
  bool RemoveChangeListener(const engine::Object& owner, std::intptr_t slot = 0) { return m_Set.Remove(owner, slot); }
  std::size_t ListenerCount() const { return m_Set.Count(); }

 private:
  void Store(const T& value) {
    m_PreviousValue = m_CurrentValue;
    m_CurrentValue = value;
    if (m_Filter) m_CurrentValue = m_Filter(m_PreviousValue, value);
  }

  engine::Event<T> m_Set;
  Filter m_Filter;
  T m_CurrentValue;
  T m_PreviousValue;
};

}  // namespace Staltor
