#!/bin/sh
# Installs the Debian packages the build, the program and the tests need.
# As root it runs apt-get itself; otherwise it prints the one command to run.
set -e
# python3-fonttools and fonts-sil-annapurna: the build makes the legacy Nepali font from them;
# fonts-liberation: the Latin faces with the metrics of the families the layouts name.
PKGS="cmake g++ make pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql \
libgl-dev libgtest-dev libgmock-dev libxlsxwriter-dev libsodium-dev postgresql \
poppler-utils xvfb sqlite3 libsqlite3-dev libbenchmark-dev xdg-utils fonts-dejavu-core \
python3-fonttools fonts-sil-annapurna fonts-liberation libpq-dev"

missing=""
for p in $PKGS; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends $missing
else
    echo "Missing packages:$missing"
    echo "Run: sudo apt-get install -y$missing"
    exit 1
fi
