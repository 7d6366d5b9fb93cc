# The decoder fuzz target: libFuzzer with AddressSanitizer and UBSan, which need clang. The
# main build uses g++, so the decoder sources are compiled here by clang++ in one custom
# command against the same system libraries. Without clang there is no target and no test.
# ctest replays the fixtures (good and bad) through it; tests/fuzz/run_fuzz.sh fuzzes longer.
find_program(ORVANEL_CLANGXX NAMES clang++ clang++-14)
if(NOT ORVANEL_CLANGXX)
  message(STATUS "clang++ not found: no decoder fuzz target")
  return()
endif()

pkg_check_modules(FUZZ_QTGUI REQUIRED Qt6Gui)
file(GLOB FUZZ_DECODE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/framework/codecs/Decode*.cpp
  ${CMAKE_SOURCE_DIR}/framework/codecs/Pict*.cpp)
list(APPEND FUZZ_DECODE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_decode.cpp)
file(GLOB FUZZ_DECODE_HEADERS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/framework/codecs/Decode*.h
  ${CMAKE_SOURCE_DIR}/framework/codecs/Pict*.h)

# ImageMagick's flags without -fopenmp: its headers do not need it, and clang would want libomp.
set(FUZZ_MAGICK_FLAGS ${MAGICKPP_CFLAGS})
list(REMOVE_ITEM FUZZ_MAGICK_FLAGS -fopenmp)
list(TRANSFORM JPEG_INCLUDE_DIRS PREPEND -I OUTPUT_VARIABLE FUZZ_JPEG_FLAGS)

set(FUZZ_DECODE_BINARY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_decode)
add_custom_command(OUTPUT ${FUZZ_DECODE_BINARY}
  COMMAND ${ORVANEL_CLANGXX} -std=c++20 -g -O1 -fPIC -Wall -Wextra
          -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
          -I${CMAKE_SOURCE_DIR} ${FUZZ_QTGUI_CFLAGS} ${FUZZ_MAGICK_FLAGS} ${LCMS2_CFLAGS}
          ${LIBPNG_CFLAGS} ${FUZZ_JPEG_FLAGS}
          ${FUZZ_DECODE_SOURCES} -o ${FUZZ_DECODE_BINARY}
          ${FUZZ_QTGUI_LDFLAGS} ${MAGICKPP_LDFLAGS} ${LCMS2_LDFLAGS} ${LIBPNG_LDFLAGS}
          ${JPEG_LIBRARIES}
  DEPENDS ${FUZZ_DECODE_SOURCES} ${FUZZ_DECODE_HEADERS}
  COMMENT "Building the decoder fuzz target with clang++"
  COMMAND_EXPAND_LISTS VERBATIM)
add_custom_target(fuzz_decode ALL DEPENDS ${FUZZ_DECODE_BINARY})

add_test(NAME fuzz_decode_replay
  COMMAND ${FUZZ_DECODE_BINARY} -runs=0
          ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/good ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/bad)
# Qt and ImageMagick keep caches until exit that LeakSanitizer would report.
set_tests_properties(fuzz_decode_replay PROPERTIES
  ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;QT_QPA_PLATFORM=offscreen"
  TIMEOUT 120)
