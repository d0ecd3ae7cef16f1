/*
 * Gives bridge tests a clean host side and records what the code under test sends and logs. The
 * trace listener sorts lines by event into host calls and log lines, which Calls and Logged then
 * read. Both lists grow through the whole test, so a test that wants only later lines clears them
 * first.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/ADManager.h"
#include "bridge/BridgeButton.h"
#include "engine/host/HostCalls.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"
#include "support/TraceListener.h"

// A fresh bridge, a fresh data folder, and the host calls and the log lines as they are traced.
class BridgeFixture : public EngineFixture {
protected:
    struct HostCall {
        std::string method;
        std::string args;
        // Lets gtest compare whole vectors of calls.
        bool operator==(const HostCall&) const = default;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        // Calls are traced without a backend too, so tests can check requests with no host
        // present.
        engine::HostCalls::SetBackend(nullptr);
        data = std::make_unique<TempDataFolder>();
        trace = std::make_unique<TraceListener>([this](std::string_view event, const std::string& line) {
            if (event == "host") hostLines.push_back(line);
            if (event == "log" || event == "error") logLines.push_back(line);
        });
    }
    void TearDown() override {
        // The listener goes first, because its callback writes into this fixture.
        trace.reset();
        engine::HostCalls::SetBackend(nullptr);
        data.reset();
        EngineFixture::TearDown();
    }

    // The host calls traced so far, as method and the arguments' JSON.
    std::vector<HostCall> Calls() const {
        std::vector<HostCall> calls;
        for (const std::string& line : hostLines) calls.push_back({TraceField(line, "method"), TraceField(line, "args")});
        return calls;
    }
    // Matches any part of a line, among all log lines since the last clear.
    bool Logged(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<TempDataFolder> data;
    std::unique_ptr<TraceListener> trace;
    std::vector<std::string> hostLines;
    std::vector<std::string> logLines;
};
