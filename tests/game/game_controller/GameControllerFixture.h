#pragma once
// A fresh engine, an empty data folder and a clean slate of the game's run-wide state
// (progress record, settings in force, cached assets, analytics buffer, social SDK),
// with the log captured so tests can check what the player or a developer would read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/core/Core.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/SocialPlatform.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/game_controller/ProgressSimulator.h"
#include "game/game_controller/SettingsAssetCache.h"

namespace gctest {

struct LogLine {
    ef::LogKind kind;
    std::string text;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline void ResetRunState() {
    game::ProgressObserver::DropInstance();
    game::GameSettings::SetSettings(nullptr);
    game::SettingsAssetCache::Clear();
    ef::AnalyticsClient::Instance().DiscardPending();
    ef::SocialPlatform::Reset();
}

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gc_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir = pattern;
        ef::Paths::SetPersistentDataPath(dataDir);
        ef::Paths::SetAssetRoot(std::string(EIGHTFOLD_SOURCE_DIR) + "/assets");
        ef::Log::SetEcho(false);
        log.clear();
        _logId = ef::Log::Subscribe([this](const std::string& text, const std::string&, ef::LogKind kind) {
            log.push_back({kind, text});
        });
        ResetRunState();
        engine = std::make_unique<ef::Engine>();
    }

    void TearDown() override {
        engine.reset();
        ResetRunState();
        ef::Log::Unsubscribe(_logId);
        ef::Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dataDir, ec);
    }

    /// A level scene's progress owner: makes the record (reading the save) at creation.
    game::ProgressObserver* StartWithSimulator(int startMoney = 50) {
        auto* go = ef::GameObject::Create("Progress");
        go->SetActive(false);
        auto* settings = go->AddComponent<game::GameSettings>();
        settings->SetSettingsAsset(game::SettingsAsset<game::GameSettingsScriptable>::FromValue(
            std::make_shared<game::GameSettingsScriptable>()));
        auto* simulator = go->AddComponent<game::ProgressSimulator>();
        simulator->SetGameSettings(settings);
        simulator->StartMoneyCount = startMoney;
        go->SetActive(true);
        return game::ProgressObserver::Instance();
    }

    std::string DataPath(const std::string& name) const { return dataDir + "/" + name; }
    std::string ProgressPath() const { return DataPath("_Progress.json"); }

    /// Lines of `kind` containing `part`.
    int Logged(ef::LogKind kind, const std::string& part) const {
        int n = 0;
        for (const auto& l : log)
            if (l.kind == kind && l.text.find(part) != std::string::npos) ++n;
        return n;
    }
    bool AnyErrors() const {
        for (const auto& l : log)
            if (l.kind == ef::LogKind::Error || l.kind == ef::LogKind::Exception) return true;
        return false;
    }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }

    std::string dataDir;
    std::vector<LogLine> log;
    std::unique_ptr<ef::Engine> engine;

private:
    int _logId = 0;
};

/// Root ignores permission bits, so a read-only folder is tried without the power to
/// override them (inside a death test's child process: this cannot be undone). Only the
/// override of write and execute bits is dropped: the assets stay readable wherever the
/// checkout lives, a private folder included, as they are for a user who owns it.
inline void RunAsUnprivilegedUser() {
    if (::geteuid() != 0) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(::syscall(SYS_capget, &header, caps), 0);
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    caps[0].effective &= ~bit;
    caps[0].permitted &= ~bit;
    caps[0].inheritable &= ~bit;
    ASSERT_EQ(::syscall(SYS_capset, &header, caps), 0);
}

/// Makes save number `i` of a run of saves differ in length from its neighbours, so
/// that a torn or mixed-up file could not pass for a whole one: SkinData then holds
/// (LastLevel - 1) % 5 entries.
inline void VaryRecord(game::ProgressObserver& record, int i) {
    record.LastLevel = i + 1;
    record.SkinData.Keys().assign(static_cast<size_t>(i % 5), game::SkinType::Skin2);
    record.SkinData.Values().assign(static_cast<size_t>(i % 5), true);
}

/// The save a first run writes with this start money.
inline std::string FreshSave(int money) {
    return "{\"PastMoneyCount\":0,\"LastLevel\":1,\"Vibrate\":true,\"Sound\":true,\"MaxLenthTutorialCompleted\":false,"
           "\"LastSelectedSkin\":0,\"SkinData\":{\"_keys\":[],\"_values\":[]},\"_currencies\":{\"_keys\":[0],"
           "\"_values\":[" + std::to_string(money) + "]},\"_currentVersion\":0.103}";
}

}  // namespace gctest
