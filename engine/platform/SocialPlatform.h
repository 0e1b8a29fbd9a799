#pragma once
// The social platform's SDK as the game sees it: an initialised flag, initialisation
// with a completion callback, and the "app activated" call. This build carries a local
// stand-in with no network: initialisation completes on the main thread in the next
// frame's input phase (as a real SDK's callback would arrive later), and activations
// are counted. Main thread only.
#include <functional>

namespace ef {

class SocialPlatform {
public:
    static bool IsInitialized();
    /// Starts initialisation; `onInitComplete` runs on the main thread once it is done
    /// (in the next frame, or at once when no engine is running).
    static void Init(std::function<void()> onInitComplete);
    /// Tells the platform the app came to the foreground. Ignored before initialisation.
    static void ActivateApp();
    /// Activations accepted since the start (or the last Reset).
    static int ActivationCount();
    /// Back to not initialised, nothing pending (a new session; tests).
    static void Reset();
};

}  // namespace ef
