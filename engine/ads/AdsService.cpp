/*
 * Runs advertisement requests as a queue of timed answers. Initialize, Load and Show check their
 * preconditions at call time and queue an outcome with Later(); BeginFrame() hands those that are
 * due to Deliver(), which first changes the service's state and then calls the listener. Show()
 * also sets its showing state at once, without waiting for an answer. Draw() follows that state,
 * creating and destroying the screen. Due times are on the game clock, so answers need frames to
 * run.
 */
#include "engine/ads/AdsService.h"

#include "engine/ads/AdsScreen.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

AdsService::AdsService() { pending_.reserve(32); }
AdsService::~AdsService() = default;

AdsService& AdsService::Get() { return Get(CurrentRuntime()); }

AdsService& AdsService::Get(Runtime& runtime) {
  if (auto* s = runtime.service<AdsService>()) return *s;
  return runtime.AddService<AdsService>();
}

double AdsService::Now() { return Time::timeAsDouble(); }

// A null listener counts as gone, so requests without one still take effect but call nobody. An
// unwatched listener can't be checked and is taken as present.
bool AdsService::Caller::Gone() const {
  if (!listener) return true;
  if (!watched) return false;
  auto l = life.lock();
  return !l || !l->alive;
}

template <class L>
AdsService::Caller AdsService::Watch(L* listener) {
  Caller c;
  // Stored as exactly L*, since Deliver() casts the void pointer back to the interface that the
  // answer kind implies; storing the address of another base would break listeners with several
  // bases.
  c.listener = listener;
  // Components are listeners too; they may be destroyed before the answer.
  if (auto* o = dynamic_cast<const Object*>(listener)) {
    c.watched = true;
    c.life = o->life();
  }
  return c;
}

void AdsService::Later(Answer answer, float seconds, std::string_view placement, Caller caller, int error,
                       std::string_view message) {
  Pending p;
  p.answer = answer;
  // A negative delay counts as zero, which means the next BeginFrame() to look at the queue.
  p.due = Now() + std::max(0.0f, seconds);
  p.placement = std::string(placement);
  p.message = std::string(message);
  p.error = error;
  p.caller = std::move(caller);
  pending_.push_back(std::move(p));
}

// --- requests ----------------------------------------------------------------

void AdsService::Initialize(std::string_view gameId, bool testMode, AdsInitializationListener* listener) {
  Caller c = Watch(listener);
  if (initialized_) {
    Later(Answer::InitDone, 0.0f, {}, std::move(c));
    return;
  }
  gameId_ = std::string(gameId);
  testMode_ = testMode;
  if (gameId.empty())
    Later(Answer::InitFailed, timing.initSeconds, {}, std::move(c), static_cast<int>(AdsInitError::InvalidArgument),
          "the game identifier is empty");
  else if (fail.initialize)
    Later(Answer::InitFailed, timing.initSeconds, {}, std::move(c), static_cast<int>(AdsInitError::InternalError),
          "initialisation failed (made to fail for a test)");
  else
    Later(Answer::InitDone, timing.initSeconds, {}, std::move(c));
}

void AdsService::Load(std::string_view placement, AdsLoadListener* listener) {
  Caller c = Watch(listener);
  if (placement.empty())
    Later(Answer::LoadFailed, 0.0f, placement, std::move(c), static_cast<int>(AdsLoadError::InvalidArgument),
          "no placement named");
  else if (!initialized_)
    Later(Answer::LoadFailed, 0.0f, placement, std::move(c), static_cast<int>(AdsLoadError::NotInitialized),
          "the service is not initialised");
  else if (fail.load)
    Later(Answer::LoadFailed, timing.loadSeconds, placement, std::move(c), static_cast<int>(AdsLoadError::NoFill),
          "no advertisement to load (made to fail for a test)");
  else
    Later(Answer::Loaded, timing.loadSeconds, placement, std::move(c));
}

bool AdsService::IsLoaded(std::string_view placement) const { return loaded_.find(placement) != loaded_.end(); }

void AdsService::Show(std::string_view placement, AdsShowListener* listener) {
  Caller c = Watch(listener);
  // Moves c away, so it may run once per call; the returns below see to that.
  auto failWith = [&](AdsShowError e, std::string_view why) {
    Later(Answer::ShowFailed, 0.0f, placement, std::move(c), static_cast<int>(e), why);
  };
  // The checks come before any state changes, so a refused show keeps its load and leaves a
  // running show alone.
  if (placement.empty()) return failWith(AdsShowError::InvalidArgument, "no placement named");
  if (!initialized_) return failWith(AdsShowError::NotInitialized, "the service is not initialised");
  if (showing_) return failWith(AdsShowError::AlreadyShowing, "another advertisement is showing");
  auto it = loaded_.find(placement);
  if (it == loaded_.end()) return failWith(AdsShowError::NotReady, "the placement is not loaded");
  if (fail.show) return failWith(AdsShowError::VideoPlayerError, "the advertisement could not play (made to fail for a test)");
  loaded_.erase(it);  // a show uses its load up
  showing_ = true;
  showStart_ = Now();
  showCaller_ = c;
  overlay_ = AdsOverlay{std::string(placement), testMode_, 0.0f, timing.showSeconds};
  Later(Answer::ShowStarted, 0.0f, placement, c);
  // Queued after the start, and due answers go out in the order they were queued, so even with
  // showSeconds at 0 the start is reported first.
  Later(Answer::ShowDone, timing.showSeconds, placement, std::move(c));
}

void AdsService::Click() {
  if (!showing_ || showCaller_.Gone()) return;
  static_cast<AdsShowListener*>(showCaller_.listener)->OnShowClick(overlay_.placement);
}

// --- answers -----------------------------------------------------------------

void AdsService::Deliver(Pending& p) {
  // State changes happen whether or not the caller is still there to hear.
  switch (p.answer) {
    // Loads and shows asked for before this delivery are refused, even with an Initialize() under
    // way.
    case Answer::InitDone: initialized_ = true; break;
    case Answer::Loaded: loaded_.insert(p.placement); break;
    case Answer::ShowDone:
      showing_ = false;
      showCaller_ = Caller{};
      break;
    default: break;
  }
  // State is already updated here, so a callback can act on it: OnAdLoaded may call Show() for its
  // placement, and OnShowComplete may begin another show.
  if (p.caller.Gone()) return;
  void* l = p.caller.listener;
  switch (p.answer) {
    case Answer::InitDone: static_cast<AdsInitializationListener*>(l)->OnInitializationComplete(); break;
    case Answer::InitFailed:
      static_cast<AdsInitializationListener*>(l)->OnInitializationFailed(static_cast<AdsInitError>(p.error), p.message);
      break;
    case Answer::Loaded: static_cast<AdsLoadListener*>(l)->OnAdLoaded(p.placement); break;
    case Answer::LoadFailed:
      static_cast<AdsLoadListener*>(l)->OnAdFailedToLoad(p.placement, static_cast<AdsLoadError>(p.error), p.message);
      break;
    case Answer::ShowFailed:
      static_cast<AdsShowListener*>(l)->OnShowFailure(p.placement, static_cast<AdsShowError>(p.error), p.message);
      break;
    case Answer::ShowStarted: static_cast<AdsShowListener*>(l)->OnShowStart(p.placement); break;
    case Answer::ShowDone: static_cast<AdsShowListener*>(l)->OnShowComplete(p.placement, AdsCompletion::Completed); break;
  }
}

void AdsService::BeginFrame() {
  if (showing_) overlay_.shownSeconds = static_cast<float>(Now() - showStart_);
  if (pending_.empty()) return;
  // The nanosecond of slack lets an answer go out on its own frame when rounding leaves the clock
  // a hair short of the due time.
  const double now = Now() + 1e-9;
  // Listeners may ask again from inside their callbacks: those requests are
  // appended and answered on a later frame at the earliest.
  const std::size_t n = pending_.size();
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (pending_[i].done || pending_[i].due > now) continue;
    // Moved out first because a callback may append to pending_ and reallocate it, which would
    // leave a reference into the vector dangling.
    Pending p = std::move(pending_[i]);
    pending_[i].done = true;
    any = true;
    Deliver(p);
  }
  if (any) std::erase_if(pending_, [](const Pending& p) { return p.done; });
}

void AdsService::Draw() {
  if (showing_ && drawHook_) drawHook_(overlay_);
  // With something to draw on, the advertisement is on screen too; it is made
  // when a show starts and taken down when it ends.
  if (showing_ && !screen_ && CurrentRuntime().service<Renderer>()) screen_ = Ref<AdsScreen>(AdsScreen::Make());
  if (AdsScreen* s = screen_.get()) {
    if (showing_) {
      s->Show(overlay_);
    } else {
      // The component sits on the panel, so the root is destroyed to take the canvas object down
      // as well.
      Destroy(s->transform().root().sceneObject());
      screen_.reset();
    }
  }
}

}  // namespace engine
