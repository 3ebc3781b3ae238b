# Writes sw.js with a name for its offline store that changes whenever the page,
# the game or its data change. Run after linking: cmake -DSOURCE=.. -DDIR=.. -P
set(hashes "")
foreach(file quiltor.html quiltor.js quiltor.wasm quiltor.data manifest.webmanifest icon.png)
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 QUILTOR_WEB_BUILD)
configure_file("${SOURCE}" "${DIR}/sw.js" @ONLY)
