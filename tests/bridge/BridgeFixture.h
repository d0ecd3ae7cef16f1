#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bridge/ADManager.h"
#include "bridge/BridgeButton.h"
#include "engine/diag/Trace.h"
#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"

// A fresh bridge, a fresh data folder, and the host calls and the log lines as they are traced.
class BridgeFixture : public EngineFixture {
protected:
    struct HostCall {
        std::string method;
        std::string args;
        bool operator==(const HostCall&) const = default;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        ADManager::ResetForTests();
        engine::HostMessages::Reset();
        engine::HostCalls::SetBackend(nullptr);
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "buddy-bridge-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ASSERT_TRUE(engine::DataFolder::Init(root / "data"));
        listener = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event == "host") hostLines.push_back(line);
            if (event == "log" || event == "error") logLines.push_back(line);
        });
    }
    void TearDown() override {
        engine::Trace::RemoveListener(listener);
        engine::HostCalls::SetBackend(nullptr);
        engine::HostMessages::Reset();
        ADManager::ResetForTests();
        engine::KeyValueStore::CloseInstance();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        EngineFixture::TearDown();
    }

    // The host calls traced so far, as method and the arguments' JSON.
    std::vector<HostCall> Calls() const {
        std::vector<HostCall> calls;
        for (const std::string& line : hostLines) {
            auto field = [&](const std::string& key) {
                size_t at = line.find("\"" + key + "\":\"");
                if (at == std::string::npos) return std::string();
                at += key.size() + 4;
                std::string value;
                for (size_t i = at; i < line.size() && line[i] != '"'; ++i) {
                    if (line[i] == '\\' && i + 1 < line.size()) ++i;
                    value += line[i];
                }
                return value;
            };
            calls.push_back({field("method"), field("args")});
        }
        return calls;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    std::vector<std::string> hostLines;
    std::vector<std::string> logLines;
    int listener = 0;
};
