# The deliverables: 32-bit Windows programs and driver.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QV_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
