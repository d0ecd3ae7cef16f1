# cmake -DPAGE=DIR -DTEMPLATE=web/sw.js -P WebServiceWorker.cmake: writes DIR/sw.js with the
# build's version, a hash of every file the service worker caches, so a changed file is a new
# version and a rebuild of the same files is not.
set(files index.html progress.js buddy.js buddy.wasm buddy.data unifont.otf manifest.webmanifest icons/buddy-192.png icons/buddy-512.png)
set(hashes "")
foreach(file ${files})
  file(SHA256 "${PAGE}/${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${TEMPLATE}" text)
string(REPLACE "@BUDDY_PAGE_VERSION@" "${version}" text "${text}")
file(WRITE "${PAGE}/sw.js.part" "${text}")
file(RENAME "${PAGE}/sw.js.part" "${PAGE}/sw.js")
