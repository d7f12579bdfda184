/*
 * Gives a path's shown name, and hashes a path from its kind, its group when it has one, then its
 * name.
 */
#include "VemoLibrary/presets/PresetPath.h"

#include <QHashFunctions>

namespace vemo {

QString PresetPath::displayName() const {
    if (presetGroup) return presetGroup->displayName() + QStringLiteral(" - ") + presetName;
    return presetName;
}

size_t qHash(const PresetPath& path, size_t seed) {
    seed = qHashMulti(seed, static_cast<int>(path.kind()));
    // Only grouped paths carry a group; other kinds skip this step.
    if (path.group()) seed = qHash(*path.group(), seed);
    return qHashMulti(seed, path.name());
}

} // namespace vemo
