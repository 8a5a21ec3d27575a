#!/bin/sh
# SDL, OpenGL/EGL, Bullet and OpenAL stay inside the engine: only its .cpp
# files and the headers in an internal/ folder of a service may include them,
# so every public engine header and everything above the engine builds
# without them. Bullet's own vehicle in bench/reference/ is the one exception:
# the benchmark that compares ours with it must drive the real thing.
#
#   engine_headers_stay_clean.sh SOURCE_DIR
set -u
cd "${1:?usage: engine_headers_stay_clean.sh SOURCE_DIR}" || exit 2

platform='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|GL/|GLES|EGL/|bt|Bullet|AL/)'

found=$(
  {
    find engine -path '*/internal/*' -prune -o -type f \( -name '*.h' -o -name '*.hpp' \) -print
    for dir in app tests bench vehicle player input game scenes extras; do
      [ -d "$dir" ] || continue
      find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) -print
    done
  } | grep -vx 'bench/reference/BulletVehicle\.cpp' | sort | while read -r file; do
    grep -HnE "$platform" "$file"
  done
)
if [ -n "$found" ]; then
  echo "platform headers included outside the engine's own sources:"
  echo "$found"
  exit 1
fi
echo "no platform header is included above the engine"
