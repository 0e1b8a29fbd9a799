#pragma once
// A tiny world for physics tests: an engine stepped at the fixed step, helpers that
// build boxes and spheres, and an EventLog component that writes down every contact and
// trigger callback its object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace ef::test {

/// Records "<Kind>:<other object name>" for every physics callback, in order.
class EventLog : public Component {
    EF_COMPONENT(EventLog, Component)
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;  ///< the Collision of each collision callback

    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter:" + other.GetGameObject()->GetName()); }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay:" + other.GetGameObject()->GetName()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit:" + other.GetGameObject()->GetName()); }

    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e == event;
        return n;
    }
    /// The events without the Stay ones.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.find("Stay") == std::string::npos) out.push_back(e);
        return out;
    }
    void Clear() {
        events.clear();
        collisions.clear();
    }

private:
    void Note(const char* kind, const Collision& c) {
        events.push_back(std::string(kind) + ":" + c.gameObject->GetName());
        collisions.push_back(c);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    /// Runs `steps` physics steps (one frame each).
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(kStep);
    }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false,
                    int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    GameObject* Sphere(const std::string& name, const Vector3& position, float radius, bool trigger = false,
                       int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return go;
    }

    /// A 20×1×20 floor whose top is at y = 0.
    GameObject* Floor(int layer = 0) { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false, layer); }

    Engine engine{EngineSettings{kStep, 8, 1}};
};

}  // namespace ef::test
