#!/usr/bin/env bash
# The determinism check flags a libm call, a standard distribution, long double, a hash map and a
# wall-clock read in play code, and lets the stable functions and marked lines through.
set -u
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/ufo" "$tmp/app"
cat > "$tmp/src/ufo/Bad.cpp" <<'CPP'
float Turn(float a) { return std::sin(a) + atan2f(a, 1.0f); }
std::uniform_int_distribution<int> pick(0, 3);
long double wide = 0;
std::unordered_map<int, int> byId;
auto now = std::chrono::steady_clock::now();
CPP
cat > "$tmp/src/ufo/Good.cpp" <<'CPP'
float Turn(float a) { return bt::Mathf::Sin(a) + Mathf::Atan2(a, 1.0f); }
// std::sin is what this replaces
unsigned folder = std::random_device{}();  // not play: a scratch folder's name
CPP
out=$("$check" "$tmp")
rc=$?
fail=0
[ $rc -eq 1 ] || { echo "expected exit 1, got $rc"; fail=1; }
for line in 1 2 3 4 5; do
  echo "$out" | grep -q "src/ufo/Bad.cpp:$line:" || { echo "Bad.cpp line $line not flagged"; fail=1; }
done
echo "$out" | grep -q "Good.cpp" && { echo "Good.cpp flagged:"; echo "$out" | grep Good.cpp; fail=1; }
[ $fail -eq 0 ] && echo "determinism check catches what it should"
exit $fail
