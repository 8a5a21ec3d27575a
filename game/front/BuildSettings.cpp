#include "game/front/BuildSettings.h"

// The build passes these in; a build that does not (a tool compiling the
// file on its own) gets the defaults.
#ifndef GAME_PRIVACY_URL
#define GAME_PRIVACY_URL ""
#endif
#ifndef GAME_ADS_GAME_ID
#define GAME_ADS_GAME_ID "road-survival"
#endif
#ifndef GAME_ADS_TIMER
#define GAME_ADS_TIMER 120
#endif

namespace Torvend::settings {

std::string_view PrivacyPolicyUrl() { return GAME_PRIVACY_URL; }
std::string_view AdsGameId() { return GAME_ADS_GAME_ID; }
float TimerAds() { return static_cast<float>(GAME_ADS_TIMER); }

}  // namespace Torvend::settings
