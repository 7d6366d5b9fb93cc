#!/usr/bin/env bash
# End to end in a real X server: another program puts a picture on the clipboard, Ctrl+V
# pastes it into the preview, Ctrl+Q quits, and the process ends with status 0.
# Usage: paste_and_quit.sh <orvanel binary>   (run under xvfb-run)
set -euo pipefail
app=$1
work=$(mktemp -d)
trap 'kill "${clip:-}" "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work

# A white card on a dark blue ground: the card shows white in the preview once pasted.
convert -size 1200x800 xc:'#102a50' -fill white -draw 'rectangle 100,100 1100,700' "$work/card.png"

"$app" &
pid=$!
win=""
for _ in $(seq 50); do
  win=$(xdotool search --name '^Orvanel$' 2>/dev/null | tail -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "the main window did not show"; exit 1; }
sleep 0.5

# The preview point (content 100, 300) lies on the card once the picture is fitted in.
pixel() {
  import -window "$win" "$work/shot.png"
  local menu=$(( $(identify -format '%h' "$work/shot.png") - 600 ))
  convert "$work/shot.png" -format "%[pixel:p{100,$((300 + menu))}]" info:
}
before=$(pixel)

xclip -selection clipboard -t image/png -i "$work/card.png" &
clip=$!
sleep 0.5
xdotool key --window "$win" ctrl+v
sleep 1
after=$(pixel)
echo "preview point before: $before, after: $after"
[ "$before" != "$after" ] || { echo "the paste did not reach the preview"; exit 1; }
case "$after" in
  *white*|*"255,255,255"*) ;;
  *) echo "the preview does not show the pasted card"; exit 1 ;;
esac

# The window may be gone before the key is released: xdotool then complains.
xdotool key --window "$win" ctrl+q 2>/dev/null || true
status=0
wait "$pid" || status=$?
pid=""
echo "exit status: $status"
[ "$status" -eq 0 ]
