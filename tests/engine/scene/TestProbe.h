/*
 * Gives tests a component that writes each lifecycle step it receives into a log held by
 * shared_ptr, so one log can collect the steps of several probes in call order and outlive their
 * scene. Tests attach a Probe, run frames, then compare Joined() with one expected string.
 */
#pragma once

#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EngineTest {

// An ordered record of what components saw, shared by the probes of one test.
struct EventLog {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    std::string Joined() const {
        std::string all;
        // A space goes in only once there is text before it: "a.Start" and "a.Update" give
        // "a.Start a.Update", and an empty log gives an empty string.
        for (const auto& e : entries)
            all += (all.empty() ? "" : " ") + e;
        return all;
    }
    void Clear() { entries.clear(); }
};

// Logs "<tag>.<step>" for every lifecycle step; optional hooks run inside Start / Update.
class Probe : public Engine::CloneableComponent<Probe> {
public:
    Probe(std::string tag, std::shared_ptr<EventLog> log)
        : tag(std::move(tag)), log(std::move(log)) {}

    std::string tag;
    std::shared_ptr<EventLog> log;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;
    int updates = 0;

protected:
    void Awake() override { log->Add(tag + ".Awake"); }
    void OnEnable() override { log->Add(tag + ".OnEnable"); }
    void Start() override {
        log->Add(tag + ".Start");
        if (onStart)
            onStart(*this);
    }
    void Update() override {
        // Counted and logged before the hook, so the hook reads 1 on the first Update.
        ++updates;
        log->Add(tag + ".Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnDisable() override { log->Add(tag + ".OnDisable"); }
    void OnDestroy() override { log->Add(tag + ".OnDestroy"); }
};

} // namespace EngineTest
