/*
 * Checks an event that keeps a list of callbacks and calls them in the order they were subscribed.
 * Listeners write to a shared log or bump counters, so each test can compare exactly who ran, in
 * what order and with which arguments. A callback is known by its target and operation, so one
 * built afresh can remove an earlier one. The later tests change the list, destroy the event or
 * lose a target around an invocation, and show that a running invocation works through the list it
 * began with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "game/framework/Handlers.h"

namespace game {
namespace {

using test::FrameworkTest;

// Records which listener ran, in order.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Read only by UnsubscribeSelf, so a listener that subscribes that method must be given its
    // event first.
    IntHandler* event = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "*" + std::to_string(v)); }
    void UnsubscribeSelf(int v) {
        log->push_back(name + std::to_string(v));
        event->Unsubscribe({this, &Listener::UnsubscribeSelf});
    }
};

TEST(Event, RaisesInSubscriptionOrderWithArguments) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    IntHandler event;
    event.Invoke(1);  // nobody subscribed: nothing happens
    // Subscribed as b, a, c, unlike the order of declaration, so the log can only match if
    // subscription order decides.
    event.Subscribe({&b, &Listener::OnValue});
    event.Subscribe({&a, &Listener::OnValue});
    event.Subscribe({&c, &Listener::OnValue});
    event.Invoke(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b7", "a7", "c7"}));
}

TEST(Event, RemovalMatchesTargetAndOperationAndTakesTheLatestOccurrence) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    IntHandler event;
    event.Subscribe({&a, &Listener::OnValue});
    event.Subscribe({&b, &Listener::OnValue});
    event.Subscribe({&a, &Listener::OnOther});
    event.Subscribe({&a, &Listener::OnValue});

    // Not subscribed: same operation on another target, another operation, another lambda.
    Listener stranger{&log, "s"};
    // None of these three matches both target and operation of an entry, so each leaves the list
    // as it is.
    event.Unsubscribe({&stranger, &Listener::OnValue});
    event.Unsubscribe({&b, &Listener::OnOther});
    event.Unsubscribe(Callback<int>([](int) {}));
    EXPECT_EQ(event.Count(), 4u);

    // A freshly built callback removes the last (a, OnValue): the first one keeps its place.
    event.Unsubscribe({&a, &Listener::OnValue});
    // The list was a, b, a*, a. Had the first match been removed instead, the log would read b1,
    // a*1, a1.
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a*1"}));

    log.clear();
    event.Unsubscribe({&a, &Listener::OnValue});
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "a*2"}));
}

// Each form is used once to subscribe and once to remove what the other form added. Were they told
// apart, the removals would miss and the second Invoke would log more than "a2".
TEST(Event, BoundAndBraceFormsNameTheSameCallback) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    IntHandler event;
    event.Subscribe(Callback<int>::Bind<&Listener::OnValue>(&a));
    event.Subscribe({&a, &Listener::OnOther});
    event.Invoke(1);
    event.Unsubscribe({&a, &Listener::OnValue});
    event.Subscribe({&a, &Listener::OnValue});
    event.Unsubscribe(Callback<int>::Bind<&Listener::OnOther>(&a));
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a*1", "a2"}));
}

// Mixin is the second base, so a Mixin pointer to the object usually holds a different address
// than a Both pointer to it. The two callbacks can only match if both pointers are brought to the
// same base before they are compared. If the removal missed, Invoke would raise calls to 1.
TEST(Event, CallbackThroughABasePointerNamesTheSameObject) {
    struct Base {
        virtual ~Base() = default;
        int padding = 0;
    };
    struct Mixin {
        virtual ~Mixin() = default;
        int calls = 0;
        void Hit() { ++calls; }
    };
    struct Both : Base, Mixin {};
    Both both;
    SimpleHandler event;
    event.Subscribe({static_cast<Mixin*>(&both), &Mixin::Hit});
    // Built from the derived pointer: same object, same operation.
    event.Unsubscribe({&both, &Mixin::Hit});
    event.Invoke();
    EXPECT_EQ(both.calls, 0);
}

void CountCall(int* counter) { ++*counter; }
void OtherCall(int* counter) { *counter += 100; }

TEST(Event, FreeFunctionsAreToldApartByAddressAndLambdasByTheirExpression) {
    Event<int*> event;
    int counter = 0;
    event.Subscribe(&CountCall);
    event.Subscribe(&OtherCall);
    auto lambda = [](int* c) { *c += 10; };
    event.Subscribe(lambda);
    event.Invoke(&counter);
    // Each callback adds a different amount, so the sum names those that ran: 1 + 100 + 10. After
    // the two removals only CountCall's 1 is left.
    EXPECT_EQ(counter, 111);
    event.Unsubscribe(&OtherCall);
    event.Unsubscribe(lambda);
    counter = 0;
    event.Invoke(&counter);
    EXPECT_EQ(counter, 1);
}

TEST(Event, HandlersChangingTheListDoNotDisturbTheInvocationInProgress) {
    std::vector<std::string> log;
    IntHandler event;
    Listener self{&log, "self", &event};
    Listener later{&log, "later"};
    Listener added{&log, "added"};
    // The first handler removes itself and the one after it, and adds a new one.
    event.Subscribe({&self, &Listener::UnsubscribeSelf});
    // Takes out a listener that is still waiting for its turn in the same Invoke. It is called all
    // the same, and the one added here has to wait for the next Invoke.
    event.Subscribe(Callback<int>(&later, [&](int) {
        event.Unsubscribe({&later, &Listener::OnValue});
        event.Subscribe({&added, &Listener::OnValue});
    }));
    event.Subscribe({&later, &Listener::OnValue});
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"self1", "later1"}));

    log.clear();
    // The lambda is still subscribed and adds a second entry for added during this call, but only
    // the entry present at its start runs, so "added2" appears once.
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"added2"}));
}

TEST(Event, PublisherDestroyedFromItsOwnHandlerFinishesTheInvocation) {
    auto* event = new SimpleHandler;
    int calls = 0;
    // The event is deleted while its first callback is still running, so both that callback and
    // the rest of the list must outlive it. The second callback's count brings calls to 2.
    event->Subscribe(Callback<>(event, [&] {
        ++calls;
        delete event;
    }));
    event->Subscribe(Callback<>(&calls, [&] { ++calls; }));
    event->Invoke();  // ASan reports a use after free if the list went with the event
    EXPECT_EQ(calls, 2);
}

struct Subscriber : ef::Behaviour {
    EF_COMPONENT(Subscriber, ef::Behaviour)
public:
    int calls = 0;
    void OnEvent() { ++calls; }
};
EF_REGISTER_COMPONENT(Subscriber)

TEST_F(FrameworkTest, DestroyedComponentTargetsAreNeverCalled) {
    SimpleHandler event;
    auto* kept = ef::GameObject::Create("Kept")->AddComponent<Subscriber>();
    auto* gone = ef::GameObject::Create("Gone")->AddComponent<Subscriber>();
    // The target to be destroyed comes first, so the invocation has to get past its dead entry to
    // reach the live one.
    event.Subscribe({gone, &Subscriber::OnEvent});
    event.Subscribe({kept, &Subscriber::OnEvent});
    ef::Object::Destroy(gone->GetGameObject());
    Frames(1);
    event.Invoke();  // would touch freed memory if the dead entry were called
    EXPECT_EQ(kept->calls, 1);
    // The dead entry is no longer counted, though nobody unsubscribed it.
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, CopiesKeepTheirOwnSubscribers) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    IntHandler original;
    original.Subscribe({&a, &Listener::OnValue});
    // The copy starts with a and gains b on its own, so Invoke(2) reaches both while the original
    // still knows only a.
    IntHandler copy = original;
    copy.Subscribe({&b, &Listener::OnValue});
    original.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2"}));
}

TEST(Event, AccessSideSubscribesForThePublisher) {
    struct Publisher {
        // Outside code gets the private handler as an Access reference for subscribing, while
        // raising it stays with the publisher's Back.
        MoveBackHandler::Access& OnMoveBack() { return _onMoveBack; }
        void Back() { _onMoveBack.Invoke(3, 1.5f); }

    private:
        MoveBackHandler _onMoveBack;
    } publisher;
    int speed = 0;
    float lenth = 0;
    publisher.OnMoveBack().Subscribe(Callback<int, float>(&publisher, [&](int s, float l) {
        speed = s;
        lenth = l;
    }));
    publisher.Back();
    EXPECT_EQ(speed, 3);
    EXPECT_EQ(lenth, 1.5f);
}

}  // namespace
}  // namespace game
