#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/diag/Log.h"
#include "support/TempFolder.h"
#include "support/TraceListener.h"

// A fresh folder under the system's temporary folder for each test, and the trace lines the test
// caused. Errors stay out of the test output but are collected as "error" events.
class StorageFixture : public ::testing::Test {
public:
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

protected:
    void SetUp() override {
        temp = std::make_unique<TempFolder>("buddy-storage");
        root = temp->Root();
        ASSERT_FALSE(root.empty());
        trace = std::make_unique<TraceListener>([this](std::string_view event, const std::string& line) {
            lines.push_back({std::string(event), line});
        });
    }

    void TearDown() override {
        trace.reset();
        engine::Log::SetQuiet(false);
        temp.reset();
    }

    std::vector<std::string> Lines(std::string_view event) const {
        std::vector<std::string> out;
        for (const auto& [e, line] : lines)
            if (e == event) out.push_back(line);
        return out;
    }

    // The part of a trace line after its frame and time, which tests compare exactly.
    static std::string Body(const std::string& line) { return line.substr(line.find("\"event\"")); }

    std::unique_ptr<TempFolder> temp;
    std::unique_ptr<TraceListener> trace;
    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> lines;
};
