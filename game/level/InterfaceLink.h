#pragma once
// What the level's objects ask of the interface above them: the play view's tip label
// (show a named tip, hide it, hear when it hides) and the skin shop's announcement of
// the chosen skin. The interface folder installs the answers once
// (game/interface/InterfaceLinkAnswers.cpp). Until then every call does nothing and
// every event access is null, so doors, buttons and the prison work in a scene without
// the interface; the last tip asked for is still remembered, for tests and the dump.
// The chosen skin itself (SelectedSkin) dresses pointers at tentacle pieces.
#include <string>

#include "game/framework/Event.h"
#include "game/framework/Handlers.h"

namespace game {

struct SkinData;

/// The tips the level shows; the interface maps each to its text.
enum class LevelTip { FindButton, FindButtonTutorial, CollectTentacleTutorial, KillEnemies };

class InterfaceLink {
public:
    using SkinDataHandler = Event<const SkinData&>;

    struct Answers {
        /// Shows `tip` on the tip label; with `seconds` > 0 it hides again after that long.
        void (*ShowTip)(LevelTip tip, float seconds) = nullptr;
        void (*HideTip)() = nullptr;
        /// The label's LabelHidden event, or null when there is no label.
        SimpleHandler::Access* (*TipHidden)() = nullptr;
        /// The shop's SkinChanged event, or null when there is no shop.
        SkinDataHandler::Access* (*SkinChanged)() = nullptr;
        /// The skin in use, or null before the shop has announced one.
        const SkinData* (*SelectedSkin)() = nullptr;
    };

    /// Replaces every answer; missing ones do nothing.
    static void Install(const Answers& answers);
    /// The answers in force (tests that stand in for the interface put them back after).
    static const Answers& Installed();

    static void ShowTip(LevelTip tip, float seconds);
    static void HideTip();
    static SimpleHandler::Access* TipHidden();
    static SkinDataHandler::Access* SkinChanged();
    static const SkinData* SelectedSkin();

    /// The last tip asked for since the scene began (ShowTip), as its default text.
    static const std::string& LastTip() { return _lastTip; }
    static void ForgetLastTip() { _lastTip.clear(); }
    /// The default text of `tip`, as the interface's tip texts start out.
    static const char* DefaultText(LevelTip tip);

private:
    static std::string _lastTip;
};

}  // namespace game
