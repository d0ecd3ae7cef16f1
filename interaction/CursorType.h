#pragma once

// Which cursor sprite the cursor shows; the cursor's sprite lists are indexed by it.
enum class CursorType { Default = 0, NUM_CURSOR_TYPES = 1 };
