#pragma once
// Settings of the build, chosen when the game is configured (CMake cache
// variables of the same names) rather than in a scene:
//
//   GAME_PRIVACY_URL  the privacy-policy page the menu opens; http or https.
//                     Empty by default: no page is named until the
//                     publisher sets one, and the button says so in the log.
//   GAME_ADS_GAME_ID  the game's identifier with the advertising service.
//   GAME_ADS_TIMER    seconds between interstitial advertisements, 120 by
//                     default: about one between two stops at a house.

#include <string_view>

namespace Torvend::settings {

std::string_view PrivacyPolicyUrl();
std::string_view AdsGameId();
float TimerAds();

}  // namespace Torvend::settings
