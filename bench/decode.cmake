# The picture decoders' benchmark needs only the codecs layer of the framework.
add_executable(bench_decode ${CMAKE_CURRENT_LIST_DIR}/decode_bench.cpp)
target_link_libraries(bench_decode PRIVATE fw_codecs benchmark::benchmark)
