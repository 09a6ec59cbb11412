# The fuzz build (OREVEIN_FUZZ=ON, clang only, its own build folder): every object is built
# for libFuzzer's coverage with AddressSanitizer and UndefinedBehaviorSanitizer, all checks
# fatal, and fuzz/ adds one target per outside input. Off by default, so the gcc build is
# unchanged.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "OREVEIN_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()
target_compile_options(orevein_warnings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_link_options(orevein_warnings INTERFACE -fsanitize=address,undefined)
