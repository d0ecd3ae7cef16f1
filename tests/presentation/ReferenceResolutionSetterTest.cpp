/*
 * Checks how a screen size becomes a picture height, a whole-number scale and an even picture
 * width, and how that format reaches the rest of the pipeline. The first tests call the
 * calculation directly on a bare setter with made-up screen sizes. The later ones open a window
 * and build the pipeline, where the format is applied on initialisation and again after a resize.
 * They follow it into the camera's texture and orthographic size and into the size of the image
 * that shows the picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/diag/Trace.h"
#include "PixelScene.h"

using namespace engine;

namespace {

// One screen and the format expected for it. The rows fit this rule: take the smallest scale that
// brings the usable height down to 280 rows or fewer; if that leaves under 240, go back one scale
// and cut to 280. For 1366 x 768, 768 / 2 = 384 is too tall and 768 / 3 = 256 fits. For 1600 x
// 900, 900 / 3 = 300 is too tall and 900 / 4 = 225 too low, so it is 280 rows at scale 3.
struct FormatCase {
    int screenWidth, screenHeight;
    int referenceHeight, scale, pictureWidth;
};

// Usable height is the screen's, or width / 1.75 on a screen narrower than 1.75 : 1.
const std::vector<FormatCase> kFormats = {
    {320, 180, 240, 1, 320},   // lower than the minimum: the minimum height
    {320, 200, 240, 1, 320},   // usable 183
    {640, 360, 280, 1, 640},   // 360 / 2 = 180 would be too low: cut to 280 rows
    {800, 480, 280, 1, 800},   // usable 457
    {800, 600, 280, 1, 800},   // usable 457
    {900, 480, 240, 2, 450},
    {960, 540, 270, 2, 480},
    {1024, 768, 280, 2, 512},  // usable 585
    {1280, 720, 240, 3, 426},
    {1280, 800, 242, 3, 426},  // usable 731
    {1366, 768, 256, 3, 454},  // 455 made even
    {1440, 900, 274, 3, 480},  // usable 823
    {1600, 900, 280, 3, 532},
    {1600, 1200, 280, 3, 532}, // usable 914
    {1920, 1080, 270, 4, 480},
    {1920, 1200, 274, 4, 480}, // usable 1097
    {2400, 1080, 270, 4, 600},
    {2560, 1080, 270, 4, 640},
    {2560, 1440, 240, 6, 426},
    {2732, 2048, 260, 6, 454}, // usable 1561
    {3440, 1440, 240, 6, 572},
    {3840, 2160, 270, 8, 480},
    {300, 160, 240, 1, 300},
    {321, 181, 240, 1, 320},   // odd width: the picture loses a column
    {961, 541, 270, 2, 480},
    {1281, 721, 240, 3, 426},
    {1080, 1920, 280, 2, 540}, // portrait: usable 617
};

class ReferenceResolution : public PixelScene {};

} // namespace

TEST_F(ReferenceResolution, ChoosesHeightAndScaleForCommonAndOddScreens) {
    // No window is opened here: the result depends on the arguments and on the setter's bounds.
    ReferenceResolutionSetter* s = GameObject::Create("Pixel Perfect")->AddComponent<ReferenceResolutionSetter>();
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        auto [height, scale] = s->GetReferenceHeightAndScaleFactor(c.screenWidth, c.screenHeight);
        EXPECT_EQ(height, c.referenceHeight);
        EXPECT_EQ(scale, c.scale);
        // The division is a whole-number one, so 1366 / 3 is 455 before it is made even, and 1280
        // / 3 is 426.
        EXPECT_EQ(ReferenceResolutionSetter::MakeEven(c.screenWidth / scale), c.pictureWidth);
        // Shown whole or cut to maxH rows, never smaller than the rows it needs to fill.
        EXPECT_LE(c.pictureWidth * scale, c.screenWidth);
    }
}

TEST_F(ReferenceResolution, MultiplierScalesBothBoundsRoundingHalvesToEven) {
    ReferenceResolutionSetter* s = GameObject::Create("Pixel Perfect")->AddComponent<ReferenceResolutionSetter>();
    s->referenceHeightMultiplier = 1.5f; // 360 .. 420 rows
    // 1080 / 2 = 540 is above 420, and 1080 / 3 = 360 just meets the lower bound.
    EXPECT_EQ(s->GetReferenceHeightAndScaleFactor(1920, 1080), std::make_pair(360, 3));
    // 2160 / 5 = 432 is still too tall, so the scale is 6.
    EXPECT_EQ(s->GetReferenceHeightAndScaleFactor(3840, 2160), std::make_pair(360, 6));
    // Bounds 5 x 0.5 = 2.5 -> 2 and 7 x 0.5 = 3.5 -> 4.
    s->referenceHeightMin = 5;
    // The widths below are large enough for the full height to be usable: 35 / 1.75 = 20 rows
    // against 9, and 40 / 1.75 = 22 against 10. The 3 x 1 screen has a usable height of 1.
    s->referenceHeightMax = 7;
    s->referenceHeightMultiplier = 0.5f;
    EXPECT_EQ(s->GetReferenceHeightAndScaleFactor(3, 1), std::make_pair(2, 1));   // below min: min
    EXPECT_EQ(s->GetReferenceHeightAndScaleFactor(35, 9), std::make_pair(4, 2));  // 9 / 2 = 4
    EXPECT_EQ(s->GetReferenceHeightAndScaleFactor(40, 10), std::make_pair(2, 3)); // 10 / 3 = 3, made even
}

TEST_F(ReferenceResolution, DegenerateScreensAndBoundsStillEnd) {
    ReferenceResolutionSetter* s = GameObject::Create("Pixel Perfect")->AddComponent<ReferenceResolutionSetter>();
    // A usable height of 0 is below the minimum, so the minimum is returned at scale 1 and the
    // scale can still be divided by.
    EXPECT_EQ(s->GetReferenceHeightAndScaleFactor(0, 0), std::make_pair(240, 1));
    EXPECT_EQ(s->GetReferenceHeightAndScaleFactor(1, 1), std::make_pair(240, 1));
    // No height of 0 or more can get down to a maximum of -10, so a search that waits for that
    // would run forever. The exact answer is left open; it just has to be a height that is not
    // negative and a scale of at least 1.
    s->referenceHeightMin = 0;
    s->referenceHeightMax = -10;
    auto [height, scale] = s->GetReferenceHeightAndScaleFactor(1920, 1080);
    EXPECT_GE(height, 0);
    EXPECT_GE(scale, 1);
}

TEST_F(ReferenceResolution, MakeEvenClearsTheLowestBit) {
    EXPECT_EQ(ReferenceResolutionSetter::MakeEven(427), 426);
    EXPECT_EQ(ReferenceResolutionSetter::MakeEven(426), 426);
    // A single column becomes none, which is why a tiny window can have no picture.
    EXPECT_EQ(ReferenceResolutionSetter::MakeEven(1), 0);
}

TEST_F(ReferenceResolution, ReferenceWidthIsNotMadeEvenButThePictureIs) {
    OpenWindow(1281, 721);
    BuildPipeline();
    Step();
    EXPECT_EQ(resolution->ScaleFactor(), 3);
    EXPECT_EQ(resolution->ReferenceHeight(), 240);
    // 1281 / 3 = 427 is kept as the reference width, while the texture drops the odd column.
    EXPECT_EQ(resolution->ReferenceWidth(), 427);
    ASSERT_TRUE(camera->TargetTexture());
    EXPECT_EQ(camera->TargetTexture()->Width(), 426);
    EXPECT_EQ(camera->TargetTexture()->Height(), 240);
}

TEST_F(ReferenceResolution, FullHdGivesA480By270PictureShownAtFullSize) {
    OpenWindow(1920, 1080);
    BuildPipeline();
    // There is no Step before these checks: building the pipeline alone has to apply the format.
    EXPECT_EQ(resolution->ReferenceWidth(), 480); // formatted when first initialised
    ASSERT_TRUE(camera->TargetTexture());
    EXPECT_EQ(camera->TargetTexture()->Width(), 480);
    EXPECT_EQ(camera->TargetTexture()->Height(), 270);
    // Half the picture's height in world units: 270 rows x 0.01 / 2.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.35f);
    EXPECT_EQ(image->Texture(), camera->TargetTexture());
    // The picture's size times the scale: 480 x 4 by 270 x 4.
    EXPECT_EQ(image->Size(), Vec2(1920, 1080));
    EXPECT_EQ(camera->PixelWidth(), 480);
    EXPECT_EQ(camera->PixelHeight(), 270);
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 0.01f);

    // The setter's object is the picture's centre in the world.
    setter->gameObject().GetTransform().SetPosition({0, 0.5f});
    // The extents follow the object's position without a new format being applied.
    EXPECT_FLOAT_EQ(resolution->GetYExtentTop(), 0.5f + 1.35f);
    EXPECT_FLOAT_EQ(resolution->GetYExtentBottom(), 0.5f - 1.35f);
}

TEST_F(ReferenceResolution, SameFormatTwiceBuildsThePictureOnce) {
    OpenWindow(960, 540);
    BuildPipeline();
    auto first = camera->TargetTexture();
    ASSERT_TRUE(first);
    // The same values that the 960 x 540 window led to, so the texture has to stay the same
    // object, here and over the steps that follow.
    setter->FormatForResolution(480, 270, 2);
    Step(3);
    EXPECT_EQ(camera->TargetTexture(), first);
    setter->FormatForResolution(480, 270, 3); // a new scale alone rebuilds
    EXPECT_NE(camera->TargetTexture(), first);
    // 480 x 3 by 270 x 3. The picture keeps its size in pixels; the image showing it grows, here
    // beyond the window.
    EXPECT_EQ(image->Size(), Vec2(1440, 810));
}

TEST_F(ReferenceResolution, ResizingTheWindowRechoosesTheFormat) {
    OpenWindow(960, 540);
    BuildPipeline();
    std::vector<std::string> windowEvents;
    // Added after the window was opened, so just the resizes below are counted.
    int listener = Trace::AddListener([&](std::string_view event, const std::string& line) {
        if (event == "window") windowEvents.push_back(line);
    });
    // A step with no resize keeps the format, and by the count at the end it reports no window
    // event.
    Step();
    EXPECT_EQ(camera->TargetTexture()->Width(), 480);

    struct After {
        int w, h, pictureW, pictureH, scale;
    };
    // The sizes go up and down in scale and end where they began, so a format left over from an
    // earlier size would show. At 321 x 181 the minimum of 240 rows makes the picture taller than
    // the window.
    for (After a : {After{1600, 1200, 532, 280, 3}, After{1280, 720, 426, 240, 3}, After{800, 600, 800, 280, 1},
                    After{321, 181, 320, 240, 1}, After{960, 540, 480, 270, 2}}) {
        SCOPED_TRACE(std::to_string(a.w) + "x" + std::to_string(a.h));
        Window::Instance()->Resize(a.w, a.h);
        // One step is enough for the new window size to be noticed and applied.
        Step();
        EXPECT_EQ(resolution->ScaleFactor(), a.scale);
        ASSERT_TRUE(camera->TargetTexture());
        EXPECT_EQ(camera->TargetTexture()->Width(), a.pictureW);
        EXPECT_EQ(camera->TargetTexture()->Height(), a.pictureH);
        // Half of the rows at 0.01 units each, hence the division by 200.
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), a.pictureH / 200.0f);
        EXPECT_EQ(image->Size(), Vec2(float(a.pictureW * a.scale), float(a.pictureH * a.scale)));
    }
    // The listener writes to the local vector, so it must not outlive this test.
    Trace::RemoveListener(listener);
    // One event for each of the five resizes.
    ASSERT_EQ(windowEvents.size(), 5u);
    EXPECT_NE(windowEvents[0].find("\"width\":1600,\"height\":1200"), std::string::npos) << windowEvents[0];
}

TEST_F(ReferenceResolution, AWindowTooSmallForAPictureKeepsTheLastOne) {
    OpenWindow(960, 540);
    BuildPipeline();
    auto before = camera->TargetTexture();
    // 1 / 1 = 1 column, made even, is 0.
    Window::Instance()->Resize(1, 1); // a picture 0 columns wide is no picture
    Step();
    EXPECT_EQ(camera->TargetTexture(), before);
    // Drawing has to work with the kept picture, which is far larger than the window.
    Renderer::DrawFrame();
}

TEST_F(ReferenceResolution, MissingImagesAndCamerasAreSkipped) {
    OpenWindow(960, 540);
    BuildPipeline();
    GameObject* second = GameObject::Create("Second Camera");
    Camera* other = second->AddComponent<Camera>();
    setter->pixelSceneCameras.push_back(Ref<Camera>(other)); // no image for it
    // An empty reference in the list has to be passed over, not followed.
    setter->pixelSceneCameras.push_back(Ref<Camera>());
    // Differs from the 480 x 270 format in use, since asking for the same one again would build
    // nothing.
    setter->FormatForResolution(426, 240, 3);
    ASSERT_TRUE(other->TargetTexture());
    // The camera without an image still gets a texture of its own.
    EXPECT_EQ(other->TargetTexture()->Width(), 426);
    EXPECT_EQ(image->Texture(), camera->TargetTexture());
}

TEST_F(ReferenceResolution, KeepsWorkingWhileTheLoopIsPaused) {
    ReferenceResolutionSetter* s = GameObject::Create("Pixel Perfect")->AddComponent<ReferenceResolutionSetter>();
    // A window resized during a pause still needs a new format, so the setter asks to be updated
    // then too.
    EXPECT_TRUE(s->UpdateWhenPaused());
    EXPECT_EQ(ReferenceResolutionSetter::Instance(), s);
}
