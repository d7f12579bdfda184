# Writes what the include check (scripts/check-layers) reads of the build: for every library and
# program of the project, its source folder, its sources and the libraries it links directly, as
# CMake itself evaluates them at generation time. Nothing is kept by hand, so the check follows
# every change of a CMakeLists.txt.
#
# One block per target in `output`:
#   target <name>
#   dir <source folder>
#   sources <source;...>       (as listed: relative to dir, or absolute)
#   links <library;...>
function(vemo_collect_targets directory result)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        vemo_collect_targets(${subdirectory} nested)
        list(APPEND targets ${nested})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(vemo_write_target_layout output)
    vemo_collect_targets(${PROJECT_SOURCE_DIR} targets)
    set(content "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        string(APPEND content
            "target ${target}\n"
            "dir $<TARGET_PROPERTY:${target},SOURCE_DIR>\n"
            "sources $<TARGET_PROPERTY:${target},SOURCES>\n"
            "links $<TARGET_PROPERTY:${target},LINK_LIBRARIES>\n")
    endforeach()
    file(GENERATE OUTPUT ${output} CONTENT "${content}")
endfunction()
