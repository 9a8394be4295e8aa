# cutrix_add_test(<name> SOURCES <files...> LIBRARIES <targets...>)
# Builds one GoogleTest executable and registers each of its tests with CTest. Every test runs with
# a fresh program folder ($CUTRIX_HOME), made by the shared test main, and without a display.
# The tests are listed by running the program once after it is built: a sanitizer build that starts on
# a machine busy with the rest of the build may take far longer than a second, so the listing is given
# minutes rather than failing the build.
set(CUTRIX_TEST_DISCOVERY_SECONDS 600)

# The properties of a test that drives the whole program in a real window: they run at most as many at
# once as cmake/test-resources.json gives the resource places, and start first, since together they take
# the longest.
set(CUTRIX_REAL_WINDOW_TEST_PROPERTIES LABELS real-window RESOURCE_GROUPS real_window:1 COST 1000)

function(cutrix_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} CutrixTestMain)
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT ${CUTRIX_TEST_DISCOVERY_SECONDS})
endfunction()

# The mutations of each corpus file that a replay runs, unless a target asks for fewer (MUTATIONS_PER_SEED).
set(CUTRIX_FUZZ_MUTATIONS_PER_SEED 2000)

# cutrix_add_fuzz_replay(<name> TARGET <fuzz target source> CORPUS <folder> LIBRARIES <targets...>
#                        [MUTATIONS_PER_SEED <count>])
# A fuzz target is a file defining LLVMFuzzerTestOneInput, which returns 0 and never crashes, hangs or
# leaks on any input. This runs its corpus, and a fixed batch of mutations of it, as ordinary tests.
# In a fuzzing build (CUTRIX_FUZZ, clang) it also makes the libFuzzer program <name>Fuzzer, which
# scripts/fuzz.sh runs.
function(cutrix_add_fuzz_replay name)
    cmake_parse_arguments(ARG "" "TARGET;CORPUS;MUTATIONS_PER_SEED" "LIBRARIES" ${ARGN})
    if(NOT ARG_MUTATIONS_PER_SEED)
        set(ARG_MUTATIONS_PER_SEED ${CUTRIX_FUZZ_MUTATIONS_PER_SEED})
    endif()
    add_executable(${name} ${PROJECT_SOURCE_DIR}/platform/testing/FuzzReplayTest.cpp ${ARG_TARGET})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} CutrixTestMain)
    target_compile_definitions(${name} PRIVATE CUTRIX_FUZZ_CORPUS="${ARG_CORPUS}"
        CUTRIX_FUZZ_MUTATIONS_PER_SEED=${ARG_MUTATIONS_PER_SEED})
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT ${CUTRIX_TEST_DISCOVERY_SECONDS})

    if(CUTRIX_FUZZ)
        add_executable(${name}Fuzzer ${ARG_TARGET})
        target_link_libraries(${name}Fuzzer PRIVATE ${ARG_LIBRARIES})
        target_link_options(${name}Fuzzer PRIVATE -fsanitize=fuzzer)
        # A target with fewer replayed mutations takes fewer inputs in a fuzz run too, in the same share.
        math(EXPR share_of_inputs
            "(${CUTRIX_FUZZ_MUTATIONS_PER_SEED} + ${ARG_MUTATIONS_PER_SEED} - 1) / ${ARG_MUTATIONS_PER_SEED}")
        set_property(GLOBAL APPEND PROPERTY CUTRIX_FUZZERS "${name}Fuzzer ${ARG_CORPUS} ${share_of_inputs}")
    endif()
endfunction()
