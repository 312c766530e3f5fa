# Read by CPack for each package it makes: the portable archive carries its
# own read-me at its top; an installing package does not.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_TAVRELLE_BUILD_DIR};Tavrelle;ALL;/;${CPACK_TAVRELLE_BUILD_DIR};Tavrelle;portable;/")
endif()
