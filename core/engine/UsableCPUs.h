#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

/// The quota files of one control group level as read, each empty when the level has none.
struct CPUQuotaFiles {
    std::string cpuMax;      ///< cgroup v2 `cpu.max`: "max 100000", "200000 100000"
    std::string cfsQuotaUs;  ///< cgroup v1 `cpu.cfs_quota_us`: "-1", "150000"
    std::string cfsPeriodUs; ///< cgroup v1 `cpu.cfs_period_us`: "100000"
};

/// How many CPUs the process may keep busy at once: the CPUs of its affinity mask
/// (`affinityCPUs`), and no more than the smallest quota of any control group level it runs
/// under, rounded down. A quota of 1.5 CPUs counts as 1: two
/// busy threads would spend it in two thirds of each period and then stand still for the rest,
/// a gap no audio buffer bridges. Unreadable texts limit nothing; the result is at least 1.
std::size_t usableCPUs(std::size_t affinityCPUs, std::span<const CPUQuotaFiles> levels);

/// One control group folder whose CPU quota applies to the process.
struct CPUControlFolder {
    std::string path;
    bool version2 = false; ///< `cpu.max`, else `cpu.cfs_quota_us` and `cpu.cfs_period_us`
};

/// The folders whose quotas bind the process, from its own group up to the root of each CPU
/// hierarchy: from the texts of /proc/self/cgroup and /proc/self/mountinfo.
std::vector<CPUControlFolder> cpuControlFolders(std::string_view cgroupText,
                                                std::string_view mountInfoText);

/// usableCPUs for this process: its affinity mask (sched_getaffinity) and the quotas of its
/// control groups. Reads files under /proc and /sys: main thread, never while rendering.
std::size_t usableCPUsOfProcess();

} // namespace vemo
