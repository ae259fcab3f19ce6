# The same tree as 64-bit Windows binaries, for machines that cannot run 32-bit code (wine64 only).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QV_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
