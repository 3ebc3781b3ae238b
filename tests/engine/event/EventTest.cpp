/*
 * Checks that an event calls its handlers in subscription order, passes them the caller's own
 * argument record and copes with handlers that unsubscribe during a raise. The handlers write to a
 * log or to captured locals, which the tests compare once the raises are over. Removing a handler
 * takes the same identity it was added with: object and method, or the address of a key.
 */
#include "engine/event/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Args : Engine::EventArgs {
    int value = 0;
};

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent(const void*, Args& args) { log->push_back(name + std::to_string(args.value)); }
};

} // namespace

TEST(Event, SubscribersRunInOrderAndAreRemovedByIdentity) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Engine::Event<Args> event;
    event.Subscribe(&a, &Listener::OnEvent);
    event.Subscribe(&b, &Listener::OnEvent);
    Args args;
    args.value = 1;
    event.Raise(nullptr, args);
    // b shares the method but not the object, so it stays and logs b2.
    event.Unsubscribe(&a, &Listener::OnEvent);
    args.value = 2;
    event.Raise(nullptr, args);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, RelayPassesTheVeryRecordAndANewSender) {
    Engine::Event<Args> source;
    Engine::Event<Args> relayed;
    int relay = 0;
    const Args* seen = nullptr;
    const void* seenSender = nullptr;
    source.Subscribe(&relay, [&](const void*, Args& a) { relayed.Raise(&relay, a); });
    relayed.Subscribe(&seen, [&](const void* s, Args& a) {
        seen = &a;
        seenSender = s;
    });
    Args args;
    source.Raise(nullptr, args);
    // Addresses are compared, so a relay that passed a copy of the record would fail.
    EXPECT_EQ(seen, &args);
    EXPECT_EQ(seenSender, &relay);
}

TEST(Event, HandlerMayUnsubscribeDuringARaise) {
    std::vector<std::string> log;
    Engine::Event<> event;
    int keyA = 0;
    int keyB = 0;
    event.Subscribe(&keyA, [&](const void*) {
        log.push_back("a");
        event.Unsubscribe(&keyA);
        event.Unsubscribe(&keyB);
    });
    event.Subscribe(&keyB, [&](const void*) { log.push_back("b"); });
    event.Raise(nullptr);
    event.Raise(nullptr);
    // The raise that removed b still reaches it through its snapshot; the next reaches nobody.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(event.HasSubscribers());
}
