#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace vemo::test {

/// How a test makes a file it wrote impossible to read for a while.
enum class ReadFailureForm {
    /// The process has no file descriptor left (RLIMIT_NOFILE lowered and every free descriptor
    /// below it taken): opening anything fails with EMFILE.
    noDescriptorLeft,
    /// The file's mode is 000 and the calling thread may not override permissions (root's
    /// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH leave its effective set): opening it fails with
    /// EACCES, for root too.
    noPermission,
};

/// Both forms, for a parameterised test.
const std::vector<ReadFailureForm>& readFailureForms();
/// "noDescriptorLeft" or "noPermission", for the names of parameterised tests.
std::string readFailureFormName(ReadFailureForm form);
inline void PrintTo(ReadFailureForm form, std::ostream* os) {
    *os << readFailureFormName(form);
}

/// Makes reading `file` fail from `start()` until `end()` or the end of its life, then gives
/// everything back as it was (the limit, the descriptors, the file's mode, the thread's rights).
/// Between the two the test should open nothing itself.
class ReadFailure {
public:
    ReadFailure(ReadFailureForm form, std::string file);
    ~ReadFailure();
    ReadFailure(const ReadFailure&) = delete;
    ReadFailure& operator=(const ReadFailure&) = delete;

    /// From now on, opening the file fails. Returns false, with skipReason() set, when this
    /// form cannot be made here; true when the file really cannot be opened.
    bool start();
    /// The file reads again.
    void end();
    /// Why this form cannot run here (for GTEST_SKIP); empty when it can.
    const std::string& skipReason() const { return reason; }

private:
    bool takeDescriptors();
    bool dropPermissionOverride();

    ReadFailureForm form;
    std::string file;
    std::string reason;
    bool started = false;
    // noDescriptorLeft
    std::vector<int> taken;
    struct rlimit previousLimit {};
    bool limitLowered = false;
    // noPermission
    unsigned previousMode = 0;
    bool modeChanged = false;
    unsigned previousEffective[2] = {0, 0};
    bool rightsDropped = false;
};

} // namespace vemo::test
