# Test of the profile-guided build: the training left a profile for each of
# the sources it instruments (HOT, comma-separated), so a training that fails
# (a source the benchmark needs left out of it, say) does not go unnoticed.
string(REPLACE "," ";" hot "${HOT}")
foreach(f ${hot})
  get_filename_component(name "${f}" NAME)
  file(GLOB found "${PROFILE_DIR}/*#${name}.gcda")
  if(NOT found)
    message(FATAL_ERROR "no profile for ${f} in ${PROFILE_DIR}: the training failed (its logs are in ${TRAIN_DIR})")
  endif()
endforeach()
