/*
 * Works out how many CPUs the process can keep busy: the count of its affinity mask, capped by the
 * smallest whole-CPU quota of any control group folder above it. usableCPUsOfProcess reads
 * /proc/self/cgroup and /proc/self/mountinfo. cpuControlFolders turns those texts into the folders
 * from the process's own group up to each hierarchy's mount point, v2 before v1. The quota files
 * of each folder become one CPUQuotaFiles level, and usableCPUs takes the minimum over the levels,
 * never less than 1. The parsing functions take texts rather than paths, so only
 * usableCPUsOfProcess and its helpers touch files.
 */
#include "core/engine/UsableCPUs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace vemo {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// The words of a text, between spaces and line ends.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    // Each pass skips a run of spaces, then takes the run of non-spaces after it. Trailing spaces
    // leave an empty run, which is not pushed, so " a  b " gives two words.
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Splits at '\n' and drops it; a last line without a newline is kept, and a text ending in '\n'
// gives no empty last line. For example "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// Only a whole decimal word counts. from_chars rejects a leading '+' or space and a value beyond
// int64, and text left after the digits (as in "12a") also gives none.
std::optional<int64_t> wholeNumber(std::string_view word) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

/// Whole CPUs of a quota over a period (both in microseconds); none for no quota or a text
/// that is not one.
std::optional<int64_t> quotaCPUs(std::string_view quota, std::string_view period) {
    const auto q = wholeNumber(quota);
    const auto p = wholeNumber(period);
    if (!q || !p || *q <= 0 || *p <= 0) return std::nullopt;
    // Integer division rounds down: 150000 over 100000 gives 1, and 50000 over 100000 gives 0,
    // which usableCPUs lifts to 1.
    return *q / *p;
}

// Reads the v2 quota from cpu.max and the v1 quota from the pair of cfs files, returning the
// smaller when both give one and none when neither does. A v1 quota of "-1" is not positive and so
// gives none.
std::optional<int64_t> levelCPUs(const CPUQuotaFiles& level) {
    std::optional<int64_t> cpus;
    const std::vector<std::string_view> max = wordsOf(level.cpuMax);
    // "max" is no quota; a period left out is the kernel's default of 100 ms.
    if (!max.empty() && max[0] != "max")
        cpus = quotaCPUs(max[0], max.size() > 1 ? max[1] : std::string_view{"100000"});
    // Each v1 file must hold exactly one word; an empty, unread file holds none and is skipped.
    const auto quota = wordsOf(level.cfsQuotaUs), period = wordsOf(level.cfsPeriodUs);
    if (quota.size() == 1 && period.size() == 1) {
        const auto v1 = quotaCPUs(quota[0], period[0]);
        if (v1 && (!cpus || *v1 < *cpus)) cpus = v1;
    }
    return cpus;
}

/// A path of /proc/self/mountinfo with its octal escapes ("\040" for a space) undone.
std::string unescaped(std::string_view field) {
    std::string path;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash; a backslash too near the end, or
        // followed by anything but octal digits, is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                // For example "\040" gives 0*64 + 4*8 + 0 = 32, a space.
                path += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 +
                                          (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        path += field[i];
    }
    return path;
}

// Matches one whole comma-separated item: "cpu,cpuacct" has "cpu", but "cpuset" does not.
bool listHas(std::string_view list, std::string_view item) {
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(','), list.size());
        if (list.substr(0, end) == item) return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

/// A small file whole, or empty when it cannot be read.
std::string readSmallFile(const std::string& path) {
    // At most 1 MiB is read, and a longer file is cut there. The buffer is sized up front, then
    // shrunk to what gcount reports.
    constexpr std::size_t limit = 1 << 20;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

// Asks for the affinity mask with ever larger sets, from 1024 CPUs doubling up to 2^20, because
// sched_getaffinity fails with EINVAL while the set is smaller than the kernel's mask. Any other
// failure, or a platform other than Linux, falls back to hardware_concurrency, which may be 0;
// usableCPUs lifts that to 1.
std::size_t affinityCPUs() {
#if defined(__linux__)
    for (int cpus = 1024; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool read = sched_getaffinity(0, size, set) == 0;
        const int count = read ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (read) return static_cast<std::size_t>(count);
        if (errno != EINVAL) break; // EINVAL: the mask is larger than this set
    }
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

// The affinity count is capped to the int64 range so it can be compared with the signed quotas.
// For example, affinity 8 with levels of 2.5 CPUs and of no quota gives 2.
std::size_t usableCPUs(std::size_t affinity, std::span<const CPUQuotaFiles> levels) {
    int64_t cpus =
        static_cast<int64_t>(std::min<std::size_t>(affinity, std::numeric_limits<int64_t>::max()));
    for (const CPUQuotaFiles& level : levels)
        if (const auto quota = levelCPUs(level)) cpus = std::min(cpus, *quota);
    return static_cast<std::size_t>(std::max<int64_t>(cpus, 1));
}

// Two passes, v2 then v1. Each finds the process's group, then the first mount of that hierarchy,
// and pushes the group's folder and every parent up to the mount point. A hierarchy missing from
// either text adds nothing.
std::vector<CPUControlFolder> cpuControlFolders(std::string_view cgroupText,
                                                std::string_view mountInfoText) {
    std::vector<CPUControlFolder> folders;
    for (const bool version2 : {true, false}) {
        // The process's group in the hierarchy: "0::/path" (v2), "4:cpu,cpuacct:/path" (v1).
        std::optional<std::string_view> group;
        for (std::string_view line : linesOf(cgroupText)) {
            const std::size_t first = line.find(':');
            const std::size_t second = first == line.npos ? line.npos : line.find(':', first + 1);
            if (second == line.npos) continue;
            const std::string_view id = line.substr(0, first);
            const std::string_view controllers = line.substr(first + 1, second - first - 1);
            // v2's line has id 0 and an empty controller list; v1 takes any hierarchy whose
            // controllers include cpu.
            if (version2 ? (id == "0" && controllers.empty()) : listHas(controllers, "cpu")) {
                group = line.substr(second + 1);
                break;
            }
        }
        if (!group || group->empty() || group->front() != '/') continue;
        // Where that hierarchy is mounted, and which of its groups the mount shows as its root.
        for (std::string_view line : linesOf(mountInfoText)) {
            // A variable number of optional fields comes before a lone "-". After it come the
            // type, the source and the super options, so three fields past it are required.
            // fields[3] is the mount's root within the hierarchy and fields[4] its mount point.
            const std::vector<std::string_view> fields = wordsOf(line);
            const auto separator = std::find(fields.begin(), fields.end(), "-");
            if (fields.size() < 5 || separator == fields.end() || fields.end() - separator < 4)
                continue;
            const std::string_view type = separator[1];
            if (version2 ? type != "cgroup2" : (type != "cgroup" || !listHas(separator[3], "cpu")))
                continue;
            const std::string root = unescaped(fields[3]);
            const std::string mount = unescaped(fields[4]);
            std::string relative(*group);
            // A group outside the mount's root (a container's view of the host's hierarchy) is
            // seen as the mount's root itself.
            if (root != "/") {
                // With root "/docker/abc", group "/docker/abc/x" gives "/x", while "/docker/abcd"
                // is outside because the next character must be '/'.
                const bool inside = relative.starts_with(root) && (relative.size() == root.size() ||
                                                                   relative[root.size()] == '/');
                relative = inside ? relative.substr(root.size()) : std::string{};
            }
            while (!relative.empty() && relative.back() == '/') relative.pop_back();
            // The group and every group above it, up to the mount's root.
            for (;;) {
                folders.push_back({mount + relative, version2});
                if (relative.empty()) break;
                // rfind always finds the leading '/'. With mount "/sys/fs/cgroup" and relative
                // "/a/b", the loop pushes ".../a/b", ".../a" and then "/sys/fs/cgroup" itself.
                relative.resize(relative.rfind('/'));
            }
            // Only the first matching mount of each version is used.
            break;
        }
    }
    return folders;
}

std::size_t usableCPUsOfProcess() {
    std::vector<CPUQuotaFiles> levels;
    for (const CPUControlFolder& folder : cpuControlFolders(
             readSmallFile("/proc/self/cgroup"), readSmallFile("/proc/self/mountinfo"))) {
        CPUQuotaFiles files;
        if (folder.version2) {
            files.cpuMax = readSmallFile(folder.path + "/cpu.max");
        } else {
            files.cfsQuotaUs = readSmallFile(folder.path + "/cpu.cfs_quota_us");
            files.cfsPeriodUs = readSmallFile(folder.path + "/cpu.cfs_period_us");
        }
        // One level per folder; a file that cannot be read stays empty and so limits nothing.
        levels.push_back(std::move(files));
    }
    return usableCPUs(affinityCPUs(), levels);
}

} // namespace vemo
