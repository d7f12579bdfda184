/*
 * Makes opening one file fail in one of two ways and undoes it. start() builds the chosen failure
 * and then proves it by trying to open the file. end(), which the destructor also runs, reverses
 * only the steps whose flags record that they were done, so a setup that stopped halfway is undone
 * as far as it got.
 */
#include "tests/support/ReadFailure.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vemo::test {

namespace {

/// Low enough that taking every free descriptor below it is quick, high enough for the
/// descriptors the process holds already (most of them lie below it).
constexpr rlim_t lowDescriptorLimit = 256;

/// The rights that let root open a file whatever its mode says.
constexpr unsigned overrideRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Reads the calling thread's capabilities with the version 3 header, whose two data words hold
// capabilities 0 to 31 in data[0].
bool capabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

std::string systemError() {
    return std::strerror(errno);
}

} // namespace

const std::vector<ReadFailureForm>& readFailureForms() {
    static const std::vector<ReadFailureForm> forms{ReadFailureForm::noDescriptorLeft,
                                                    ReadFailureForm::noPermission};
    return forms;
}

std::string readFailureFormName(ReadFailureForm form) {
    return form == ReadFailureForm::noDescriptorLeft ? "noDescriptorLeft" : "noPermission";
}

ReadFailure::ReadFailure(ReadFailureForm failureForm, std::string path)
    : form(failureForm), file(std::move(path)) {}

ReadFailure::~ReadFailure() {
    end();
}

bool ReadFailure::start() {
    // started is set before building, so end() also undoes a build that failed partway.
    if (started) return true;
    started = true;
    const bool made =
        form == ReadFailureForm::noDescriptorLeft ? takeDescriptors() : dropPermissionOverride();
    if (!made) {
        end();
        return false;
    }
    // The proof that the failure holds: the file cannot be opened.
    const int probe = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Any open failure is the proof; an open that succeeds is closed and the whole setup undone.
    if (probe < 0) return true;
    ::close(probe);
    reason = "the file can still be opened";
    end();
    return false;
}

bool ReadFailure::takeDescriptors() {
    if (::getrlimit(RLIMIT_NOFILE, &previousLimit) != 0) {
        reason = "getrlimit failed: " + systemError();
        return false;
    }
    struct rlimit low = previousLimit;
    // Only the soft limit drops, and only when it is above 256, so at most 256 descriptors need
    // taking; the hard limit is left alone for end() to restore.
    if (low.rlim_cur > lowDescriptorLimit) low.rlim_cur = lowDescriptorLimit;
    if (::setrlimit(RLIMIT_NOFILE, &low) != 0) {
        reason = "setrlimit failed: " + systemError();
        return false;
    }
    limitLowered = true;
    const int first = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (first < 0) return errno == EMFILE;
    taken.push_back(first);
    for (;;) {
        // Each duplicate takes the lowest free descriptor until none is left; all of them are kept
        // for end() to close.
        const int next = ::fcntl(first, F_DUPFD_CLOEXEC, 0);
        if (next < 0) break;
        taken.push_back(next);
    }
    // Only EMFILE shows that the limit was reached; any other errno becomes the skip reason.
    if (errno == EMFILE) return true;
    reason = "descriptors ran out otherwise: " + systemError();
    return false;
}

bool ReadFailure::dropPermissionOverride() {
    struct stat entry {};
    if (::stat(file.c_str(), &entry) != 0) {
        reason = "the file is not there: " + systemError();
        return false;
    }
    // Keeps the permission and special bits for end(); the file type bits are not chmod's to set.
    previousMode = entry.st_mode & 07777;
    if (::chmod(file.c_str(), 0) != 0) {
        reason = "chmod failed: " + systemError();
        return false;
    }
    modeChanged = true;
    __user_cap_data_struct data[2]{};
    if (!capabilities(data)) {
        reason = "capget failed: " + systemError();
        return false;
    }
    previousEffective[0] = data[0].effective;
    previousEffective[1] = data[1].effective;
    // Without either right in the effective set, mode 000 alone blocks the open, so nothing more
    // is dropped.
    if ((data[0].effective & overrideRights) == 0) return true; // nothing to override with
    data[0].effective &= ~overrideRights;
    if (!setCapabilities(data)) {
        reason = "capset failed: " + systemError();
        return false;
    }
    rightsDropped = true;
    return true;
}

// Each step runs only if its flag is set and then clears it, so calling end() again or destroying
// afterwards changes nothing.
void ReadFailure::end() {
    if (!started) return;
    started = false;
    for (const int descriptor : taken) ::close(descriptor);
    taken.clear();
    if (limitLowered) ::setrlimit(RLIMIT_NOFILE, &previousLimit);
    limitLowered = false;
    if (rightsDropped) {
        __user_cap_data_struct data[2]{};
        if (capabilities(data)) {
            data[0].effective = previousEffective[0];
            data[1].effective = previousEffective[1];
            setCapabilities(data);
        }
    }
    rightsDropped = false;
    if (modeChanged) ::chmod(file.c_str(), previousMode);
    modeChanged = false;
}

} // namespace vemo::test
