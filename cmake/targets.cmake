# One folder is one target. Its CMakeLists.txt states what it stands on; its sources are the files in it.
#
# Targets come in three kinds, each with one shared precompiled header:
#   core     no widgets; optimised, because this is where the books are computed
#   widgets  forms and dialogs, which spend their time in Qt and in the core
#   tests

set(core_headers
    <algorithm> <array> <functional> <map> <memory> <optional> <ranges> <set> <span> <variant> <vector>
    <QByteArray> <QHash> <QString> <QStringList>)
set(widgets_headers ${core_headers}
    <QAction> <QBoxLayout> <QCheckBox> <QComboBox> <QKeyEvent> <QLabel> <QLineEdit> <QPointer> <QPushButton>
    <QWidget>)
set(tests_headers ${widgets_headers} <gmock/gmock.h> <gtest/gtest.h>)

set(core_libraries Qt6::Core)
set(widgets_libraries Qt6::Widgets)
set(tests_libraries Qt6::Widgets GTest::gmock)

set(core_options -O2)
set(widgets_options -O0)
set(tests_options -O0)

foreach(kind core widgets tests)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${kind}_pch.cpp CONTENT "")
    add_library(${kind}_pch OBJECT ${PROJECT_BINARY_DIR}/${kind}_pch.cpp)
    target_link_libraries(${kind}_pch PRIVATE ${${kind}_libraries})
    target_compile_options(${kind}_pch PRIVATE ${${kind}_options})
    target_precompile_headers(${kind}_pch PRIVATE ${${kind}_headers})
endforeach()

function(talvoro_kind target kind)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${${kind}_libraries})
    target_compile_options(${target} PRIVATE ${${kind}_options})
    target_precompile_headers(${target} REUSE_FROM ${kind}_pch)
endfunction()

# The sources of the current folder and of those subfolders that are not targets themselves.
function(talvoro_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS */CMakeLists.txt)
    list(REMOVE_ITEM nested ${CMAKE_CURRENT_LIST_FILE})
    foreach(list_file ${nested})
        cmake_path(GET list_file PARENT_PATH folder)
        file(GLOB_RECURSE theirs ${folder}/*.cpp)
        list(REMOVE_ITEM sources ${theirs} "")
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# talvoro_library(<name> [WIDGETS] [USES <our targets>...] [PRIVATE <outside libraries>...] [SOURCES <generated>...])
function(talvoro_library name)
    cmake_parse_arguments(arg "WIDGETS" "" "USES;PRIVATE;SOURCES" ${ARGN})
    talvoro_sources(sources)
    add_library(${name} STATIC ${sources} ${arg_SOURCES} ${PROJECT_BINARY_DIR}/core_pch.cpp)
    if(arg_WIDGETS)
        talvoro_kind(${name} widgets)
    else()
        talvoro_kind(${name} core)
    endif()
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
endfunction()

# talvoro_test(<name> [SHARDS <n>] USES <targets>...): the program <name>_tests of the current folder's tests.
# Its cases run in <n> processes side by side.
function(talvoro_test name)
    cmake_parse_arguments(arg "" "SHARDS" "USES" ${ARGN})
    talvoro_sources(sources)
    add_executable(${name}_tests ${sources})
    talvoro_kind(${name}_tests tests)
    target_link_libraries(${name}_tests PRIVATE ${arg_USES} test_main)
    if(NOT arg_SHARDS)
        set(arg_SHARDS 1)
    endif()
    foreach(shard RANGE 1 ${arg_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${name}.${shard} COMMAND ${name}_tests)
        set_tests_properties(${name}.${shard} PROPERTIES TIMEOUT 900
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# Adds every folder below the current one that holds a CMakeLists.txt.
function(talvoro_add_folders)
    file(GLOB_RECURSE list_files CONFIGURE_DEPENDS */CMakeLists.txt)
    list(REMOVE_ITEM list_files ${CMAKE_CURRENT_LIST_FILE})
    foreach(list_file ${list_files})
        cmake_path(GET list_file PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
