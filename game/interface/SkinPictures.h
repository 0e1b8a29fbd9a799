#pragma once
// The skins' interface pictures, painted at run time from the skins themselves (the game
// ships no drawn art): the shop card's octopus, the length gauge's strip and the icon of
// a collected tentacle piece, each in the skin's tentacle, belly and sucker colours, the
// card with the skin's accessory (a gold ring on a tentacle, or an anchor on the head).
// Pictures are found by the names the skins asset gives them (`Sprite`, `LenthSprite`,
// `CollectableTentacleSprite`). Main thread only.
#include <string>
#include <vector>

namespace ef {
struct Sprite;
}

namespace game {

struct SkinData;

class SkinPictures {
public:
    /// Paints the three pictures of `skin` under its names (once per name; an empty name
    /// is skipped).
    static void Register(const SkinData& skin);
    /// Paints the pictures of all `skins` at once, in parallel (a level's shop registers its
    /// whole catalogue in its first frame, so painting them one by one was a visible hitch).
    static void RegisterAll(const std::vector<const SkinData*>& skins);
    /// The picture registered under `name`, or nullptr.
    static const ef::Sprite* Get(const std::string& name);
    /// Forgets every picture (tests).
    static void Clear();
};

}  // namespace game
