/*
 * Forwards the level's requests through one table of function pointers, testing each pointer
 * before the call, so an empty slot yields nothing or null. The text of the last tip is kept apart
 * from the table and survives a new Install.
 */
#include "game/level/InterfaceLink.h"

namespace game {

namespace {

InterfaceLink::Answers g_answers;

}  // namespace

std::string InterfaceLink::_lastTip;

void InterfaceLink::Install(const Answers& answers) { g_answers = answers; }
// Refers to the live table: a caller that means to restore it must copy it before calling Install.
const InterfaceLink::Answers& InterfaceLink::Installed() { return g_answers; }

void InterfaceLink::ShowTip(LevelTip tip, float seconds) {
    _lastTip = DefaultText(tip);
    if (g_answers.ShowTip) g_answers.ShowTip(tip, seconds);
}

void InterfaceLink::HideTip() {
    if (g_answers.HideTip) g_answers.HideTip();
}

SimpleHandler::Access* InterfaceLink::TipHidden() { return g_answers.TipHidden ? g_answers.TipHidden() : nullptr; }

InterfaceLink::SkinDataHandler::Access* InterfaceLink::SkinChanged() {
    return g_answers.SkinChanged ? g_answers.SkinChanged() : nullptr;
}

const SkinData* InterfaceLink::SelectedSkin() { return g_answers.SelectedSkin ? g_answers.SelectedSkin() : nullptr; }

const char* InterfaceLink::DefaultText(LevelTip tip) {
    switch (tip) {
        case LevelTip::FindButton:
        case LevelTip::FindButtonTutorial: return "FIND THE BUTTON TO OPEN THE DOOR";
        case LevelTip::CollectTentacleTutorial: return "COLLECT TENTACLES TO UPGRADE MAX LENGTH";
        case LevelTip::KillEnemies: return "KILL ALL ENEMIES TO OPEN";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

}  // namespace game
