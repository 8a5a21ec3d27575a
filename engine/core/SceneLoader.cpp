/*
 * Builds scenes from their registered stages and swaps them in for the active one, while a second
 * scene holds objects that outlive the swap. Immediate loads build and switch in one call;
 * deferred ones leave a name or a job behind for EndOfFrame to carry out. Each route ends in
 * SwitchTo, reached once the build has succeeded, so a stage that throws leaves the active scene
 * in place.
 */
#include "engine/core/SceneLoader.h"

#include <cctype>
#include <exception>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Service.h"

namespace engine {
namespace {

// The casts are needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Both scenes exist from here until Clear, so the other methods dereference them without a null
// check.
SceneLoader::SceneLoader(Runtime& runtime, ServiceSlots& services, Lifecycle& lifecycle)
    : runtime_(runtime), services_(services), lifecycle_(lifecycle) {
  kept_ = std::make_unique<Scene>(runtime_, "kept");
  kept_->core().GoLive();
  active_ = std::make_unique<Scene>(runtime_, "empty");
  active_->core().GoLive();
}

SceneLoader::~SceneLoader() = default;

// The match here is exact: "Menu" and "menu" become two entries, while repeating "Menu" replaces
// its stages.
void SceneLoader::Register(std::string name, std::vector<SceneStage> stages) {
  for (auto& [n, s] : registry_)
    if (n == name) {
      s = std::move(stages);
      return;
    }
  registry_.emplace_back(std::move(name), std::move(stages));
}

// The result points into registry_, so a later Register may invalidate it. With "Menu" and then
// "menu" registered, "menu" finds the second and "MENU" the first. Without a match, canonical
// stays untouched.
const std::vector<SceneStage>* SceneLoader::FindStages(std::string_view name, std::string* canonical) const {
  // The exact spelling first, then any spelling.
  for (auto& [n, s] : registry_)
    if (n == name) {
      if (canonical) *canonical = n;
      return &s;
    }
  for (auto& [n, s] : registry_)
    if (SameName(n, name)) {
      if (canonical) *canonical = n;
      return &s;
    }
  return nullptr;
}

bool SceneLoader::Has(std::string_view name) const { return FindStages(name, nullptr) != nullptr; }

// Services are told while the old objects still exist. The old scene is freed after active_ points
// to the new one, but before the new one's creation steps run.
void SceneLoader::SwitchTo(std::unique_ptr<Scene> next) {
  services_.SceneUnloading(*active_);
  active_->core().DestroyAll();
  lifecycle_.ProcessDestroys();
  RemoveDestroyed();
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::move(next);
  old.reset();
  active_->core().GoLive();
}

Scene* SceneLoader::LoadNow(std::string_view name, bool duringFrame) {
  std::string canonical;
  const auto* stages = FindStages(name, &canonical);
  if (!stages) {
    LogError("no scene named '" + std::string(name) + "'");
    return nullptr;
  }
  if (duringFrame) {
    LogWarning("scene '" + canonical + "' asked for at once during a frame; it loads at the end of the frame");
    pendingLoad_ = canonical;
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(runtime_, canonical);
  // Registering can reallocate registry_ or overwrite this very list, which would leave the loop
  // walking freed stages.
  const auto copy = *stages;  // a stage may register scenes
  for (auto& stage : copy) stage(*scene);
  SwitchTo(std::move(scene));
  return active_.get();
}

Scene& SceneLoader::NewScene(std::string name) {
  SwitchTo(std::make_unique<Scene>(runtime_, std::move(name)));
  return *active_;
}

// One name is held at a time, so the last request in a frame wins. True means the name is
// registered, not that its build will succeed.
bool SceneLoader::Load(std::string_view name) {
  if (!Has(name)) {
    LogError("no scene named '" + std::string(name) + "'");
    return false;
  }
  pendingLoad_ = std::string(name);
  return true;
}

// The caller polls the returned state, which the loader goes on updating. It is never null: an
// unknown name gives one already failed and done.
std::shared_ptr<const SceneLoad> SceneLoader::LoadInBackground(std::string_view name) {
  auto state = std::make_shared<SceneLoad>();
  state->name = std::string(name);
  std::string canonical;
  const auto* stages = FindStages(name, &canonical);
  if (!stages) {
    LogError("no scene named '" + std::string(name) + "'");
    state->failed = true;
    state->isDone = true;
    return state;
  }
  auto b = std::make_unique<BackgroundLoad>();
  b->state = state;
  b->stages = *stages;
  b->scene = std::make_unique<Scene>(runtime_, canonical);
  background_ = std::move(b);
  return state;
}

void SceneLoader::EndOfFrame() {
  if (!pendingLoad_.empty()) {
    std::string name;
    // Emptying pendingLoad_ first keeps a load requested during this one for the next frame end,
    // and stops a failed load from repeating.
    name.swap(pendingLoad_);
    // A scene that cannot be built (a broken asset, say) must not take the
    // running game down with it: the half-built scene goes and the active
    // one plays on.
    try {
      LoadNow(name, false);
    } catch (const std::exception& e) {
      LogError("scene '" + name + "' could not be built, staying in '" + active_->name() + "': " + Printable(e.what(), kMostLibraryBytes));
    }
  }
  if (background_) {
    BackgroundLoad& b = *background_;
    if (b.next < b.stages.size()) {
      try {
        b.stages[b.next++](*b.scene);
      } catch (const std::exception& e) {
        LogError("scene '" + b.scene->name() + "' could not be built, staying in '" + active_->name() + "': " + Printable(e.what(), kMostLibraryBytes));
        b.state->failed = true;
        b.state->isDone = true;
        background_.reset();
        return;
      }
      // Three stages give 0.3, 0.6 and 0.9, and the fourth call switches. With no stages the first
      // call switches, so this never divides by zero.
      b.state->progress = 0.9f * static_cast<float>(b.next) / static_cast<float>(b.stages.size());
    } else {
      // Taking the job out first lets the new scene's creation steps start another background load
      // without destroying this one.
      auto load = std::move(background_);
      SwitchTo(std::move(load->scene));
      load->state->progress = 1.0f;
      load->state->isDone = true;
    }
  }
}

// The whole tree moves from its root, since a child lives in its parent's scene; keeping a child
// therefore keeps its parents and siblings too.
void SceneLoader::KeepAcrossLoads(SceneObject& o) {
  kept_->core().AdoptTree(o.transform().root().sceneObject());
}

// On equal names the active scene wins over the kept one.
SceneObject* SceneLoader::Find(std::string_view name) const {
  if (SceneObject* o = active_->Find(name)) return o;
  return kept_->Find(name);
}

void SceneLoader::RemoveDestroyed() {
  active_->core().RemoveDestroyed();
  kept_->core().RemoveDestroyed();
}

void SceneLoader::DestroyAll() {
  services_.SceneUnloading(*active_);
  active_->core().DestroyAll();
  kept_->core().DestroyAll();
}

// Afterwards active(), kept() and Find must not be used, as both scene pointers are null.
void SceneLoader::Clear() {
  active_.reset();
  kept_.reset();
  background_.reset();
}

}  // namespace engine
