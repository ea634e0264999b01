# bench_tags: the tag facade over 2,000 tagged MP3 files against TagLib and
# against the floor of opening each file and reading its two ends.
pkg_check_modules(TAGLIB REQUIRED IMPORTED_TARGET taglib)
add_executable(bench_tags TagsBench.cpp TagLibReader.cpp)
target_link_libraries(bench_tags PRIVATE tavio_tags PkgConfig::TAGLIB)
tavio_warnings(bench_tags)
