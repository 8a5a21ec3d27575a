#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Services are walked by slot everywhere: a service's callback may add
// another service (its first Get()); one added in a later slot takes part in
// the same walk, one in an earlier slot from the next.
Runtime::Runtime() : previous_(current_) {
  current_ = this;
  kept_ = std::make_unique<Scene>(*this, "kept");
  kept_->live_ = true;
  active_ = std::make_unique<Scene>(*this, "empty");
  active_->live_ = true;
  for (auto& v : steps_) v.reserve(4096);
  toStart_.reserve(1024);
  startBuf_.reserve(1024);
  routines_.reserve(256);
  calls_.reserve(256);
  callsAdded_.reserve(64);
  toDestroy_.reserve(256);
  destroyLater_.reserve(256);
}

Runtime::~Runtime() {
  for (auto& s : services_) if (s) s->SceneUnloading(*active_);
  active_->DestroyAll();
  kept_->DestroyAll();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
  callsAdded_.clear();
  active_.reset();
  kept_.reset();
  background_.reset();
  // Services last, and against their order: later services may lean on earlier ones.
  for (std::size_t i = services_.size(); i-- > 0;) services_[i].reset();
  current_ = previous_;
}

Runtime& CurrentRuntime() {
  assert(Runtime::Current() && "no engine::Runtime exists");
  return *Runtime::Current();
}

// --- components ------------------------------------------------------------

void Runtime::RunCreate(Component& c) {
  c.created_ = true;
  for (int k = 0; k < 3; ++k) {
    c.stepIndex_[k] = static_cast<std::int32_t>(steps_[k].size());
    steps_[k].push_back(&c);
  }
  toStart_.push_back(&c);
  c.OnCreate();
}

void Runtime::RunEnable(Component& c) {
  c.enabledCalled_ = true;
  c.OnEnable();
}

void Runtime::RunDisable(Component& c) {
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Runtime::Awaken(SceneObject& o) {
  // Steps may add components or switch the object off; re-check each time.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroyRequested_ || !o.activeInHierarchy_) continue;
    if (!c->created_) RunCreate(*c);
    if (c->enabled_ && !c->enabledCalled_ && o.activeInHierarchy_ && !c->destroyRequested_) RunEnable(*c);
  }
}

void Runtime::RunStep(StepList list, std::uint8_t unusedBit, void (Component::*step)()) {
  auto& v = steps_[list];
  const std::size_t n = v.size();  // components made during the walk wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    if (!c) continue;
    if (c->unused_ & unusedBit) {
      v[i] = nullptr;
      c->stepIndex_[list] = -1;
      stepHoles_[list] = true;
      continue;
    }
    if (!c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_ || c->destroyed_) continue;
    (c->*step)();
  }
}

void Runtime::DropFromSteps(Component& c) {
  for (int k = 0; k < 3; ++k) {
    const std::int32_t i = c.stepIndex_[k];
    if (i >= 0 && static_cast<std::size_t>(i) < steps_[k].size() && steps_[k][i] == &c) {
      steps_[k][i] = nullptr;
      stepHoles_[k] = true;
    }
    c.stepIndex_[k] = -1;
  }
}

void Runtime::RunStarts() {
  // Starting one component may make others; they start in the same pass.
  for (int pass = 0; pass < 16 && !toStart_.empty(); ++pass) {
    startBuf_.swap(toStart_);
    toStart_.clear();
    bool any = false;
    for (std::size_t i = 0; i < startBuf_.size(); ++i) {
      Component* c = startBuf_[i];
      if (!c) continue;
      if (c->destroyed_ || c->destroyRequested_) continue;
      if (!c->IsActiveAndEnabled()) {
        toStart_.push_back(c);
        continue;
      }
      c->started_ = true;
      any = true;
      c->OnStart();
    }
    startBuf_.clear();
    if (!any) break;
  }
}

// --- the loop ----------------------------------------------------------------

void Runtime::Frame(float dt) {
  if (!(dt >= 0)) dt = 0;  // NaN or negative frame times never reach the game
  Clock& k = clock_;
  inFrame_ = true;
  k.unscaledDelta = dt;
  k.unscaledTime += dt;
  const float scale = k.timeScale > 0 ? k.timeScale : 0.0f;
  k.delta = std::min(dt, k.maxDelta) * scale;
  k.time += k.delta;
  ++k.frameCount;

  for (auto& s : services_) if (s) s->BeginFrame();
  RunStarts();

  k.accumulator += k.delta;
  const float fixed = k.fixedDelta * scale;
  if (fixed > 0) {
    // A tiny tolerance keeps 0.02 s frames from skipping a step to round-off.
    while (k.accumulator + 1e-7 >= fixed) {
      k.accumulator -= fixed;
      k.inPhysicsStep = true;
      ++k.physicsStepCount;
      k.fixedTime += fixed;
      RunStarts();
      RunStep(kPhysicsList, Component::kPhysicsStep, &Component::OnPhysicsStep);
      for (auto& s : services_) if (s) s->PhysicsStep(fixed);
      RunRoutines(true);
      k.inPhysicsStep = false;
    }
  } else {
    k.accumulator = 0;
  }

  RunStarts();
  RunStep(kFrameList, Component::kFrameStep, &Component::OnFrame);
  RunRoutines(false);
  RunDelayedCalls();
  for (auto& s : services_) if (s) s->AfterFrameSteps();
  RunStep(kAfterFrameList, Component::kAfterFrameStep, &Component::OnAfterFrame);
  for (auto& s : services_) if (s) s->Draw();
  ProcessDestroys();
  inFrame_ = false;

  if (!pendingLoad_.empty()) {
    std::string name;
    name.swap(pendingLoad_);
    LoadSceneNow(name);
  }
  if (background_) {
    BackgroundLoad& b = *background_;
    if (b.next < b.stages.size()) {
      b.stages[b.next++](*b.scene);
      b.state->progress = 0.9f * static_cast<float>(b.next) / static_cast<float>(b.stages.size());
    } else {
      auto load = std::move(background_);
      SwitchTo(std::move(load->scene));
      load->state->progress = 1.0f;
      load->state->isDone = true;
    }
  }
}

// --- routines ----------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner.owner_->activeInHierarchy() || owner.destroyed_) {
    LogWarning("a timed routine cannot start on an inactive object: " + owner.name());
    return {};
  }
  const std::uint64_t id = nextRoutineId_++;
  Routine::Handle h = routine.Release();
  routines_.push_back({id, &owner, owner.life(), h});
  // Run at once up to the first wait.
  h.resume();
  if (h.done()) {
    for (auto& r : routines_)
      if (r.id == id) r.owner = nullptr;  // finished: swept later
    return {};
  }
  return {id};
}

void Runtime::StopRoutine(RoutineHandle h) {
  if (!h) return;
  for (auto& r : routines_)
    if (r.id == h.id) r.owner = nullptr;
}

void Runtime::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner) r.owner = nullptr;
}

void Runtime::StopRoutines(const SceneObject& owner) {
  for (auto& r : routines_)
    if (r.owner && r.owner->owner_ == &owner) r.owner = nullptr;
}

std::size_t Runtime::RoutineCount() const {
  std::size_t n = 0;
  for (auto& r : routines_)
    if (r.owner && r.life->alive) ++n;
  return n;
}

namespace {
// Waits compare with a small tolerance: five 0.02 s frames must end a 0.1 s
// wait on the fifth, though in floats they add up to a hair less.
bool Ready(RoutinePromise& p, const Clock& k, bool physicsStep) {
  switch (p.wait) {
    case WaitKind::None: return true;
    case WaitKind::Frame: return !physicsStep && k.frameCount > p.frame;
    case WaitKind::PhysicsStep: return physicsStep && k.physicsStepCount > p.frame;
    case WaitKind::Seconds: return !physicsStep && k.time + 1e-6 >= p.until;
    case WaitKind::RealSeconds: return !physicsStep && k.unscaledTime + 1e-6 >= p.until;
    case WaitKind::Condition: return !physicsStep && (p.condition() != p.conditionWhile);
    case WaitKind::Child: return false;
  }
  return false;
}
}  // namespace

// Resumes the innermost waiting routine of a chain when its wait is over;
// returns true when the routine h has finished.
bool Runtime::ResumeRoutine(Routine::Handle h, bool physicsStep) {
  RoutinePromise& p = h.promise();
  if (p.wait == WaitKind::Child) {
    if (!ResumeRoutine(p.child, physicsStep)) return false;
    p.child.destroy();
    p.child = {};
  } else if (!Ready(p, clock_, physicsStep)) {
    return false;
  }
  p.wait = WaitKind::None;
  p.condition = nullptr;
  h.resume();
  return h.done();
}

void Runtime::RunRoutines(bool physicsStep) {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& r = routines_[i];
    if (!r.owner || !r.life->alive) continue;
    Routine::Handle h = r.handle;
    const std::uint64_t id = r.id;
    if (ResumeRoutine(h, physicsStep)) {
      // The vector may have grown meanwhile: find the entry again.
      for (auto& e : routines_)
        if (e.id == id) e.owner = nullptr;
    }
  }
  // Sweep what is finished or stopped; never a frame that is running.
  std::erase_if(routines_, [](RoutineEntry& r) {
    if (r.owner && r.life->alive) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

// --- delayed calls -----------------------------------------------------------

void Runtime::CallLater(Component& owner, std::string_view name, float seconds, std::function<void()> fn) {
  DelayedCall c{&owner, owner.life(), std::string(name), clock_.time + std::max(0.0f, seconds), std::move(fn)};
  (runningCalls_ ? callsAdded_ : calls_).push_back(std::move(c));
}

void Runtime::CancelCalls(const Component& owner, std::string_view name) {
  for (auto* v : {&calls_, &callsAdded_})
    for (auto& c : *v)
      if (c.owner == &owner && c.name == name) c.cancelled = true;
}

void Runtime::CancelAllCalls(const Component& owner) {
  for (auto* v : {&calls_, &callsAdded_})
    for (auto& c : *v)
      if (c.owner == &owner) c.cancelled = true;
}

bool Runtime::IsCallPending(const Component& owner, std::string_view name) const {
  for (auto* v : {&calls_, &callsAdded_})
    for (auto& c : *v)
      if (!c.cancelled && c.owner == &owner && c.name == name && c.life->alive) return true;
  return false;
}

void Runtime::RunDelayedCalls() {
  runningCalls_ = true;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    DelayedCall& c = calls_[i];
    if (c.cancelled) continue;
    if (!c.life->alive) {
      c.cancelled = true;
      continue;
    }
    if (clock_.time + 1e-6 < c.due) continue;
    c.cancelled = true;
    c.fn();
  }
  runningCalls_ = false;
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  for (auto& c : callsAdded_) calls_.push_back(std::move(c));
  callsAdded_.clear();
}

// --- destruction -------------------------------------------------------------

void Runtime::Destroy(SceneObject& o, float delay) {
  if (delay > 0) {
    const double due = clock_.time + delay;
    for (auto& d : destroyLater_)
      if (d.target == &o && d.life->alive) {
        d.due = std::min(d.due, due);  // the earliest deadline wins
        return;
      }
    destroyLater_.push_back({&o, &o, o.life(), due});
    return;
  }
  if (o.destroyRequested_) return;
  o.destroyRequested_ = true;
  toDestroy_.push_back(&o);
  toDestroyLife_.push_back(o.life());
}

void Runtime::Destroy(Component& c, float delay) {
  if (&c == &c.sceneObject().transform()) {
    LogError("a transform goes only with its object");
    return;
  }
  if (delay > 0) {
    const double due = clock_.time + delay;
    for (auto& d : destroyLater_)
      if (d.target == &c && d.life->alive) {
        d.due = std::min(d.due, due);
        return;
      }
    destroyLater_.push_back({&c, nullptr, c.life(), due});
    return;
  }
  if (c.destroyRequested_) return;
  c.destroyRequested_ = true;
  toDestroy_.push_back(&c);
  toDestroyLife_.push_back(c.life());
}

void Runtime::ProcessDestroys() {
  if (!destroyLater_.empty()) {
    for (auto& d : destroyLater_) {
      if (!d.life->alive || d.due < 0 || clock_.time + 1e-6 < d.due) continue;
      d.due = -1;
      if (d.object)
        Destroy(*d.object);
      else
        Destroy(*static_cast<Component*>(d.target));
    }
    std::erase_if(destroyLater_, [](const DelayedDestroy& d) { return d.due < 0 || !d.life->alive; });
  }
  // Destroying may mark more (OnDestroy steps destroying others): go until quiet.
  while (!toDestroy_.empty()) {
    std::vector<Object*> batch;
    std::vector<std::shared_ptr<Life>> lives;
    batch.swap(toDestroy_);
    lives.swap(toDestroyLife_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (!lives[i]->alive) continue;
      if (auto* o = dynamic_cast<SceneObject*>(batch[i]))
        DestroyNow(*o);
      else
        DestroyNow(*static_cast<Component*>(batch[i]));
    }
    if (toDestroy_.empty()) {
      // Give the capacity back for the next frame.
      batch.clear();
      lives.clear();
      toDestroy_.swap(batch);
      toDestroyLife_.swap(lives);
    }
  }
  active_->RemoveDestroyed();
  kept_->RemoveDestroyed();
  for (int k = 0; k < 3; ++k) {
    if (!stepHoles_[k]) continue;
    auto& v = steps_[k];
    std::erase(v, nullptr);
    for (std::size_t i = 0; i < v.size(); ++i) v[i]->stepIndex_[k] = static_cast<std::int32_t>(i);
    stepHoles_[k] = false;
  }
}

void Runtime::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  c.destroyRequested_ = true;
  if (c.enabledCalled_) RunDisable(c);
  if (c.created_ && &c != &c.sceneObject().transform()) c.OnDestroy();
  c.destroyed_ = true;
  StopRoutines(c);
  CancelAllCalls(c);
  DropFromSteps(c);
  std::replace(toStart_.begin(), toStart_.end(), &c, static_cast<Component*>(nullptr));
  std::replace(startBuf_.begin(), startBuf_.end(), &c, static_cast<Component*>(nullptr));
  auto& comps = c.sceneObject().components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == &c) {
      comps.erase(it);  // deletes c
      break;
    }
}

void Runtime::DestroyNow(SceneObject& o) {
  std::vector<Ref<SceneObject>> children;
  for (Transform* t : o.transform().children()) children.emplace_back(&t->sceneObject());
  o.destroyRequested_ = true;
  for (auto& c : o.components_)
    if (c->enabledCalled_) RunDisable(*c);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (SceneObject* ch = it->get()) DestroyNow(*ch);
  for (std::size_t i = o.components_.size(); i-- > 1;) {
    if (i >= o.components_.size()) continue;
    Component& c = *o.components_[i];
    if (c.created_ && !c.destroyed_) c.OnDestroy();
  }
  for (auto& c : o.components_) {
    c->destroyed_ = true;
    StopRoutines(*c);
    CancelAllCalls(*c);
    DropFromSteps(*c);
    std::replace(toStart_.begin(), toStart_.end(), c.get(), static_cast<Component*>(nullptr));
    std::replace(startBuf_.begin(), startBuf_.end(), c.get(), static_cast<Component*>(nullptr));
  }
  // Detach without the re-parenting steps: nothing of this object may run again.
  Transform& t = o.transform();
  if (t.parent_) std::erase(t.parent_->children_, &t);
  t.parent_ = nullptr;
  std::unique_ptr<SceneObject> owned = o.scene_->Take(o);
  owned.reset();
}

// --- copying -----------------------------------------------------------------

SceneObject& Runtime::Copy(const SceneObject& original, Transform* parent) {
  Scene& target = parent ? parent->sceneObject().scene() : *active_;
  std::unordered_map<const Object*, Object*> map;
  CopyFixups fixups;
  SceneObject* root = nullptr;
  ++holdSteps_;
  {
    CopyFixups::Scope scope(fixups);
    struct Item {
      const SceneObject* src;
      SceneObject* dst;
    };
    std::vector<Item> stack;
    root = &target.CreateObject(original.name() + "(Clone)");
    stack.push_back({&original, root});
    while (!stack.empty()) {
      Item it = stack.back();
      stack.pop_back();
      const SceneObject& s = *it.src;
      SceneObject& d = *it.dst;
      d.tag_ = s.tag_;
      d.layer_ = s.layer_;
      d.activeSelf_ = s.activeSelf_;
      Transform& dt = d.transform();
      const Transform& st = s.transform();
      dt.localPosition_ = st.localPosition_;
      dt.localRotation_ = st.localRotation_;
      dt.localScale_ = st.localScale_;
      dt.MarkDirty();
      map[&s] = &d;
      map[&st] = &dt;
      for (std::size_t i = 1; i < s.components_.size(); ++i) {
        const Component& sc = *s.components_[i];
        if (sc.destroyRequested_) continue;
        if (!sc.copyFn_) {
          LogError("a component of '" + s.name() + "' cannot be copied; the copy goes without it");
          continue;
        }
        std::unique_ptr<Component> dc = sc.copyFn_(sc);
        dc->owner_ = &d;
        dc->copyFn_ = sc.copyFn_;
        map[&sc] = dc.get();
        d.components_.push_back(std::move(dc));
      }
      for (Transform* child : st.children()) {
        SceneObject& dchild = target.CreateObject(child->sceneObject().name(), &dt);
        stack.push_back({&child->sceneObject(), &dchild});
      }
    }
  }
  fixups.Apply(map);
  --holdSteps_;

  // Whole copy exists: now hierarchy state and the creation steps.
  if (parent) {
    root->transform().SetParent(parent, false);
  } else {
    root->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    root->transform().SetLocalScale(original.transform().lossyScale());
  }
  // activeInHierarchy_ was computed while steps were held; recompute with steps.
  std::vector<SceneObject*> all{root};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (Transform* c : all[i]->transform().children()) all.push_back(&c->sceneObject());
  for (SceneObject* o : all) o->activeInHierarchy_ = false;
  const Transform* p = root->transform().parent();
  root->UpdateActiveInHierarchy(p ? p->sceneObject().activeInHierarchy() : true);
  return *root;
}

// --- scenes ------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, std::vector<SceneStage> stages) {
  for (auto& [n, s] : sceneRegistry_)
    if (n == name) {
      s = std::move(stages);
      return;
    }
  sceneRegistry_.emplace_back(std::move(name), std::move(stages));
}

const std::vector<SceneStage>* Runtime::FindStages(std::string_view name, std::string* canonical) const {
  for (auto& [n, s] : sceneRegistry_)
    if (n == name) {
      if (canonical) *canonical = n;
      return &s;
    }
  for (auto& [n, s] : sceneRegistry_)
    if (SameName(n, name)) {
      if (canonical) *canonical = n;
      return &s;
    }
  return nullptr;
}

bool Runtime::HasScene(std::string_view name) const { return FindStages(name, nullptr) != nullptr; }

void Runtime::SwitchTo(std::unique_ptr<Scene> next) {
  for (auto& s : services_) if (s) s->SceneUnloading(*active_);
  active_->DestroyAll();
  ProcessDestroys();
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::move(next);
  old.reset();
  active_->GoLive();
}

Scene* Runtime::LoadSceneNow(std::string_view name) {
  std::string canonical;
  const auto* stages = FindStages(name, &canonical);
  if (!stages) {
    LogError("no scene named '" + std::string(name) + "'");
    return nullptr;
  }
  if (inFrame_) {
    LogWarning("scene '" + canonical + "' asked for at once during a frame; it loads at the end of the frame");
    pendingLoad_ = canonical;
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(*this, canonical);
  const auto copy = *stages;  // a stage may register scenes
  for (auto& stage : copy) stage(*scene);
  SwitchTo(std::move(scene));
  return active_.get();
}

Scene& Runtime::NewScene(std::string name) {
  // Only for tests and start-up, outside a frame (see LoadSceneNow).
  assert(!inFrame_ && "NewScene during a frame");
  auto scene = std::make_unique<Scene>(*this, std::move(name));
  SwitchTo(std::move(scene));
  return *active_;
}

bool Runtime::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    LogError("no scene named '" + std::string(name) + "'");
    return false;
  }
  pendingLoad_ = std::string(name);
  return true;
}

std::shared_ptr<const SceneLoad> Runtime::LoadSceneInBackground(std::string_view name) {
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
  b->scene = std::make_unique<Scene>(*this, canonical);
  background_ = std::move(b);
  return state;
}

void Runtime::KeepAcrossLoads(SceneObject& o) {
  SceneObject& root = o.transform().root().sceneObject();
  if (root.scene_ == kept_.get()) return;
  Scene& from = *root.scene_;
  std::vector<SceneObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->sceneObject());
  for (SceneObject* s : subtree) kept_->Adopt(from.Take(*s));
}

SceneObject* Runtime::Find(std::string_view name) const {
  if (SceneObject* o = active_->Find(name)) return o;
  return kept_->Find(name);
}

// --- free functions ----------------------------------------------------------

float Time::delta() {
  const Clock& k = CurrentRuntime().clock();
  return k.inPhysicsStep ? k.fixedDelta * std::max(0.0f, k.timeScale) : k.delta;
}
float Time::fixedDelta() { return CurrentRuntime().clock().fixedDelta; }
float Time::unscaledDelta() { return CurrentRuntime().clock().unscaledDelta; }
float Time::time() { return static_cast<float>(CurrentRuntime().clock().time); }
double Time::timeAsDouble() { return CurrentRuntime().clock().time; }
float Time::unscaledTime() { return static_cast<float>(CurrentRuntime().clock().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(CurrentRuntime().clock().fixedTime); }
float Time::timeScale() { return CurrentRuntime().clock().timeScale; }
void Time::SetTimeScale(float s) { CurrentRuntime().clock().timeScale = (s >= 0 && s < 1e6f) ? s : 1.0f; }
std::int64_t Time::frameCount() { return CurrentRuntime().clock().frameCount; }
bool Time::inPhysicsStep() { return CurrentRuntime().clock().inPhysicsStep; }
int Time::targetFrameRate() { return CurrentRuntime().clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { CurrentRuntime().clock().targetFrameRate = fps; }

SceneObject& CreateObject(std::string name, Transform* parent) {
  Runtime& rt = CurrentRuntime();
  Scene& s = parent ? parent->sceneObject().scene() : rt.activeScene();
  return s.CreateObject(std::move(name), parent);
}
void Destroy(SceneObject& o, float delay) { CurrentRuntime().Destroy(o, delay); }
void Destroy(Component& c, float delay) { CurrentRuntime().Destroy(c, delay); }
SceneObject& Copy(const SceneObject& original, Transform* parent) { return CurrentRuntime().Copy(original, parent); }
SceneObject& Copy(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  SceneObject& c = CurrentRuntime().Copy(original, parent);
  c.transform().SetPositionAndRotation(position, rotation);
  return c;
}
void KeepAcrossLoads(SceneObject& o) { CurrentRuntime().KeepAcrossLoads(o); }
SceneObject* FindObject(std::string_view name) { return CurrentRuntime().Find(name); }

}  // namespace engine
