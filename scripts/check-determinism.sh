#!/usr/bin/env bash
# Play code may not use what gives different results on another build or platform: libm's
# transcendental functions (use bt::Mathf's), the standard library's random engines and
# distributions (use bt::Random), long double, hash-ordered containers, and the wall clock
# (use bt::Clock, which fixed-step runs and replays drive). Prints each use with its file, line
# and the rule; exit 1 when there is one.
# A line that ends in the comment "// not play: WHY" is let through (a scratch folder's name, say).
# Usage: scripts/check-determinism.sh [ROOT]
set -u
root=${1:-.}
status=0

# Files that do not shape play: sound output, the GPU's side of drawing, the stable functions
# themselves, and the network, store and frame-timing code that talks to the OS.
exempt='^'"$root"'/(src/platform/(audio/|render/GL|core/StableMath\.cpp|clock/|net/|prefs/|window/FrameClock|device/|platform/)|app/(FrameStats|SimulateRunner))'

check() {
  local rule=$1 pattern=$2
  local hits
  hits=$(grep -rnE "$pattern" "$root/src" "$root/app" --include='*.h' --include='*.cpp' 2>/dev/null |
         grep -vE "$exempt" | grep -vE '^[^:]*:[0-9]+:[[:space:]]*//|// not play: ' || true)
  if [ -n "$hits" ]; then
    echo "$hits" | sed "s|^|$rule: |"
    status=1
  fi
}

check "libm function (use bt::Mathf)" \
  '(^|[^[:alnum:]_:.>])(std::)?(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot)f?\('
check "standard random engine or distribution (use bt::Random)" \
  'std::(random_device|mt19937|mt19937_64|minstd_rand|default_random_engine|ranlux|[a-z_]+_distribution)|(^|[^[:alnum:]_])s?rand\('
check "long double (its width differs between platforms)" 'long[[:space:]]+double'
check "hash-ordered container (iteration order differs between standard libraries)" 'std::unordered_'
check "wall clock (use bt::Clock)" 'std::chrono::(system_clock|steady_clock|high_resolution_clock)|(^|[^[:alnum:]_])(time|gettimeofday|clock_gettime)\((nullptr|NULL|0|&)'

if [ $status -eq 0 ]; then echo "determinism rules ok"; fi
exit $status
