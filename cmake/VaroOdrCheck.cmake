# Links the link-time IR of every library, the program and the tests into one
# relocatable object (no code is generated) so that the compiler compares the
# types of all translation units: two different classes of one name fail the
# build. Duplicate symbols are allowed here, since each test executable brings
# its own copy of the shared test helpers.
get_property(odr_targets GLOBAL PROPERTY VARO_ODR_TARGETS)
set(odr_objects "")
foreach(target ${odr_targets})
  list(APPEND odr_objects $<TARGET_OBJECTS:${target}>)
endforeach()
set(odr_stamp ${CMAKE_BINARY_DIR}/odr_check.stamp)
add_custom_command(
  OUTPUT ${odr_stamp}
  COMMAND ${CMAKE_CXX_COMPILER} -flto=auto -Werror=odr -Werror=lto-type-mismatch -r
          -flinker-output=rel -Wl,--allow-multiple-definition -o ${CMAKE_BINARY_DIR}/odr_check.o
          ${odr_objects}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/odr_check.o
  COMMAND ${CMAKE_COMMAND} -E touch ${odr_stamp}
  DEPENDS ${odr_targets}
  COMMENT "Checking the one-definition rule over the program and the tests"
  COMMAND_EXPAND_LISTS VERBATIM)
add_custom_target(varo_odr_check ALL DEPENDS ${odr_stamp})
