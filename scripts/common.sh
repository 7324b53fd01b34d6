# shellcheck shell=bash
# Sourced by scripts/play and scripts/test: repo root, build root and the configure/build steps.
# GARDEN_BUILD_ROOT puts the build folders elsewhere (default: build/ in the repo).

GARDEN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GARDEN_BUILD_ROOT="${GARDEN_BUILD_ROOT:-$GARDEN_ROOT/build}"
GARDEN_JOBS="${GARDEN_JOBS:-$(nproc)}"

# The value of one entry of a CMake cache file (empty when it has none).
garden_cache_value() {
    sed -n "s|^$2:[A-Z]*=||p" "$1" | head -n 1
}

# garden_forget_moved_cache DIR: a build folder copied or moved along with its checkout (or from
# another one) keeps a cache that names the old folders, which CMake refuses ("is different
# than the directory where CMakeCache.txt was created"). Such a cache and its CMakeFiles go, so
# the folder is configured afresh; the rest of it stays and is rebuilt where it must be.
garden_forget_moved_cache() {
    local dir="$1"
    local cache="$dir/CMakeCache.txt"
    [[ -f "$cache" ]] || return 0
    local source binary
    source="$(garden_cache_value "$cache" CMAKE_HOME_DIRECTORY)"
    binary="$(garden_cache_value "$cache" CMAKE_CACHEFILE_DIR)"
    local here_source here_binary
    here_source="$(realpath -m "$GARDEN_ROOT")"
    here_binary="$(realpath -m "$dir")"
    if [[ -n "$source" && "$(realpath -m "$source")" == "$here_source" &&
          -n "$binary" && "$(realpath -m "$binary")" == "$here_binary" ]]; then
        return 0
    fi
    echo "garden: $dir was configured for ${source:-another source} in ${binary:-another folder}; configuring it afresh" >&2
    rm -rf -- "$cache" "$dir/CMakeFiles"
}

# garden_configure DIR CMAKE-ARGS...: Ninja when present; a folder configured before keeps its generator.
garden_configure() {
    local dir="$1"
    shift
    garden_forget_moved_cache "$dir"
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
