#!/usr/bin/env bash
# Installs the built programs into a temporary prefix with cmake --install and
# checks what a user gets there (check_installed.sh).
# Usage: check_install.sh BUILD_DIR VERSION
set -euo pipefail
build="$(realpath "$1")"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
bash "$(dirname "$0")/check_installed.sh" "$prefix" "$2"
