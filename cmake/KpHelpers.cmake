# Folder of these helpers, for the files the functions below add to their targets.
set(KP_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The tests' own code is compiled with light optimisation: it calls into the libraries under test (built
# with the build's full optimisation) and gains little from -O2, which takes about half its compile time.
# Floating-point results do not depend on it (no fast-math, no contraction).
function(kp_test_code_options target)
    # -fPIC on every test (Qt asks it of the tests that link it) so that all of them share one
    # precompiled header.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1> -fPIC)
endfunction()

# kp_add_gtest(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>])
# Builds one GoogleTest executable and registers its tests with ctest. Tests run in their own
# build folder and see the source tree through KP_SOURCE_DIR.
function(kp_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        KP_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        KP_BINARY_DIR="${CMAKE_BINARY_DIR}")
    kp_test_code_options(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
    # Under KP_SANITIZE the sanitizer settings and the leak suppressions are built into the program
    # (a list of variables in ENVIRONMENT does not survive the test discovery).
    if(KP_SANITIZE)
        target_sources(${name} PRIVATE ${KP_CMAKE_DIR}/SanitizerDefaults.cpp)
        target_compile_definitions(${name} PRIVATE
            KP_SANITIZER_SUPPRESSIONS="${KP_CMAKE_DIR}/sanitizer-suppressions.txt")
    endif()
endfunction()

# Adds the sub-folders of the current folder that have a CMakeLists.txt, at any depth; a folder
# below one that has its own CMakeLists.txt is left to that one.
function(kp_add_subdirs_with_lists)
    file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    list(SORT lists)
    set(added "")
    foreach(l ${lists})
        get_filename_component(d ${l} DIRECTORY)
        set(covered FALSE)
        foreach(a ${added})
            string(FIND "${d}/" "${a}/" pos)
            if(pos EQUAL 0)
                set(covered TRUE)
            endif()
        endforeach()
        if(NOT covered)
            add_subdirectory(${d})
            list(APPEND added ${d})
        endif()
    endforeach()
endfunction()

# kp_add_benchmark(<name> SOURCES <files...> LIBS <targets...> [TEMPLATES])
# Builds one Google Benchmark executable linked to LIBS. A benchmark whose library is not part of this
# build (a folder not yet present, or the GUI switched off) is left out. The program sees the build
# folder through KP_BINARY_DIR; TEMPLATES makes it wait for the copied project templates it opens.
function(kp_add_benchmark name)
    cmake_parse_arguments(ARG "TEMPLATES" "" "SOURCES;LIBS" ${ARGN})
    foreach(lib ${ARG_LIBS})
        if(NOT TARGET ${lib})
            return()
        endif()
    endforeach()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_compile_definitions(${name} PRIVATE KP_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(ARG_TEMPLATES AND TARGET kp_templates)
        add_dependencies(${name} kp_templates)
    endif()
endfunction()
