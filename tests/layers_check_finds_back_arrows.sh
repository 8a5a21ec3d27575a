#!/bin/sh
# The layer check itself, on a small tree of its own: each case is one
# source file with one include, and whether the check must refuse it. A
# check that passes everything would pass the real tree too, so the cases
# that must fail matter most.
#
#   layers_check_finds_back_arrows.sh CHECK_SCRIPT
set -u
check=$(realpath "${1:?usage: layers_check_finds_back_arrows.sh CHECK_SCRIPT}")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# FILE  INCLUDED  VERDICT (refused or allowed)
cases='
vehicle/gauges/Tachometer.cpp      "game/flow/GameController.h"   refused
vehicle/physics/Wheel.h            <scenes/Layers.h>              refused
player/view/PlayerDeath.h          "game/hud/GUIController.h"     refused
input/PlayerInput.cpp              "player/GameHost.h"            refused
input/TouchStick.cpp               "vehicle/VehicleHost.h"        refused
input/StickJoy.cpp                 "../game/text/Text.h"          refused
extras/ai/AiCar.cpp                "scenes/prefabs/AiCarPrefab.h" refused
game/hud/GameCanvas.cpp            "scenes/Layers.h"              refused
game/car/CarItem.cpp               "./../../scenes/Scenes.h"      refused
vehicle/gauges/Tachometer.cpp      "vehicle/physics/Wheel.h"      allowed
vehicle/gauges/Tachometer.cpp      "../physics/Wheel.h"           allowed
player/view/PlayerDeath.h          "input/PlayerInput.h"          allowed
game/hud/GameCanvas.cpp            "vehicle/VehicleHost.h"        allowed
game/hud/GameCanvas.cpp            "game/flow/GameController.h"   refused
game/hud/GameCanvas.cpp            "game/hooks/ControllerHook.h"  allowed
game/front/Loader.cpp              "game/flow/GameController.h"   allowed
scenes/Scenes.cpp                  "game/flow/GameController.h"   allowed
extras/ai/AiCar.cpp                "vehicle/physics/Wheel.h"      allowed
'

failures=0
echo "$cases" | {
  while read -r file included verdict; do
    [ -n "$file" ] || continue
    rm -rf "$tree/src" && mkdir -p "$tree/src/$(dirname "$file")"
    printf '#pragma once\n#include %s\n' "$included" >"$tree/src/$file"
    if sh "$check" "$tree/src" >/dev/null; then got=allowed; else got=refused; fi
    if [ "$got" != "$verdict" ]; then
      echo "$file including $included: $got, should be $verdict"
      failures=$((failures + 1))
    fi
  done
  [ "$failures" -eq 0 ] || exit 1
  echo "the layer check refuses every back arrow in its cases and allows the rest"
}
