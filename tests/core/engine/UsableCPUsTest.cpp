// The CPUs the process may keep busy, which size the default pool of render threads: the
// affinity mask and the control groups' quotas (v2 cpu.max, v1 cfs quota over period), from
// the texts of those files and of /proc/self/cgroup and /proc/self/mountinfo.

#include "core/engine/UsableCPUs.h"
#include "core/engine/RenderWorkers.h"
#include "tests/support/NarrowedAffinity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace vemo::test {
namespace {

// Quota files for a v2 level: only the cpu.max text is given.
CPUQuotaFiles v2(const char* cpuMax) {
    return {cpuMax, "", ""};
}
// Quota files for a v1 level: the cfs quota and period texts, with no cpu.max.
CPUQuotaFiles v1(const char* quota, const char* period) {
    return {"", quota, period};
}

// The count is the mask's CPUs, capped by the smallest quota over all levels. Each quota is quota
// over period, rounded down but never below one: 150000/100000 gives 1 and 50000/100000 gives 1. A
// v2 quota without its period uses 100000, so 400000 gives 4. A text that cannot be read leaves
// the count unchanged, and an empty mask still counts one.
TEST(UsableCPUsTest, TheMaskAndTheSmallestQuotaRoundedDownLimitTheCount) {
    struct Case {
        const char* what;
        std::size_t mask;
        std::vector<CPUQuotaFiles> levels;
        std::size_t usable;
    };
    const Case cases[] = {
        {"no group", 8, {}, 8},
        {"two CPUs of eight (taskset -c 6,7)", 2, {}, 2},
        {"v2 without a quota", 8, {v2("max 100000\n")}, 8},
        {"v2 two CPUs", 8, {v2("200000 100000\n")}, 2},
        {"v2 one and a half CPUs", 8, {v2("150000 100000\n")}, 1},
        {"v2 half a CPU", 8, {v2("50000 100000\n")}, 1},
        {"v2 quota without its period (100 ms)", 8, {v2("400000")}, 4},
        {"v2 quota above the mask", 2, {v2("400000 100000\n")}, 2},
        {"v2 quota on a level above the process", 8, {v2("max 100000\n"), v2("300000 100000")}, 3},
        {"v1 without a quota", 8, {v1("-1\n", "100000\n")}, 8},
        {"v1 two and a half CPUs", 8, {v1("250000\n", "100000\n")}, 2},
        {"v1 and v2 both", 6, {v2("600000 100000"), v1("200000", "100000")}, 2},
        {"unreadable texts",
         8,
         {v2(""), v2("lots"), v2("-5 100000"), v2("100000 0"), v1("300000", ""), v1("1x", "1")},
         8},
        {"an empty mask", 0, {}, 1},
    };
    // Each case's description is printed with a failure.
    for (const Case& c : cases) EXPECT_EQ(usableCPUs(c.mask, c.levels), c.usable) << c.what;
    // The default pool on the CPUs of `taskset -c 6,7` of an eight-core machine: the render
    // thread and one worker.
    EXPECT_EQ(RenderWorkers::defaultRenderThreads(unsigned(usableCPUs(2, {}))), 2u);
}

// cpuControlFolders finds the cpu hierarchy's mount in mountinfo and lists folders from the
// process's group up to that mount point. A group equal to the mount root, or outside it, gives
// the mount point alone. Escaped spaces (\040) are decoded, and in the hybrid case the v2 folder
// comes before the v1 cpu folders.
TEST(UsableCPUsTest, QuotaFoldersRunFromTheProcesssGroupUpToItsHierarchysRoot) {
    struct Case {
        const char* what;
        const char* cgroup;
        const char* mountInfo;
        std::vector<std::string> folders; // "2 path" or "1 path" by version
    };
    const Case cases[] = {
        {"v2 alone",
         "0::/user.slice/app.scope\n",
         "24 1 0:22 / /proc rw - proc proc rw\n"
         "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n",
         {"2 /sys/fs/cgroup/user.slice/app.scope", "2 /sys/fs/cgroup/user.slice",
          "2 /sys/fs/cgroup"}},
        {"hybrid: v2 beside v1 controllers, cpuset not taken for cpu",
         "3:cpuset:/\n1:cpu:/box\n0::/\n",
         "35 32 0:32 / /sys/fs/cgroup/cpuset rw - cgroup cgroup rw,cpuset\n"
         "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
         "42 32 0:39 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n",
         {"2 /sys/fs/cgroup/unified", "1 /sys/fs/cgroup/cpu/box", "1 /sys/fs/cgroup/cpu"}},
        {"v1 in a container that sees its own group as the root",
         "4:cpu,cpuacct:/docker/abc\n",
         "50 40 0:44 /docker/abc /sys/fs/cgroup/cpu,cpuacct ro - cgroup cgroup rw,cpu,cpuacct\n",
         {"1 /sys/fs/cgroup/cpu,cpuacct"}},
        {"a group outside the mount's root",
         "0::/elsewhere\n",
         "30 23 0:26 /mine /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
         {"2 /sys/fs/cgroup"}},
        {"an escaped mount point",
         "0::/a\n",
         "30 23 0:26 / /mnt/cg\\040roups rw - cgroup2 none rw\n",
         {"2 /mnt/cg roups/a", "2 /mnt/cg roups"}},
        {"no CPU hierarchy mounted",
         "0::/a\n1:cpu:/b\n",
         "24 1 0:22 / /proc rw - proc proc rw\n",
         {}},
        {"unreadable texts", "", "", {}},
    };
    // Each folder becomes its version digit plus its path, so one vector comparison checks order,
    // version and path together.
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (const CPUControlFolder& f : cpuControlFolders(c.cgroup, c.mountInfo))
            found.push_back((f.version2 ? "2 " : "1 ") + f.path);
        EXPECT_EQ(found, c.folders) << c.what;
    }
}

// Narrowing the affinity to one and then two CPUs must lower the count to match. Once each
// NarrowedAffinity is gone, the full count must come back.
TEST(UsableCPUsTest, ThisProcessCountsTheCPUsItsMaskLeavesIt) {
    const std::size_t all = usableCPUsOfProcess();
    EXPECT_GE(all, 1u);
    // hardware_concurrency may return 0 when unknown, so the upper bound is at least one.
    EXPECT_LE(all, std::max(1u, std::thread::hardware_concurrency()));
    for (const int count : {1, 2}) {
        const NarrowedAffinity narrowed(count);
        // Fatal if narrowing failed, since the count check would then test nothing.
        ASSERT_TRUE(narrowed.applied);
        EXPECT_EQ(usableCPUsOfProcess(), std::min<std::size_t>(all, std::size_t(count)));
    }
    EXPECT_EQ(usableCPUsOfProcess(), all);
}

} // namespace
} // namespace vemo::test
