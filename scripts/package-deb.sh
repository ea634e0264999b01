#!/usr/bin/env bash
# Builds the Debian package build/package/tavio_<version>_<arch>.deb: an
# optimised build with Debian's hardening flags, installed under /usr into a
# staging root, its dependencies found by dpkg-shlibdeps, the desktop entry
# and the AppStream description validated, and lintian's findings printed.
#
# The maintainer named in the package is DEBFULLNAME <DEBEMAIL>, else the
# repository's git user.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
umask 022
scripts/install-deps.sh package

build=build/package-build
out=build/package
# dpkg-shlibdeps expects the package's files in debian/<package>/ beside debian/control.
stage=$out/debian/tavio
root=$PWD/$stage

# Debian's default compiler and linker flags with every hardening feature,
# without debug information (the installed files are stripped anyway).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIO_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
cmake --build "$build" -j2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "package-deb: no project version in $build/CMakeCache.txt" >&2; exit 1; }
if ! grep -q "<release version=\"$version\"" assets/tavio.metainfo.xml; then
  echo "package-deb: assets/tavio.metainfo.xml lists no release $version" >&2
  exit 1
fi
maintainer_name=${DEBFULLNAME:-$(git config user.name || true)}
maintainer_mail=${DEBEMAIL:-$(git config user.email || true)}
if [ -z "$maintainer_name" ] || [ -z "$maintainer_mail" ]; then
  echo "package-deb: set DEBFULLNAME and DEBEMAIL (or git's user.name and user.email)" >&2
  exit 1
fi
maintainer="$maintainer_name <$maintainer_mail>"
# Timestamps come from the last commit, so the same tree packs the same bytes.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

rm -rf "$out/debian"
DESTDIR="$root" cmake --install "$build"
programs=(usr/lib/tavio/tavio usr/lib/tavio/tavio-tool usr/lib/tavio/tavio-web)
for module in decoders sound network taglib; do programs+=("usr/lib/tavio/tavio-$module.so"); done
# Stripped as Debian's packaging helpers strip, without the compiler's notes.
for program in "${programs[@]}"; do
  strip --remove-section=.comment --remove-section=.note \
    $([[ $program == *.so ]] && echo --strip-unneeded) "$stage/$program"
done
doc=$stage/usr/share/doc/tavio
install -d "$doc" "$stage/usr/share/lintian/overrides"
install -m 644 packaging/debian/copyright "$doc/copyright"
install -m 644 packaging/debian/lintian-overrides "$stage/usr/share/lintian/overrides/tavio"
cat >"$doc/changelog" <<EOF
tavio ($version) unstable; urgency=medium

  * Release $version.

 -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")
EOF
gzip -9n "$doc/changelog" "$stage"/usr/share/man/man1/*.1

# Runtime dependencies of the programs and modules, from the libraries they link.
printf 'Source: tavio\n\nPackage: tavio\nArchitecture: any\n' >"$out/debian/control"
shlib_depends=$(cd "$out" && dpkg-shlibdeps -O "${programs[@]/#/-edebian/tavio/}" | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlib_depends" ] || { echo "package-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
# Found at run time, so no linker sees it: a Chinese font for the skin's texts
# (any family the player's font substitutes name).
depends="$shlib_depends, fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei"
# Qt's native Wayland platform, and the SVG icon engine that draws the icon
# theme in Qt's own file dialogs (the player's pictures need no SVG).
recommends="qt6-wayland, libqt6svg6"

install -d "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<EOF
Package: tavio
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --apparent-size --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Recommends: $recommends
Suggests: pulseaudio-utils, sound-theme-freedesktop
Section: sound
Priority: optional
Description: skinned music player with lyrics and a spectrum analyser
 Tavio plays local music and web radio in a window dressed entirely in its
 own drawn skin. It keeps a local playlist of audio files and an online
 playlist of stream addresses, scrolls synchronised LRC lyrics, shows the
 artist's picture and a spectrum analyser, and shapes the sound with a
 15-band equalizer. It reads the tags, covers and embedded lyrics of MP3,
 WMA, APE, FLAC, Ogg, Opus, MP4, WAV, AIFF, WavPack, Musepack and True Audio
 files.
 .
 tavio-tool, the command-line companion, prints tags, durations and lyrics
 as the player reads them and plays files through the player's engine.
EOF
(cd "$stage" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | LC_ALL=C sort -z | xargs -0 md5sum) \
  >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb=$out/tavio_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb"

echo "== desktop-file-validate"
desktop-file-validate "$stage/usr/share/applications/tavio.desktop"
echo "(no findings)"
# The component id is the desktop entry's name, which the player's media-bus
# identity and file associations use, so AppStream's wish for a reverse
# domain name is shown as information rather than failing the check.
echo "== appstreamcli validate-tree"
appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info "$stage"
echo "== lintian"
lintian --display-info "$deb" || true
echo "== $deb"
dpkg-deb --field "$deb" Version Installed-Size Depends Recommends
