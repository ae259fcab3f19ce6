# What a user unpacks, in <build>/release beside the debug bin/: the programs and the driver
# stripped of their debug information and symbols, the clips, and the test programs that a
# verification starts. Nothing else goes there (the bench's tools and probes stay in bin/).
set(QV_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
find_program(QV_STRIP NAMES ${QV_TRIPLET}-strip REQUIRED)

set(shipped)
foreach(program QvPanel QvTrayicon Qv_I2cIo Trellisa panedrift Meshglow)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(suffix .exe)
  if(program STREQUAL Qv_I2cIo)
    set(suffix .sys)
  endif()
  set(out ${QV_RELEASE_DIR}/${program}${suffix})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_RELEASE_DIR}
    COMMAND ${QV_STRIP} --strip-all -o ${out} $<TARGET_FILE:${program}>
    DEPENDS ${program}
    VERBATIM)
  list(APPEND shipped ${out})
endforeach()
foreach(clip 01.avi 02.avi 03.avi)
  add_custom_command(OUTPUT ${QV_RELEASE_DIR}/${clip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_RELEASE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QV_SKIN_DIR}/${clip} ${QV_RELEASE_DIR}/${clip}
    DEPENDS ${QV_SKIN_DIR}/${clip} qv_skin
    VERBATIM)
  list(APPEND shipped ${QV_RELEASE_DIR}/${clip})
endforeach()
add_custom_target(release ALL DEPENDS ${shipped})
