# Embedded front-end files. Until the front end's own build lands this is an interface target with no sources.
if(NOT TARGET talbr_arayuz_dosyalari)
  add_library(talbr_arayuz_dosyalari INTERFACE)
endif()
