#pragma once

// Fontconfig reads its configuration and font caches the first time anything asks for a font:
// about 5 ms, which the window's first text would wait for. Started first thing in main(), a
// thread of its own does that reading while the application object, the settings store and
// the window's first parts come up, and the window finds it done.

#include <thread>

namespace rav {

/// Loads fontconfig's configuration on a thread of its own; join it (or let it go out of
/// scope) at the end of main().
std::jthread StartFontWarmUp();

} // namespace rav
