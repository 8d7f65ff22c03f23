#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace rav {

// Fontconfig installs a configuration once, atomically: were the window to ask before this is
// done, it would load one of its own and this one would be dropped, so the race costs time at
// worst, never correctness.
std::jthread StartFontWarmUp() {
    return std::jthread([] { FcInit(); });
}

} // namespace rav
