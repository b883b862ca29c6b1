# Included from tests/CMakeLists.txt after add_course_tests(swf): the engine library and the
# conformance corpus runner (the corpus lives next to the repository, when present: BuildPaths).
target_sources(swf_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/swf/CorpusCase.cpp ${CMAKE_CURRENT_SOURCE_DIR}/swf/CorpusApproximation.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/swf/CorpusImages.cpp)
target_link_libraries(swf_tests PRIVATE swf ZLIB::ZLIB PkgConfig::LZMA)
