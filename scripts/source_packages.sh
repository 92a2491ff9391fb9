#!/usr/bin/env bash
# Fetches and unpacks Debian source packages of pinned versions: source_packages.sh DIR
# PACKAGE=VERSION... Each unpacks (with Debian's patches) into DIR/PACKAGE; one already
# there at the same version is kept. Adds a deb-src entry for the machine's suite if the
# package lists have none.
set -euo pipefail
dir=$1
shift
mkdir -p "$dir"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
"$(dirname "$0")/install_missing.sh" dpkg-dev
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "adding deb-src entries beside the machine's deb entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/grumbo-sources.list >/dev/null
  fi
  $sudo apt-get update -qq
fi
for pin in "$@"; do
  name=${pin%%=*}
  version=${pin#*=}
  [ "$(cat "$dir/$name/.version" 2>/dev/null)" = "$version" ] && continue
  rm -rf "${dir:?}/$name" "$dir/fetch"
  mkdir -p "$dir/fetch"
  (cd "$dir/fetch" &&
    { apt-get source -qq --download-only "$pin" >/dev/null 2>&1 ||
      { $sudo apt-get update -qq && apt-get source -qq --download-only "$pin" >/dev/null; }; } &&
    dpkg-source -x --no-check ./*.dsc unpacked >/dev/null)
  mv "$dir/fetch/unpacked" "$dir/$name"
  echo "$version" >"$dir/$name/.version"
  rm -rf "$dir/fetch"
done
