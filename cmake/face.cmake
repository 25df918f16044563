# The game's face: a subset of Noto Sans CJK SC Bold holding exactly the characters of the game's
# texts, cut at build time with fontTools and packed into the core library. Only the build
# needs the full face and fontTools; the program needs no installed font.

set(QOR_FACE_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
    CACHE FILEPATH "The font collection the game's face is cut from")
set(QOR_FACE_INDEX 2 CACHE STRING "The Simplified-Chinese bold face's index in the collection")
set(QOR_FACE_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python that has fontTools")

if(NOT EXISTS ${QOR_FACE_SOURCE})
  message(FATAL_ERROR "${QOR_FACE_SOURCE} is missing: install fonts-noto-cjk "
                      "(or set QOR_FACE_SOURCE and QOR_FACE_INDEX)")
endif()
execute_process(COMMAND ${QOR_FACE_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE QOR_FACE_TOOLS_MISSING OUTPUT_QUIET ERROR_QUIET)
if(QOR_FACE_TOOLS_MISSING)
  message(FATAL_ERROR "${QOR_FACE_PYTHON} has no fontTools: install python3-fonttools "
                      "(or set QOR_FACE_PYTHON)")
endif()

# Every string literal of the rules, the drawing and the shell: the texts the game can draw.
file(GLOB QOR_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
  ${CMAKE_SOURCE_DIR}/render/*.cpp ${CMAKE_SOURCE_DIR}/render/*.h
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)

set(QOR_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(QOR_GAME_TEXTS ${QOR_GENERATED}/game_texts.txt)
set(QOR_FACE ${QOR_GENERATED}/game_face.otf)
set(QOR_FACE_DATA ${QOR_GENERATED}/face_data.cpp)

add_custom_command(
  OUTPUT ${QOR_GAME_TEXTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QOR_GENERATED}
  COMMAND ${QOR_FACE_PYTHON} ${CMAKE_SOURCE_DIR}/tools/face/game_texts.py ${QOR_GAME_TEXTS}
          ${QOR_TEXT_SOURCES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/face/game_texts.py ${QOR_TEXT_SOURCES}
  COMMENT "Listing the game's texts"
  VERBATIM)

# Hinting is kept, so that the cut face renders bit for bit like the full one; the layout
# tables are dropped, since the text layer places glyphs by their advances alone; the .notdef
# keeps its outline, so that its advance is the full face's.
add_custom_command(
  OUTPUT ${QOR_FACE}
  COMMAND ${QOR_FACE_PYTHON} -m fontTools.subset ${QOR_FACE_SOURCE}
          --font-number=${QOR_FACE_INDEX} --text-file=${QOR_GAME_TEXTS} --hinting
          --notdef-outline --layout-features= --name-IDs=* --output-file=${QOR_FACE}
  DEPENDS ${QOR_GAME_TEXTS} ${QOR_FACE_SOURCE}
  COMMENT "Cutting the game's face"
  VERBATIM)

add_custom_command(
  OUTPUT ${QOR_FACE_DATA}
  COMMAND ${QOR_FACE_PYTHON} ${CMAKE_SOURCE_DIR}/tools/face/pack_face.py ${QOR_FACE_DATA}
          ${QOR_FACE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/face/pack_face.py ${QOR_FACE}
  COMMENT "Packing the game's face"
  VERBATIM)
target_sources(qorcore PRIVATE ${QOR_FACE_DATA})

# The face's licence travels with the game.
include(GNUInstallDirs)
install(FILES ${CMAKE_SOURCE_DIR}/tools/face/OFL.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME FONT-LICENSE.txt)

# The text tests read the texts back and compare the cut face with the full one; the tests
# folder is added after this file, so they are given the paths once the whole tree is read.
function(qor_give_face_test_the_face)
  if(TARGET game_face_test)
    target_compile_definitions(game_face_test PRIVATE
      QOR_GAME_TEXTS_PATH="${QOR_GAME_TEXTS}" QOR_FACE_SOURCE_PATH="${QOR_FACE_SOURCE}"
      QOR_FACE_SOURCE_INDEX=${QOR_FACE_INDEX})
  endif()
endfunction()
cmake_language(DEFER CALL qor_give_face_test_the_face)
