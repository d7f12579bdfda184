#pragma once

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace vemo::test {

/// How a test runs out of room.
enum class FullDiskForm {
    /// A small tmpfs mounted over the test's folder and filled to the last byte: the disk is
    /// really full. Needs the right to mount (root where mounts are permitted).
    tmpfs,
    /// The process may no longer write past the start of any file (RLIMIT_FSIZE 0, SIGXFSZ
    /// ignored): every write into a file fails as on a full disk. Needs no privilege.
    fileSizeLimit,
};

/// Both forms, for a parameterised test.
const std::vector<FullDiskForm>& fullDiskForms();
/// "tmpfs" or "fileSizeLimit", for the names of parameterised tests.
std::string fullDiskFormName(FullDiskForm form);
inline void PrintTo(FullDiskForm form, std::ostream* os) {
    *os << fullDiskFormName(form);
}

/// Makes the writes into a folder fail for lack of room once `fill()` is called, until
/// `release()` or the end of its life. Made before the test writes anything into the folder:
/// the tmpfs form mounts over the folder at once (hiding what it held) and unmounts at the end.
class FullDisk {
public:
    FullDisk(FullDiskForm form, std::string folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// Why this form cannot run here (for GTEST_SKIP); empty when it can.
    const std::string& skipReason() const { return reason; }
    /// From now on, writes into the folder fail.
    void fill();
    /// Writes succeed again.
    void release();

private:
    FullDiskForm form;
    std::string folder;
    std::string reason;
    bool mounted = false;
    bool filled = false;
    struct rlimit previousLimit {};
    struct sigaction previousAction {};
};

} // namespace vemo::test
