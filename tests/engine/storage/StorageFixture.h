#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"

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
        std::string pattern = (std::filesystem::temp_directory_path() / "buddy-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::Log::SetQuiet(true);
        listener = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            lines.push_back({std::string(event), line});
        });
    }

    void TearDown() override {
        engine::Trace::RemoveListener(listener);
        engine::Log::SetQuiet(false);
        std::error_code ec;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }

    std::vector<std::string> Lines(std::string_view event) const {
        std::vector<std::string> out;
        for (const auto& [e, line] : lines)
            if (e == event) out.push_back(line);
        return out;
    }

    // The part of a trace line after its frame and time, which tests compare exactly.
    static std::string Body(const std::string& line) { return line.substr(line.find("\"event\"")); }

    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> lines;
    int listener = 0;
};
