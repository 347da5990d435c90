#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, when any is missing, and the Node
# packages (package-lock.json) the tests load output into.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(build-essential cmake pkg-config librdf0-dev libraptor2-dev librasqal3-dev libtinyxml-dev
          libboost-filesystem-dev libboost-system-dev zlib1g-dev libgtest-dev raptor2-utils parallel clang libclang-rt-14-dev clang-format
          libowlapi-java libslf4j-java default-jdk-headless)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node from the machine when it has one, else Debian's.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# Reinstalled only when the lock file changed since the last install.
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
  echo "Installing the Node packages of package-lock.json"
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
  cp package-lock.json node_modules/.installed-lock.json
fi
