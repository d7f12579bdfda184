/*
 * Makes writes into a test folder fail for lack of room, in one of two forms. The tmpfs form
 * mounts a small tmpfs over the folder when constructed; fill then writes a filler file until the
 * tmpfs takes no more, release unlinks the filler, and the destructor detaches the mount. The
 * fileSizeLimit form changes nothing until fill, which ignores SIGXFSZ and drops the soft file
 * size limit to zero, saving the old action and limit for release to restore. A failed mount
 * leaves a skip reason, and fill then does nothing.
 */
#include "tests/support/FullDisk.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vemo::test {

namespace {

/// Small enough to fill at once, large enough for the files a test writes before it is full.
constexpr const char* tmpfsOptions = "size=1m,mode=0700";
constexpr const char* fillerName = "/.filler";

} // namespace

const std::vector<FullDiskForm>& fullDiskForms() {
    static const std::vector<FullDiskForm> forms{FullDiskForm::tmpfs, FullDiskForm::fileSizeLimit};
    return forms;
}

std::string fullDiskFormName(FullDiskForm form) {
    return form == FullDiskForm::tmpfs ? "tmpfs" : "fileSizeLimit";
}

FullDisk::FullDisk(FullDiskForm diskForm, std::string diskFolder)
    : form(diskForm), folder(std::move(diskFolder)) {
    if (form != FullDiskForm::tmpfs) return;
    // On failure mounted stays false, so the destructor never tries to unmount what was not
    // mounted.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, tmpfsOptions) != 0) {
        reason = "a tmpfs cannot be mounted here (" + std::string(std::strerror(errno)) +
                 "; it needs root where mounts are permitted); the fileSizeLimit form covers "
                 "the same failure without privilege";
        return;
    }
    mounted = true;
}

FullDisk::~FullDisk() {
    release();
    // MNT_DETACH detaches the mount even if a file under it is still open.
    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
}

void FullDisk::fill() {
    // A second fill is a no-op, and so is any fill once a skip reason is set.
    if (filled || !reason.empty()) return;
    filled = true;
    if (form == FullDiskForm::fileSizeLimit) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previousAction);
        ::getrlimit(RLIMIT_FSIZE, &previousLimit);
        struct rlimit none = previousLimit;
        // Only the soft limit drops to zero; the hard limit is kept so release can raise it again.
        none.rlim_cur = 0;
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) throw std::runtime_error("setrlimit failed");
        return;
    }
    // Whole pages first, then single bytes into the last partly used page.
    const std::string filler = folder + fillerName;
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create the filler of the full tmpfs");
    const std::string block(4096, 'f');
    // Each loop stops when write returns 0 or -1, that is, when no more fits.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

void FullDisk::release() {
    if (!filled) return;
    filled = false;
    if (form == FullDiskForm::fileSizeLimit) {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        ::sigaction(SIGXFSZ, &previousAction, nullptr);
        return;
    }
    ::unlink((folder + fillerName).c_str());
}

} // namespace vemo::test
