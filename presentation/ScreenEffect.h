#pragma once

// The screen effects the controller can drive.
enum class ScreenEffect { RenderCanvasShake = 0 };
