include(GoogleTest)

# A test executable made of every .cpp in the calling folder, linked to the given
# libraries and registered with ctest; windows render offscreen.
function(glrdyn_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GLRDYN_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    GLRDYN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GLRDYN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# A static library of every .cpp in the calling folder. The headers are listed too, so
# that moc sees a new QObject header as soon as it appears.
function(glrdyn_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder whose units are not written yet still gives a library to link.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  glrdyn_moc_on_new_files(${name} "${sources}")
endfunction()

# moc runs again when a folder gains or loses a file: the folder's file list is written
# into a CMake file (only when it changes) and included, and moc's step depends on the
# list files of its folder.
function(glrdyn_moc_on_new_files target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.cmake)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "# ${sources}\n")
  include(${list_file})
endfunction()
