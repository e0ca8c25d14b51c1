# Turns data/dictionary into row structs. It runs while configuring, so the build knows every generated file,
# and it rewrites only what changed, so a new field recompiles only the users of its table.

file(GLOB_RECURSE dictionary_entries CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/dictionary/*.toml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${dictionary_entries} ${PROJECT_SOURCE_DIR}/tools/generate_rows.py)

# Sets <result> to the sources made from the entries under <folder>; <function> names their list of structures.
function(talvoro_dictionary result folder function)
    execute_process(
        COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/generate_rows.py
                ${folder} ${PROJECT_BINARY_DIR}/generated ${function}
        OUTPUT_VARIABLE sources OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -O0 SKIP_PRECOMPILE_HEADERS ON)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()
