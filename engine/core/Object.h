#pragma once
// Identity and weak handles for everything that lives in a scene.
//
// An Object owns a small shared liveness record. Handles (Ref<T>) hold that
// record, so a handle to a destroyed object reads as none instead of dangling:
// game code leans on "a destroyed X reads as none" everywhere.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

struct Life {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  // A copy is a new object with its own identity; identity is never assigned.
  Object(const Object&) : life_(std::make_shared<Life>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Life>& life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_;
};

// While a scene object is being copied, every handle copied along with it is
// noted here, so that once the whole copy exists the handles that pointed into
// the original can be pointed into the copy.
class CopyFixups {
 public:
  using FixFn = void (*)(void* ref, const std::unordered_map<const Object*, Object*>& map);
  static CopyFixups* Active() { return active_; }
  void Note(void* ref, FixFn fn) { entries_.push_back({ref, fn}); }

  struct Scope {
    explicit Scope(CopyFixups& f) : prev(active_) { active_ = &f; }
    ~Scope() { active_ = prev; }
    CopyFixups* prev;
  };

  void Apply(const std::unordered_map<const Object*, Object*>& map) {
    for (auto& e : entries_) e.fn(e.ref, map);
    entries_.clear();
  }

 private:
  struct Entry {
    void* ref;
    FixFn fn;
  };
  std::vector<Entry> entries_;
  static inline thread_local CopyFixups* active_ = nullptr;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? LifeOf(p) : nullptr) {}
  Ref(T& p) : ptr_(&p), life_(LifeOf(&p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()), life_(ptr_ ? LifeOf(ptr_) : nullptr) {}

  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { NoteCopy(); }
  Ref(Ref&& o) noexcept = default;
  Ref& operator=(const Ref& o) {
    ptr_ = o.ptr_;
    life_ = o.life_;
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept = default;

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  static std::shared_ptr<Life> LifeOf(const T* p) { return static_cast<const Object*>(p)->life(); }

  void NoteCopy() {
    if (auto* f = CopyFixups::Active(); f && ptr_) f->Note(this, &Fix);
  }
  static void Fix(void* self, const std::unordered_map<const Object*, Object*>& map) {
    auto* r = static_cast<Ref*>(self);
    auto it = map.find(static_cast<const Object*>(r->ptr_));
    if (it == map.end()) return;
    if (T* t = dynamic_cast<T*>(it->second)) *r = Ref(t);
  }

  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace engine
