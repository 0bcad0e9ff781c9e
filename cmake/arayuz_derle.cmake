# Builds ui/ into DIST (cmake -DUI=... -DDIST=... -DNPM=... -P arayuz_derle.cmake).
if(NOT EXISTS ${UI}/node_modules/.bin/vite)
  message(FATAL_ERROR "the front end's npm packages are not installed in ${UI}: run scripts/setup (npm ci there)")
endif()
execute_process(
  COMMAND ${NPM} run --silent build -- --outDir ${DIST} --emptyOutDir --logLevel warn
  WORKING_DIRECTORY ${UI}
  RESULT_VARIABLE sonuc)
if(NOT sonuc EQUAL 0)
  message(FATAL_ERROR "the front end's build failed (npm run build in ${UI})")
endif()
