/*
 * Assembles a working shop scene in code and gives tests the means to drive it and read back its
 * save. SetUp prepares the data folder, engine and catalogue; a test then normally calls Progress
 * to create the record, BuildShop to make the scene, and OpenShop when it needs the carousel open.
 * Input helpers queue pointer events and step frames, while the Saved helpers parse the file the
 * record writes. The engine, settings and progress record are shared run state, so SetUp and
 * TearDown reset them around each test, and the scene pointers are usable after BuildShop.
 */
#pragma once
// A level's shop on a phone-sized canvas, stepped headless: a five-card carousel over a
// code-made skins asset (prices 0, 100, 200, 300, 400 along it), a fresh progress record
// in an empty data folder, and the log captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/framework/CoroutineSupprot.h"
#include "game/game_controller/GameSettings.h"
#include "game/game_controller/ProgressObserver.h"
#include "game/game_controller/SettingsAssetCache.h"
#include "game/interface/CardBuyer.h"
#include "game/interface/CustomButton.h"
#include "game/interface/ScrollRectSelector.h"
#include "game/interface/Shop.h"
#include "game/interface/ShopSkinPanel.h"
#include "game/interface/SkinPictures.h"

namespace shoptest {

using namespace ef;
using game::SkinType;

// A file that cannot be opened gives an empty string, because streaming from an unopened buffer
// inserts nothing.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A catalogue of `count` skins, Skin1 first, priced 100 apart from 0.
inline std::shared_ptr<game::Skins> MakeSkins(int count = 5) {
    auto skins = std::make_shared<game::Skins>();
    for (int i = 0; i < count; ++i) {
        game::SkinData skin;
        // The loop index serves as type, price and picture name: i = 2 gives Skin3, price 200,
        // "test card 2". PurchaseKillTest's Worth relies on this price being 100 times the enum
        // value.
        skin.SkinType = static_cast<SkinType>(i);
        skin.Price = 100 * i;
        skin.Sprite = "test card " + std::to_string(i);
        skin.TopMaterial = std::make_shared<Material>();
        skins->Array().Add(skin.SkinType, skin);
    }
    return skins;
}

class ShopTest : public ::testing::Test {
protected:
    // Layout: a 1080-wide viewport across the screen's middle; cells 360 wide, 60 apart,
    // so one card step is 420 pixels of scrolling.
    static constexpr float CellStep = 420;

    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array rather than
        // a pointer to a literal.
        char pattern[] = "/tmp/shop_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir = pattern;
        Paths::SetPersistentDataPath(dataDir);
        Log::SetEcho(false);
        // The callback captures this fixture, so TearDown has to unsubscribe it before the fixture
        // goes away. Warnings and plain messages are not collected.
        _logId = Log::Subscribe([this](const std::string& text, const std::string&, LogKind kind) {
            if (kind == LogKind::Error || kind == LogKind::Exception) errors.push_back(text);
        });
        // Static state may survive from an earlier test in the same process, so it is dropped
        // before the new engine and settings are made.
        ResetRunState();
        engine = std::make_unique<Engine>();
        Input::Reset();
        // Matches the canvas's reference resolution in BuildShop, so a swipe of 420 pointer pixels
        // equals one 420-unit card step.
        Input::SetScreenSize({1080, 1920});
        settings = std::make_shared<game::GameSettingsScriptable>();
        settings->Skins = game::SettingsAsset<game::Skins>::FromValue(MakeSkins());
        game::GameSettings::SetSettings(settings);
    }

    // The subscriber goes first because its destructor may still call the shop, which belongs to
    // the engine's scene. One ShopTest case calls TearDown and SetUp again in mid-test, so this
    // has to leave a state SetUp can start from.
    void TearDown() override {
        subscriber.reset();
        engine.reset();
        ResetRunState();
        Input::Reset();
        Log::Unsubscribe(_logId);
        Log::SetEcho(true);
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    static void ResetRunState() {
        game::ProgressObserver::DropInstance();
        game::GameSettings::SetSettings(nullptr);
        game::SettingsAssetCache::Clear();
    }

    game::Skins& Catalogue() { return *settings->Skins; }

    /// The progress record of a first run with `money`, or the given save file's.
    game::ProgressObserver& Progress(int money) {
        game::ProgressObserver::CreateProgressObserver();
        game::ProgressObserver& p = *game::ProgressObserver::Instance();
        // Adds the difference, so the balance ends at `money` whatever the record started with: a
        // saved 700 with 500 asked for adds -200.
        p.AddCurrency(game::CurrencyType::Money, money - p.MoneyCount());
        return p;
    }

    // Both anchors are the same point, so the rect does not stretch with its parent: `size` is its
    // real size and `position` the offset of its pivot from that point.
    RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                        Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    /// Builds the canvas, carousel, card template and shop, then runs the shop's late
    /// start as the scene's start-up queue would.
    void BuildShop() {
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetReferenceResolution({1080, 1920});
        Transform* root = canvas->GetTransform();
        RectTransform* view = Node("Viewport", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 640});
        view->GetGameObject()->AddComponent<RectMask2D>();
        center = Node("Center", view->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})->GetTransform();
        RectTransform* content = Node("Carousel", view->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 600});
        GameObject* go = content->GetGameObject();
        scroll = go->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(view);
        // Horizontal dragging starts switched off; the swipe tests call OpenShop before they drag.
        scroll->SetHorizontal(false);
        auto* grid = go->AddComponent<GridLayoutGroup>();
        // 360 wide plus the 60 gap below makes CellStep's 420; change them together.
        grid->SetCellSize({360, 480});
        grid->SetSpacing({60, 0});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount, 1);
        back = Node("Back", view->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 560});
        carousel = go->AddComponent<game::ScrollRectSelector>();
        carousel->_center = center;
        carousel->_background = back;
        // The handicap test is tuned to this number. After a 150 px drag the current card is 150
        // off centre and the next one 420 - 150 = 270, a gap of exactly 120, and the current card
        // holds; at 170 the gap is 250 - 170 = 80 and the next card wins.
        carousel->_selectDistance = 120;

        BuildCardTemplate(root);
        GameObject* shopObject = GameObject::Create("Shop");
        // Kept inactive until its fields are filled in, so activation finds the template, carousel
        // and parent already set.
        shopObject->SetActive(false);
        shop = shopObject->AddComponent<game::Shop>();
        shop->_shopSkinPanelTemplate = cardTemplate;
        shop->_scrollRectSelector = carousel;
        shop->_cardsParent = content->GetTransform();
        shopObject->SetActive(true);
        // Subscribed before LateStart so that the start-up announcement is recorded too.
        subscriber = std::make_unique<Subscriber>(*shop);
        shop->LateStart();
        Frame();
    }

    void BuildCardTemplate(Transform* root) {
        RectTransform* card = Node("Card", root, {0, 1}, {0.5f, 0.5f}, {0, 0}, {360, 480});
        GameObject* go = card->GetGameObject();
        // The template stays inactive and sits under the canvas root, not the carousel, so it
        // takes up no cell and does not shift the sibling indices PanelAt looks up.
        go->SetActive(false);
        go->AddComponent<Image>();
        go->AddComponent<game::CustomButton>();
        cardTemplate = go->AddComponent<game::ShopSkinPanel>();
        auto* buyer = go->AddComponent<game::CardBuyer>();
        buyer->_shopSkinPanel = cardTemplate;
        cardTemplate->_cardBuyer = buyer;
        cardTemplate->_activeImage =
            Node("Picture", card->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {300, 300})
                ->GetGameObject()
                ->AddComponent<Image>();
        RectTransform* buyPanel = Node("Buy", card->GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 20}, {300, 90});
        cardTemplate->_buyPanel = buyPanel->GetGameObject();
        auto* price = Node("Price", buyPanel->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 90})
                          ->GetGameObject()
                          ->AddComponent<Text>();
        price->SetColor(Color::White());
        cardTemplate->_textPrice = price;
        // ShopTest expects this grey on a 200 card when the player has 199, and white at 200.
        cardTemplate->_inactivePriceColor = Color(0.5f, 0.5f, 0.5f, 1);
        buyer->_selected = GameObject::Create("Selected", card->GetTransform());
        buyer->_purchased = GameObject::Create("Purchased", card->GetTransform());
    }

    /// Records every announcement of the shop, as a skin applier would.
    struct Subscriber {
        explicit Subscriber(game::Shop& s) : shop(s) { shop.SkinChanged().Subscribe({this, &Subscriber::On}); }
        ~Subscriber() {
            // Compares addresses without touching the object, so a shop that is gone or replaced
            // is not called.
            if (game::Shop::Instance() == &shop) shop.SkinChanged().Unsubscribe({this, &Subscriber::On});
        }
        void On(const game::SkinData& skin) { seen.push_back(skin.SkinType); }
        game::Shop& shop;
        std::vector<SkinType> seen;
    };

    void Frame() { engine->Frame(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, not 19.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // Returns null when no card has the type, which is how a test sees that a faulty catalogue
    // entry got no card.
    game::ShopSkinPanel* PanelOf(SkinType type) const {
        for (const auto& p : shop->Panels())
            if (p->SkinData().SkinType == type) return p.Get();
        return nullptr;
    }
    // Searches by the card's present place in the carousel, so the answer for one index can change
    // after a purchase reorders the cards.
    game::ShopSkinPanel* PanelAt(int siblingIndex) const {
        for (const auto& p : shop->Panels())
            if (p->GetTransform()->GetSiblingIndex() == siblingIndex) return p.Get();
        return nullptr;
    }
    /// A tap on a card, as the player's finger gives it.
    void TapCard(game::ShopSkinPanel* panel) {
        // The position is taken at the time of the call, so the card has to be on screen and at
        // rest. Press and release go in separate frames.
        Vector2 at = panel->GetComponent<RectTransform>()->ScreenRect().Center();
        Input::QueuePointer({PointerPhase::Down, 0, at});
        Frame();
        Input::QueuePointer({PointerPhase::Up, 0, at});
        Frame();
    }
    /// Runs what a tap on the card's button would, without the finger.
    static void Tap(game::ShopSkinPanel* panel) {
        // Skips hit testing and runs no frame, so it also reaches a card that is off screen, and
        // its effects can be checked straight after the call.
        panel->Buyer()->GetCustomButton()->Actions()->Invoke("test");
    }
    /// Drags the carousel by `dx` pixels over a few frames, then lets go.
    void Swipe(float dx) {
        Vector2 from(540, 960);
        Input::QueuePointer({PointerPhase::Down, 0, from});
        Frame();
        for (int i = 1; i <= 6; ++i) {
            // Six equal steps: dx = -840 moves 140 px left per frame. The last step already
            // reaches the end point, so the release adds no movement.
            Input::QueuePointer({PointerPhase::Move, 0, from + Vector2(dx * i / 6, 0)});
            Frame();
        }
        Input::QueuePointer({PointerPhase::Up, 0, from + Vector2(dx, 0)});
        Frame();
    }
    void OpenShop() {
        // Three seconds is 180 frames, enough for the opening move to finish before a test taps or
        // swipes.
        carousel->SetPadding(true);
        Seconds(3);
    }
    /// The saved record as the file holds it.
    nlohmann::json SavedRecord() const { return nlohmann::json::parse(ReadText(dataDir + "/_Progress.json")); }
    // Keys and values are parallel arrays, so the index found in one picks from the other. A skin
    // without an entry counts as not owned.
    static bool SavedOwns(const nlohmann::json& j, SkinType type) {
        const auto& keys = j["SkinData"]["_keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == static_cast<int>(type)) return j["SkinData"]["_values"][i].get<bool>();
        return false;
    }
    // Takes the first currency without looking at its key, so it holds as long as Money is the
    // first one saved.
    static int SavedMoney(const nlohmann::json& j) { return j["_currencies"]["_values"][0].get<int>(); }

    std::string dataDir;
    std::vector<std::string> errors;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<game::GameSettingsScriptable> settings;
    // Scene objects that the fixture points to but does not own; BuildShop fills them in, and they
    // must not be used once the engine is reset.
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    Transform* center = nullptr;
    RectTransform* back = nullptr;
    game::ScrollRectSelector* carousel = nullptr;
    game::ShopSkinPanel* cardTemplate = nullptr;
    game::Shop* shop = nullptr;
    std::unique_ptr<Subscriber> subscriber;

private:
    int _logId = 0;
};

}  // namespace shoptest
