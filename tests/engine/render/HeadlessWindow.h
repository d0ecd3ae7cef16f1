/*
 * A test fixture that keeps one headless window open for the length of each test.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/diag/Log.h"
#include "engine/render/Window.h"

// Opens the off-screen window that render tests draw into.
class HeadlessWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Options options;
        options.width = width;
        options.height = height;
        options.headless = true;
        ASSERT_TRUE(engine::Window::Open(options));
    }
    void TearDown() override { engine::Window::Close(); }

    // A derived fixture sets its own size before calling SetUp, which reads these.
    int width = 320, height = 200;
};
