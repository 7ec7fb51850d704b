# pugixml and yaml-cpp for the browser's build: Debian ships them only for the computer's own
# processor, so scripts/quellen.sh unpacks their Debian sources (the versions of
# libpugixml-dev and libyaml-cpp-dev) into ZELLOMAT_WEB_QUELLEN, and they are compiled here
# with Emscripten, with the same flags as the model (WebAssembly's exceptions).
set(ZELLOMAT_WEB_QUELLEN "${PROJECT_SOURCE_DIR}/build/quellen" CACHE PATH
    "Folder holding the unpacked Debian sources of pugixml and yaml-cpp (scripts/quellen.sh)")

file(GLOB zellomat_pugixml_ordner LIST_DIRECTORIES true "${ZELLOMAT_WEB_QUELLEN}/pugixml-*")
file(GLOB zellomat_yaml_ordner LIST_DIRECTORIES true "${ZELLOMAT_WEB_QUELLEN}/yaml-cpp-*")
list(FILTER zellomat_pugixml_ordner EXCLUDE REGEX "\\.(tar|dsc)")
list(FILTER zellomat_yaml_ordner EXCLUDE REGEX "\\.(tar|dsc)")
list(LENGTH zellomat_pugixml_ordner zellomat_anzahl_p)
list(LENGTH zellomat_yaml_ordner zellomat_anzahl_y)
if(NOT zellomat_anzahl_p EQUAL 1 OR NOT zellomat_anzahl_y EQUAL 1)
    message(FATAL_ERROR "Die Quellen von pugixml und yaml-cpp fehlen in ${ZELLOMAT_WEB_QUELLEN} "
                        "(oder liegen dort mehrfach): scripts/quellen.sh holt sie.")
endif()

if(NOT TARGET pugixml::pugixml)
    add_library(zellomat_pugixml STATIC "${zellomat_pugixml_ordner}/src/pugixml.cpp")
    target_include_directories(zellomat_pugixml SYSTEM PUBLIC "${zellomat_pugixml_ordner}/src")
    add_library(pugixml::pugixml ALIAS zellomat_pugixml)
endif()

if(NOT TARGET yaml-cpp)
    file(GLOB zellomat_yaml_quellen "${zellomat_yaml_ordner}/src/*.cpp")
    add_library(yaml-cpp STATIC ${zellomat_yaml_quellen})
    target_include_directories(yaml-cpp SYSTEM PUBLIC "${zellomat_yaml_ordner}/include")
    target_include_directories(yaml-cpp PRIVATE "${zellomat_yaml_ordner}/src")
endif()
