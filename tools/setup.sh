#!/usr/bin/env bash
# Installs what the build needs and is missing: Debian packages first, then the npm packages of
# third_party/. Quiet when everything is in place; runs apt-get update at most once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

mapfile -t wanted < <(grep -v '^\s*#' "$root/tools/debian-packages.txt" | grep -v '^\s*$')
missing=()
# Debian's nodejs ships npm as a package of its own; a node installation that brings npm needs none.
command -v npm >/dev/null || wanted+=(npm)
for pkg in "${wanted[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  sudo=""
  [[ "$(id -u)" == 0 ]] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The npm packages carry sources and data only: no install script of theirs ever runs.
third="$root/third_party"
stamp="$third/node_modules/.installed-lock"
if [[ ! -f "$stamp" ]] || ! cmp -s "$third/package-lock.json" "$stamp"; then
  echo "setup: installing npm packages"
  (cd "$third" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$third/package-lock.json" "$stamp"
fi
