#include <gtest/gtest.h>

#include <vector>

#include "FrameworkFixture.h"
#include "engine/ui/Ui.h"
#include "game/framework/FPS_Counter.h"

namespace game {
namespace {

class FpsCounterTest : public test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ef::Input::SetScreenSize({1080, 1920});
        auto* canvas = ef::GameObject::Create("Overlay")->AddComponent<ef::Canvas>();
        auto* graphObject = ef::GameObject::Create("Graph", canvas->GetTransform());
        auto* rect = graphObject->AddComponent<ef::RectTransform>();
        rect->SetSizeDelta({300, 100});
        graph = graphObject->AddComponent<GraphUI>();
        test::SetFields(*graph, {{"_maxSamples", 3}});
        auto* textObject = ef::GameObject::Create("Text", canvas->GetTransform());
        textObject->AddComponent<ef::RectTransform>();
        text = textObject->AddComponent<ef::Text>();
        counter = ef::GameObject::Create("FPS")->AddComponent<FPS_Counter>();
    }
    GraphUI* graph = nullptr;
    ef::Text* text = nullptr;
    FPS_Counter* counter = nullptr;
};

TEST_F(FpsCounterTest, MeasuresEverySamplingPeriodAndFeedsTheNewestToTheGraph) {
    counter->Setup(4, 30, graph, text);
    Frames(4, 1.0f / 64);
    EXPECT_EQ(ef::Time::TargetFrameRate(), 30);
    EXPECT_EQ(graph->Bounds(), ef::Vector2(0, 30));
    EXPECT_EQ(counter->CurrentFps(), 64);
    EXPECT_EQ(text->GetText(), "64");
    Frames(3, 1.0f / 32);
    EXPECT_EQ(counter->SavedFps().size(), 1u);  // three frames do not make a period
    Frames(1, 1.0f / 32);
    Frames(4, 1.0f / 16);
    Frames(4, 1.0f / 8);
    // The fraction is dropped: 4 frames in 0.3 s are 13.3 fps, shown as 13.
    Frames(2, 0.1f);
    Frames(2, 0.05f);
    EXPECT_EQ(counter->SavedFps(), (std::vector<int>{64, 32, 16, 8, 13}));
    EXPECT_EQ(graph->Values(), (std::vector<int>{13, 8, 16}));  // newest first, as many as it holds
    EXPECT_EQ(text->GetText(), "13");
}

TEST_F(FpsCounterTest, GraphDrawsInsideItsRectangleBetweenItsBounds) {
    graph->SetCustomBorders({0, 60});
    graph->SetValues({60, 30, 0, 45});  // only the three newest fit
    const ef::UiMesh& mesh = graph->Mesh();
    ASSERT_EQ(mesh.vertices.size(), 12u);  // two segments, two triangles each
    ef::Rect rect = graph->GetRectTransform()->GetRect();
    float top = -1e9f, bottom = 1e9f, right = -1e9f;
    for (const auto& v : mesh.vertices) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
        right = std::max(right, v.position.x);
    }
    // The newest value (60, the upper bound) is at the top right; 0 at the bottom.
    EXPECT_NEAR(top, rect.y + rect.height, 2);
    EXPECT_NEAR(bottom, rect.y, 2);
    EXPECT_NEAR(right, rect.x + rect.width, 2);

    // Without custom bounds the values' own range is used.
    auto* free = ef::GameObject::Create("Free")->AddComponent<GraphUI>();
    free->SetValues({20, 50, 35});
    EXPECT_EQ(free->Bounds(), ef::Vector2(20, 50));
}

}  // namespace
}  // namespace game
