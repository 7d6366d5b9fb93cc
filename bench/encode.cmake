# The picture encoders' benchmark needs only the codecs layer of the framework.
add_executable(bench_encode ${CMAKE_CURRENT_LIST_DIR}/encode_bench.cpp)
target_link_libraries(bench_encode PRIVATE fw_codecs benchmark::benchmark)
