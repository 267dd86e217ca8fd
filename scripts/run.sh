#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo installation once and
# starts the viewer on it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
exe="$top/build/trendview"
demo="$top/demo"
if "$exe" --help | grep -q 'make-demo' && [[ ! -f "$demo/trendview.INI" ]]; then
    "$exe" make-demo "$demo"
fi
home_args=()
[[ -f "$demo/trendview.INI" ]] && home_args=(--home "$demo")

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display: run 'xvfb-run -s \"-screen 0 1920x1080x24\" $exe ${home_args[*]}' or draw a trend to a file with '$exe ${home_args[*]} render CODE -o trend.png'."
    exit 0
fi
exec "$exe" "${home_args[@]}" "$@"
