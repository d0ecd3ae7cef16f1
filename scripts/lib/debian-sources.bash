# Shared by the setup scripts that build the game's libraries from Debian's source packages (the
# browser's and Windows'): the deb-src entry apt needs for them, fetching one, the stamps that
# make a second run quick, and RE2's generated tables. Set `deps` (the folder of sources, builds
# and stamps) before calling fetch or built.

# ensure_deb_src: source packages need a deb-src entry: the binary entries repeated as deb-src, in
# whichever form the system keeps them (deb822 .sources files, or the classic one-line
# sources.list). Adds one where there is none; fails, saying why, when it cannot.
ensure_deb_src() {
  local src_sources=/etc/apt/sources.list.d/buddy-web-src.sources
  local src_list=/etc/apt/sources.list.d/buddy-web-src.list
  local apt_lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  local apt_sources=(/etc/apt/sources.list.d/*.sources)
  if ! grep -Eqs '^[[:space:]]*deb-src[[:space:]]' "${apt_lists[@]}" &&
     ! grep -Eqs '^Types:.*deb-src' "${apt_sources[@]}"; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      local src_file=$src_sources
      local entry="$(sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)"
    else
      local src_file=$src_list
      local entry="$(sed -En 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "${apt_lists[@]}" 2>/dev/null || true)"
    fi
    if [ -z "$entry" ]; then
      echo "$tag: found no Debian entry in /etc/apt/sources.list or /etc/apt/sources.list.d/" >&2
      echo "  to repeat as deb-src; add a deb-src line for Debian's archive and run this again." >&2
      return 1
    fi
    echo "$tag: adding the Debian source entry $src_file"
    # The entry is made whole before it is written, and taken away again if apt cannot read it.
    printf '%s\n' "$entry" | as_root "adding the Debian source entry $src_file" \
      "write these lines into $src_file, then run apt-get update:"$'\n'"$entry" tee "$src_file" >/dev/null &&
    as_root "reading the source entry" "apt-get update" apt-get update -q || {
      [ -e "$src_file" ] && as_root "taking the source entry away" "rm $src_file" rm -f "$src_file"
      echo "$tag: the Debian source entry could not be added" >&2
      return 1
    }
  fi
}

# Fetches a source package (once) and gives its unpacked folder. It is unpacked aside and moved
# into place whole, so an interrupted fetch leaves no half-unpacked folder to build from.
fetch() {
  local pkg="$1" dir
  dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n1)"
  if [ -z "$dir" ]; then
    local aside="$deps/fetch/$pkg"
    rm -rf "$aside"; mkdir -p "$aside"
    (cd "$aside" && apt-get source -q "$pkg" >/dev/null) || {
      echo "$tag: the Debian source package $pkg is not served" >&2; exit 1; }
    dir="$(find "$aside" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n1)"
    [ -n "$dir" ] || { echo "$tag: $pkg unpacked to no folder $2*" >&2; exit 1; }
    mv "$dir" "$deps/src/" && rm -rf "$aside"
    dir="$deps/src/$(basename "$dir")"
  fi
  echo "$dir"
}

# A library is built when its stamp is missing or names other options (so a change here rebuilds
# it); the stamp is written only once it is installed.
built() { [ -f "$deps/$1.stamp" ] && [ "$(cat "$deps/$1.stamp")" = "$2" ]; }

# make_re2_tables SRC: RE2's tables, made from Debian's Unicode data as its package build does
# (each written aside first, so an interrupted run leaves no half table).
make_re2_tables() {
  local src="$1" table name tool maker
  for table in perl_groups:perl:make_perl_groups.pl unicode_groups:python3:make_unicode_groups.py \
               unicode_casefold:python3:make_unicode_casefold.py; do
    IFS=: read -r name tool maker <<<"$table"
    [ -f "$src/re2/$name.cc" ] && continue
    "$tool" "$src/re2/$maker" >"$src/re2/$name.cc.part" || { echo "$tag: making RE2's $name failed" >&2; return 1; }
    mv "$src/re2/$name.cc.part" "$src/re2/$name.cc"
  done
}

# build_sqlite CC AR FLAGS...: SQLite's source package has no CMake build: its amalgamation (made
# by the package's own configure where it has none) is compiled directly with CC into $prefix,
# once for these flags.
build_sqlite() {
  local cc="$1" ar="$2"; shift 2
  built sqlite3 "$*" && return 0
  rm -f "$deps/sqlite3.stamp"
  local src out amalgamation
  src="$(fetch sqlite3 sqlite3-)"
  echo "$tag: building sqlite3 from $(basename "$src")"
  out="$deps/build/sqlite3"; rm -rf "$out"; mkdir -p "$out"
  if [ ! -f "$src/sqlite3.c" ]; then
    # A generator step only: the build machine's own compiler runs it.
    (cd "$out" && "$src/configure" >"$deps/sqlite3.log" 2>&1 && make sqlite3.c sqlite3.h >>"$deps/sqlite3.log" 2>&1)
    amalgamation="$out"
  else
    amalgamation="$src"
  fi
  "$cc" "$@" -c "$amalgamation/sqlite3.c" -o "$out/sqlite3.o" >>"$deps/sqlite3.log" 2>&1 &&
  "$ar" rcs "$out/libsqlite3.a" "$out/sqlite3.o" || {
    echo "$tag: building sqlite3 failed; see $deps/sqlite3.log" >&2; exit 1; }
  cp "$amalgamation/sqlite3.h" "$prefix/include/"
  mv "$out/libsqlite3.a" "$prefix/lib/libsqlite3.a"
  echo "$*" >"$deps/sqlite3.stamp"
}
