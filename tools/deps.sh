#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Only what is missing is installed; sudo is used when not root.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5charts5-dev libudev-dev
  fonts-dejavu-core
  libqt5svg5-dev
  libqt5sql5-sqlite libqt5sql5-psql
  # lrelease/lupdate and their CMake functions; Qt's own texts (qtbase_xx.qm)
  # for the languages the program speaks.
  qttools5-dev-tools qttools5-dev
  qttranslations5-l10n
)
if [ "${1:-}" = "--test" ]; then
  # Screenshots and display-less runs of the program; clang with its
  # runtime for libFuzzer and the sanitizers, valgrind for memcheck runs.
  packages+=(xvfb xauth clang libclang-rt-14-dev valgrind)
  # Screenshots of a display (import -window root).
  packages+=(imagemagick)
  # The house style, checked by the test run.
  packages+=(clang-format git)
  # The Debian package: its man pages, its build and its checks.
  # groff renders the man page for its check (dist/check-manpage.sh).
  packages+=(help2man groff-base dpkg-dev file lintian desktop-file-utils appstream)
  # The trace check's normalizer (bench/tracecheck.sh); the JSON results are
  # checked against their schema.
  packages+=(python3 python3-jsonschema)
  # The report's text positions (pdftotext -bbox) and pages as images.
  packages+=(poppler-utils)
  # The module history's tests start a throwaway PostgreSQL cluster.
  packages+=(postgresql)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}) and no sudo to install them." >&2; exit 1; }
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
