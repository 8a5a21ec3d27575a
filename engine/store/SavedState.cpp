/*
 * Keeps one KeyValueStore as a service of the current runtime, added on first use, so Get and Open
 * reach the same store whichever is called first.
 */
#include "engine/store/SavedState.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct SavedStateHolder : Service {
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::SavedState;
  KeyValueStore store;
};

SavedStateHolder& Holder() {
  Runtime& rt = CurrentRuntime();
  auto* h = rt.service<SavedStateHolder>();
  return h ? *h : rt.AddService<SavedStateHolder>();
}
}  // namespace

KeyValueStore& SavedState::Get() { return Holder().store; }
bool SavedState::Open(const std::filesystem::path& file) { return Holder().store.Open(file); }

}  // namespace engine
