# Profile training, run by the Release build (see CMakeLists.txt): builds the
# benchmark instrumented in TRAIN_DIR (same compiler, compile and link flags),
# runs it on the benchmark positions at depth 5 and leaves the profile in
# PROFILE_DIR.
# What each step prints goes to a log in TRAIN_DIR. Any failure
# removes the profile, so the real build goes on without one.
file(REMOVE_RECURSE "${PROFILE_DIR}")
# The caller's job count where it gave one (the Makefile passes JOBS on).
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(JOBS $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
endif()
file(MAKE_DIRECTORY "${TRAIN_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${TRAIN_DIR}"
                        -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=${CXX}"
                        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
                        "-DDRAKO_PGO_TRAINING=${PROFILE_DIR}" -DDRAKO_TESTS=OFF
                RESULT_VARIABLE status OUTPUT_FILE "${TRAIN_DIR}/configure.log" ERROR_FILE "${TRAIN_DIR}/configure.log")
if(status EQUAL 0)
  # A build of its own, not a sub-make of the caller's make.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
                          "${CMAKE_COMMAND}" --build "${TRAIN_DIR}" --target drakomiltun-bench
                          --parallel ${JOBS}
                  RESULT_VARIABLE status OUTPUT_FILE "${TRAIN_DIR}/build.log" ERROR_FILE "${TRAIN_DIR}/build.log")
endif()
if(status EQUAL 0)
  execute_process(COMMAND "${TRAIN_DIR}/drakomiltun-bench" --depth 5 "${SOURCE_DIR}/bench/positions"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_FILE "${TRAIN_DIR}/run.log")
endif()
if(NOT status EQUAL 0)
  message(WARNING "profile training failed (${status}, see the logs in ${TRAIN_DIR}); building without a profile")
  file(REMOVE_RECURSE "${PROFILE_DIR}")
endif()
get_filename_component(stamp_dir "${STAMP}" DIRECTORY)
file(MAKE_DIRECTORY "${stamp_dir}")
file(TOUCH "${STAMP}")
