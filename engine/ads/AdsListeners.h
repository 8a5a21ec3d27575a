#pragma once
// What the advertising service tells its callers, one interface per kind of
// request. Every callback does nothing unless overridden, since most callers
// care about few of them.
//
// Answers always come later, at the start of a frame, never inside the call
// that asked. A listener that is also an engine object (a component) is
// skipped once it is destroyed; any other listener must outlive its answers.

#include <string_view>

namespace engine {

enum class AdsInitError { InternalError, InvalidArgument };
enum class AdsLoadError { NotInitialized, InternalError, InvalidArgument, NoFill };
enum class AdsShowError { NotInitialized, NotReady, AlreadyShowing, VideoPlayerError, InvalidArgument };
enum class AdsCompletion { Completed, Skipped };

class AdsInitializationListener {
 public:
  virtual ~AdsInitializationListener() = default;
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(AdsInitError /*error*/, std::string_view /*message*/) {}
};

class AdsLoadListener {
 public:
  virtual ~AdsLoadListener() = default;
  virtual void OnAdLoaded(std::string_view /*placement*/) {}
  virtual void OnAdFailedToLoad(std::string_view /*placement*/, AdsLoadError /*error*/, std::string_view /*message*/) {}
};

class AdsShowListener {
 public:
  virtual ~AdsShowListener() = default;
  virtual void OnShowFailure(std::string_view /*placement*/, AdsShowError /*error*/, std::string_view /*message*/) {}
  virtual void OnShowStart(std::string_view /*placement*/) {}
  virtual void OnShowClick(std::string_view /*placement*/) {}
  virtual void OnShowComplete(std::string_view /*placement*/, AdsCompletion /*state*/) {}
};

}  // namespace engine
