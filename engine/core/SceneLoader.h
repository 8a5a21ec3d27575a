#pragma once
// Scene loading: the registry of scenes by name, the active scene and the
// kept one, and the three ways to load (at once, at the end of the frame,
// and in the background).
//
// A scene is registered as build stages. Loading builds the new scene while
// nothing in it runs, then unloads the active one (services are told first,
// then every object in it is destroyed) and the new one goes live. Objects
// kept across loads live in the kept scene, which never unloads. Names match
// without regard to case. A background load runs one stage a frame, at the
// end of the frame, its progress reaching 0.9 when the last stage has run
// and 1 once the new scene is live, a frame later.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Lifecycle;
class Runtime;
class ServiceSlots;

// A scene is built by stages; a background load runs one stage a frame.
using SceneStage = std::function<void(Scene&)>;

struct SceneLoad {
  std::string name;
  float progress = 0;   // 0..1; reaches 1 when the new scene is live
  bool isDone = false;
  bool failed = false;  // no scene of that name, or its build threw
};

class SceneLoader {
 public:
  SceneLoader(Runtime& runtime, ServiceSlots& services, Lifecycle& lifecycle);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  void Register(std::string name, std::vector<SceneStage> stages);
  bool Has(std::string_view name) const;

  // Replaces the active scene at once; none for an unknown name. During a
  // frame the load waits for the end of the frame, as Load does, and this
  // returns none.
  Scene* LoadNow(std::string_view name, bool duringFrame);
  // An empty live scene that replaces the active one.
  Scene& NewScene(std::string name);
  // Replaces the active scene at the end of this frame.
  bool Load(std::string_view name);
  std::shared_ptr<const SceneLoad> LoadInBackground(std::string_view name);
  // The frame has ended: a load asked for during it, then the next stage of
  // a background load (or the switch, when every stage has run).
  void EndOfFrame();

  Scene& active() const { return *active_; }
  Scene& kept() const { return *kept_; }
  void KeepAcrossLoads(SceneObject& o);
  SceneObject* Find(std::string_view name) const;

  // Closes the places destroyed objects left in the active and kept scenes.
  void RemoveDestroyed();
  // The runtime is going: services hear that the active scene unloads, then
  // every object of the active and kept scenes is destroyed with its steps.
  void DestroyAll();
  // The scenes themselves go (after DestroyAll), a background load with them.
  void Clear();

 private:
  struct BackgroundLoad {
    std::shared_ptr<SceneLoad> state;
    std::vector<SceneStage> stages;
    std::unique_ptr<Scene> scene;
    std::size_t next = 0;
  };

  const std::vector<SceneStage>* FindStages(std::string_view name, std::string* canonical) const;
  void SwitchTo(std::unique_ptr<Scene> next);

  Runtime& runtime_;
  ServiceSlots& services_;
  Lifecycle& lifecycle_;
  std::vector<std::pair<std::string, std::vector<SceneStage>>> registry_;
  std::unique_ptr<Scene> kept_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  std::unique_ptr<BackgroundLoad> background_;
};

}  // namespace engine
