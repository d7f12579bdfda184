#include "VemoLibrary/theme/Animation.h"

#include "VemoLibrary/theme/ViewEnvironment.h"

namespace vemo {

Animation* Animation::create(QQmlEngine* engine, QJSEngine*) {
    if (ViewEnvironment::of(engine) != nullptr)
        return ViewEnvironment::singleton<Animation>(engine, &ViewEnvironment::motion, "Motion");
    // Constants only: without an environment the engine's own copy serves as well.
    return new Animation(nullptr);
}

} // namespace vemo
