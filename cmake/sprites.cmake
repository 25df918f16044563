# Packs the six pictures of assets/ into run-length records at build time and adds the
# generated source to qorcore. Nothing generated is kept in the source tree.

# Each picture's SpriteId, file, width and height. The packer checks each id's place in this list
# at compile time.
set(QOR_PICTURES
  Gun art_gun.png 512 320
  GunAimed art_gun_ads.png 512 320
  StalkerArt art_Z19.png 256 320
  GunmanArt art_vok.png 256 320
  StalkerFace face_Z19.png 320 200
  GunmanFace face_vok.png 320 200)

add_library(qor_sprite_pack STATIC tools/sprite_pack.cpp)
target_include_directories(qor_sprite_pack PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qor_sprite_pack PUBLIC PNG::PNG)

add_executable(pack_sprites tools/pack_sprites.cpp)
target_link_libraries(pack_sprites PRIVATE qor_sprite_pack)

# The packer that runs at build time: this build's own (in the browser's build through its
# emulator, node), or the one of a native build of this tree when QOR_HOST_BUILD names one, as the
# Windows build does, so that the packer runs on the build machine and not under Wine. The own
# packer is built either way, for its test.
set(QOR_HOST_BUILD "" CACHE PATH "A native build of this tree, for the tools run at build time")
if(QOR_HOST_BUILD)
  set(QOR_PACKER ${QOR_HOST_BUILD}/pack_sprites)
  if(NOT EXISTS ${QOR_PACKER})
    message(FATAL_ERROR "No picture packer at ${QOR_PACKER}: build pack_sprites natively in "
                        "${QOR_HOST_BUILD} first (scripts/build-windows.sh does)")
  endif()
else()
  set(QOR_PACKER pack_sprites)
endif()

set(QOR_PICTURE_ARGS)
set(QOR_PICTURE_FILES)
set(QOR_PICTURE_IDS)
list(LENGTH QOR_PICTURES QOR_PICTURE_FIELDS)
math(EXPR QOR_PICTURE_LAST "${QOR_PICTURE_FIELDS} - 1")
foreach(i RANGE 0 ${QOR_PICTURE_LAST} 4)
  math(EXPR if "${i} + 1")
  math(EXPR iw "${i} + 2")
  math(EXPR ih "${i} + 3")
  list(GET QOR_PICTURES ${i} id)
  list(GET QOR_PICTURES ${if} file)
  list(GET QOR_PICTURES ${iw} width)
  list(GET QOR_PICTURES ${ih} height)
  list(APPEND QOR_PICTURE_ARGS ${CMAKE_SOURCE_DIR}/assets/${file} ${width} ${height})
  list(APPEND QOR_PICTURE_FILES ${CMAKE_SOURCE_DIR}/assets/${file})
  list(APPEND QOR_PICTURE_IDS ${id})
endforeach()
list(JOIN QOR_PICTURE_IDS "," QOR_PICTURE_ID_LIST)

set(QOR_SPRITE_DATA ${CMAKE_BINARY_DIR}/generated/sprite_data.cpp)
add_custom_command(
  OUTPUT ${QOR_SPRITE_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${QOR_PACKER} --ids ${QOR_PICTURE_ID_LIST} ${QOR_SPRITE_DATA} ${QOR_PICTURE_ARGS}
  DEPENDS ${QOR_PACKER} ${QOR_PICTURE_FILES}
  COMMENT "Packing the six pictures"
  VERBATIM)
target_sources(qorcore PRIVATE ${QOR_SPRITE_DATA})
