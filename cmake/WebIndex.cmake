# cmake -DPAGE=DIR -DTEMPLATE=web/index.html -P WebIndex.cmake: writes DIR/index.html with the
# sizes of buddy.wasm and buddy.data, which the first load's bar counts against.
set(sizes "")
foreach(file buddy.wasm buddy.data)
  file(SIZE "${PAGE}/${file}" size)
  string(APPEND sizes " ${file}=${size}")
endforeach()
string(STRIP "${sizes}" sizes)
file(READ "${TEMPLATE}" text)
string(REPLACE "@BUDDY_PAGE_SIZES@" "${sizes}" text "${text}")
file(WRITE "${PAGE}/index.html.part" "${text}")
file(RENAME "${PAGE}/index.html.part" "${PAGE}/index.html")
