// Writes the module reference of the user guide from the module descriptions:
//
//   vemo-user-guide <VemoUserGuide.html>           rewrites the part between the markers
//   vemo-user-guide --check <VemoUserGuide.html>   fails when that part differs from what it
//                                                  would write

#include "VemoLibrary/model/FileAccess.h"
#include "tools/userguide/UserGuideReference.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Returns 0 when the guide is current or was rewritten, 1 on read, marker, stale or write
// failures, and 2 on bad usage.
int run(const QStringList& arguments) {
    // Only the first argument counts as the flag, so "--check" in any later position is taken as a
    // file and fails the count below.
    const bool checking = arguments.value(0) == QLatin1String("--check");
    const QStringList files = checking ? arguments.mid(1) : arguments;
    if (files.size() != 1) {
        std::fprintf(stderr, "usage: vemo-user-guide [--check] <VemoUserGuide.html>\n");
        return 2;
    }
    const QString path = files.front();
    const vemo::fileaccess::BoundedRead read = vemo::fileaccess::readBoundedFile(path);
    if (!read) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QString guide = QString::fromUtf8(read.bytes);

    // The reference is built even in check mode, because the comparison needs the rewritten guide.
    const QString reference = vemo::UserGuideReference::html();
    const std::optional<QString> updated =
        vemo::UserGuideReference::withWrittenPart(guide, reference);
    if (!updated) {
        std::fprintf(stderr, "%s lacks the module reference markers\n", qPrintable(path));
        return 1;
    }
    if (checking) {
        // Check mode compares the whole rewritten guide with the original and never writes.
        if (*updated == guide) return 0;
        std::fprintf(stderr, "%s: the module reference is out of date; run vemo-user-guide\n",
                     qPrintable(path));
        return 1;
    }
    // An unchanged guide is left untouched rather than rewritten.
    if (*updated == guide) return 0;
    if (!vemo::fileaccess::writeFileAtomically(path, updated->toUtf8())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("wrote the module reference into %s\n", qPrintable(path));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The program name is dropped, so run() sees only the user's arguments.
    return run(QCoreApplication::arguments().mid(1));
}
