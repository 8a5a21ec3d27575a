#pragma once
// The advertising service, as a local stand-in: the game has no network, so
// nothing is fetched and nothing leaves the machine, but the calls, the
// callbacks and their order are those of a real service, so the game's own
// flow (initialise, retry, load, show, reload) runs for real.
//
//   * Initialize answers after timing.initSeconds of game clock; an empty
//     game identifier fails. Asking again while initialised answers at once.
//   * Load answers after timing.loadSeconds; it fails before initialisation.
//   * Show needs a loaded placement and uses it up (load again for the next
//     show). It puts a full-screen overlay up at once, reports the start on
//     the next frame and the completion after timing.showSeconds, when the
//     overlay comes down. Click() is the player tapping the overlay.
//   * fail.initialize, fail.load and fail.show make every such request fail,
//     so that the game's retries can be tested.
//
// The renderer draws the overlay through SetDrawHook; IsShowing() and
// overlay() say what is up.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdsListeners.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

// What is on screen while an advertisement shows.
struct AdsOverlay {
  std::string placement;
  bool testMode = false;
  float shownSeconds = 0.0f;  // since it went up
  float totalSeconds = 0.0f;  // how long it stays
};

class AdsScreen;

class AdsService final : public Service {
 public:
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Ads;
  struct Timing {
    float initSeconds = 0.5f;
    float loadSeconds = 0.5f;
    float showSeconds = 3.0f;
  };
  struct Failures {
    bool initialize = false;
    bool load = false;
    bool show = false;
  };

  AdsService();
  ~AdsService() override;

  // The current runtime's service, added when it has none.
  static AdsService& Get();
  static AdsService& Get(Runtime& runtime);

  // The identifier and the test flag come from the game's settings. The
  // first successful initialisation keeps its identifier.
  void Initialize(std::string_view gameId, bool testMode, AdsInitializationListener* listener = nullptr);
  bool IsInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

  void Load(std::string_view placement, AdsLoadListener* listener = nullptr);
  bool IsLoaded(std::string_view placement) const;
  void Show(std::string_view placement, AdsShowListener* listener = nullptr);

  bool IsShowing() const { return showing_; }
  // Valid while IsShowing().
  const AdsOverlay& overlay() const { return overlay_; }
  // Called from Draw() every frame while the overlay is up.
  void SetDrawHook(std::function<void(const AdsOverlay&)> hook) { drawHook_ = std::move(hook); }
  // The player taps the advertisement being shown.
  void Click();

  Timing timing;
  Failures fail;

  void BeginFrame() override;
  void Draw() override;

 private:
  enum class Answer : unsigned char { InitDone, InitFailed, Loaded, LoadFailed, ShowFailed, ShowStarted, ShowDone };

  // A listener and, when it is an engine object, its life.
  struct Caller {
    void* listener = nullptr;
    bool watched = false;
    std::weak_ptr<Life> life;
    bool Gone() const;
  };
  struct Pending {
    Answer answer;
    double due = 0;
    std::string placement;
    std::string message;
    int error = 0;
    Caller caller;
    bool done = false;
  };

  template <class L>
  static Caller Watch(L* listener);
  void Later(Answer answer, float seconds, std::string_view placement, Caller caller, int error = 0,
             std::string_view message = {});
  void Deliver(Pending& p);
  static double Now();

  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  std::set<std::string, std::less<>> loaded_;
  bool showing_ = false;
  double showStart_ = 0;
  Caller showCaller_;
  AdsOverlay overlay_;
  std::function<void(const AdsOverlay&)> drawHook_;
  Ref<AdsScreen> screen_;
  std::vector<Pending> pending_;
};

}  // namespace engine
