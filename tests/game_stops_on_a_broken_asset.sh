#!/bin/sh
# The executable checks every data asset before the menu: a broken one (here
# the vitals, which only the game scene uses) stops it at once with one line
# naming the file and the fault, and exit status 1.
# Usage: game_stops_on_a_broken_asset.sh GAME ASSETS_FOLDER
set -u
game=$1
assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$assets"/*.json "$dir"/
printf '{"maxHp": 1e39, "maxFood": 100, "maxThirst": 100, "hpFall": 1, "foodFall": 1, "thirstFall": 1, "refuelSpeed": 1}' \
  >"$dir/PlayerConfig.json"
GAME_ASSETS_DIR=$dir XDG_DATA_HOME=$dir/data "$game" --headless --frames 30 >"$dir/out" 2>"$dir/err"
status=$?
if [ "$status" -ne 1 ]; then
  echo "exit status $status, not 1"; cat "$dir/err"; exit 1
fi
if [ "$(wc -l <"$dir/err")" -ne 1 ]; then
  echo "not one line:"; cat "$dir/err"; exit 1
fi
if ! grep -q "PlayerConfig.json.*maxHp.*beyond the range of a float" "$dir/err"; then
  echo "the message names neither the file nor the fault:"; cat "$dir/err"; exit 1
fi
exit 0
