# Whether the AVX clones of the hot loops (core/engine/TargetClones.h) work in this build: a small
# program with a cloned member template is built and run with the build's own compiler and
# sanitizer flags. Some compilers cannot link the clone chooser of a template, and under some
# sanitizers the chooser, which the loader runs before the sanitizer's runtime exists, crashes.
include(CheckCXXSourceRuns)

function(vemo_check_target_clones result)
    if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        set(${result} OFF PARENT_SCOPE)
        return()
    endif()
    if(VEMO_SANITIZE)
        set(CMAKE_REQUIRED_FLAGS "-fsanitize=${VEMO_SANITIZE}")
        set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=${VEMO_SANITIZE}")
    endif()
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_runs([=[
        #include <array>
        struct Loop {
            std::array<double, 8> gain{1, 2, 3, 4, 5, 6, 7, 8};
            template <int N> void run(std::array<double, 8>& io);
        };
        template <int N>
        [[gnu::target_clones("avx", "default")]] void Loop::run(std::array<double, 8>& io) {
            for (int v = 0; v < N; ++v) io[v] *= gain[v];
        }
        int main() {
            Loop loop;
            std::array<double, 8> io{1, 1, 1, 1, 1, 1, 1, 1};
            loop.run<4>(io);
            return io[3] == 4.0 && io[4] == 1.0 ? 0 : 1;
        }
    ]=] VEMO_TARGET_CLONES_WORK)
    set(${result} ${VEMO_TARGET_CLONES_WORK} PARENT_SCOPE)
    if(VEMO_TARGET_CLONES_WORK)
        message(STATUS "AVX clones of the hot loops: on")
    else()
        message(STATUS "AVX clones of the hot loops: off (not supported by this build)")
    endif()
endfunction()
