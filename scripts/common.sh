# shellcheck shell=bash
# Sourced by scripts/play and scripts/test: repo root, build root and the configure/build steps.
# GARDEN_BUILD_ROOT puts the build folders elsewhere (default: build/ in the repo).

GARDEN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GARDEN_BUILD_ROOT="${GARDEN_BUILD_ROOT:-$GARDEN_ROOT/build}"
GARDEN_JOBS="${GARDEN_JOBS:-$(nproc)}"

# garden_configure DIR CMAKE-ARGS...: Ninja when present; a folder configured before keeps its generator.
garden_configure() {
    local dir="$1"
    shift
    local generator=()
    if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    fi
    cmake -S "$GARDEN_ROOT" -B "$dir" "${generator[@]}" "$@"
}

# garden_build DIR [cmake --build ARGS...]
garden_build() {
    local dir="$1"
    shift
    cmake --build "$dir" -j"$GARDEN_JOBS" "$@"
}
