#include "VemoLibrary/model/Logger.h"

namespace vemo::Logger {
// Debug messages are off unless a logging rule enables them.
Q_LOGGING_CATEGORY(modules, "com.tovrin.vemo.Modules", QtWarningMsg)
Q_LOGGING_CATEGORY(memory, "com.tovrin.vemo.Memory", QtWarningMsg)
Q_LOGGING_CATEGORY(files, "com.tovrin.vemo.Files", QtWarningMsg)
} // namespace vemo::Logger
