/*
 * Draws into small render textures and compares the pixels read back with exact colours, then
 * loads sprite sheets from real files. The drawing tests share one order: set the picture as the
 * painter's target, clear it, draw, release the target and read the pixels. Those pixels come row
 * by row from the top, so a pixel is found at y * width + x. The sheet test writes its own PNG and
 * JSON and goes through the same loading calls for good and bad content.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "HeadlessWindow.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {
// Pixels are packed as 0xRRGGBBAA, so black still carries a full alpha byte.
constexpr uint32_t BLACK = 0x000000FF, WHITE = 0xFFFFFFFF;
// A picture has no alpha of its own: what was cleared to transparent and never drawn reads black.
constexpr uint32_t UNTOUCHED = BLACK;
}

TEST_F(HeadlessWindow, TexturesScaleUpBlockyWithoutSmoothing) {
    auto checker = Texture::FromPixels(2, 2, {BLACK, WHITE, WHITE, BLACK});
    auto picture = RenderTexture::Create(8, 8);
    ASSERT_TRUE(checker && picture);
    Painter painter;
    ASSERT_TRUE(painter.SetTarget(picture.get()));
    painter.Clear(Color::Clear());
    // Each of the four texels is stretched over a 4x4 block; smoothing would leave greys along the
    // seams and break the exact comparison.
    painter.DrawTexture(*checker, 0, 0, 8, 8);
    painter.SetTarget(nullptr);
    auto pixels = picture->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u);
    // The two tests agree in the upper-left and lower-right quarters, where the checker is black.
    // At x 5, y 2 they differ, so white is expected.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixels[y * 8 + x], ((x < 4) == (y < 4)) ? BLACK : WHITE) << x << "," << y;
}

TEST_F(HeadlessWindow, SpritesLandOnTheirPivotAndFlip) {
    // A 4x2 sprite: left half red, right half blue; pivot at its bottom-left corner.
    constexpr uint32_t R = 0xFF0000FF, B = 0x0000FFFF;
    auto tex = Texture::FromPixels(4, 2, {R, R, B, B, R, R, B, B});
    Sprite sprite(tex, {0, 0, 4, 2}, {0, 0});
    auto picture = RenderTexture::Create(8, 8);
    Painter painter;
    ASSERT_TRUE(painter.SetTarget(picture.get()));
    painter.Clear(Color::Clear());
    Painter::SpriteDraw how;
    how.pivotAt = {2, 6}; // bottom-left corner at pixel row 6 from the top: covers rows 4 and 5
    painter.DrawSprite(sprite, how);
    // With its bottom at row 8 the second sprite covers rows 6 and 7, clear of the first.
    // Unflipped it would span x 2 to 5; mirrored it spans -2 to 1, so its blue half falls outside
    // the picture.
    how.pivotAt = {2, 8};
    how.flipX = true;
    painter.DrawSprite(sprite, how);
    painter.SetTarget(nullptr);
    auto px = picture->ReadPixels();
    // The first sprite starts at x 2: red at 2 and 3, blue at 4 and 5. Row 3 lies just above it.
    EXPECT_EQ(px[4 * 8 + 2], R);
    EXPECT_EQ(px[5 * 8 + 5], B);
    EXPECT_EQ(px[3 * 8 + 2], UNTOUCHED);
    // Flipping mirrors about the pivot: the sprite now ends at x 2, red next to the pivot.
    EXPECT_EQ(px[6 * 8 + 1], R);
    EXPECT_EQ(px[7 * 8 + 0], R);
    EXPECT_EQ(px[6 * 8 + 2], UNTOUCHED);
}

TEST_F(HeadlessWindow, ScrolledTextureOffsetWrapsAround) {
    constexpr uint32_t R = 0xFF0000FF, B = 0x0000FFFF;
    auto tex = Texture::FromPixels(4, 1, {R, B, B, B});
    Sprite sprite(tex, {0, 0, 4, 1}, {0, 0});
    auto picture = RenderTexture::Create(4, 1);
    Painter painter;
    ASSERT_TRUE(painter.SetTarget(picture.get()));
    painter.Clear(Color::Clear());
    Painter::SpriteDraw how;
    how.pivotAt = {0, 1};
    // The offset is a fraction of the texture: 0.25 of 4 texels is one texel. Pixel x shows texel
    // x + 1, and pixel 3 wraps round to texel 0, the red one.
    how.textureOffset = {0.25f, 0};
    painter.DrawSprite(sprite, how);
    painter.SetTarget(nullptr);
    EXPECT_EQ(picture->ReadPixels(), (std::vector<uint32_t>{B, B, B, R}));
}

TEST_F(HeadlessWindow, TextDrawsInItsTagColours) {
    TextStyle style;
    style.color = Color(0, 0, 1);
    style.rectSize = {32, 16};
    // A pivot at the top left, drawn at {0, 0}, makes the label's rectangle cover the picture
    // exactly.
    style.pivot = {0, 1};
    TextLayout layout;
    layout.SetStyle(style);
    // Two full blocks: the first red by its tag, the second in the label's blue.
    layout.SetText("<color=#FF0000>\u2588</color>\u2588");
    auto picture = RenderTexture::Create(32, 16);
    Painter painter;
    ASSERT_TRUE(painter.SetTarget(picture.get()));
    painter.Clear(Color::Clear());
    painter.DrawText(layout, {0, 0});
    painter.SetTarget(nullptr);
    auto px = picture->ReadPixels();
    // The samples lie in the middle of 8-pixel columns: the first block, the second, and the
    // column a third character would take if the tags produced any.
    EXPECT_EQ(px[8 * 32 + 4], 0xFF0000FFu);
    EXPECT_EQ(px[8 * 32 + 12], 0x0000FFFFu);
    EXPECT_EQ(px[8 * 32 + 20], UNTOUCHED) << "tags draw nothing";
}

TEST_F(HeadlessWindow, SpriteSheetsCutGridsAndNamedRectsAndRefuseBadContent) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "buddy_sheet_test";
    fs::create_directories(dir);
    // Only the size of this image matters: the grid and the rects are measured against its 32x16
    // pixels.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(png, (dir / "hands.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before the returned path is loaded.
    auto write = [&](const char* name, const char* json) {
        std::ofstream(dir / name) << json;
        return (dir / name).string();
    };
    // Four 8-pixel cells fit across 32, so the fifth, index 4, starts the second row at {0, 8}.
    // Five cells and one named rect make six sprites. Unnamed cells take their prefix from the
    // sheet's file name, hence "good_4".
    auto sheet = SpriteSheet::Load(write("good.json", R"({"texture": "hands.png", "pivot": [0.5, 0],
        "grid": {"cellWidth": 8, "cellHeight": 8, "count": 5, "names": ["open"]},
        "sprites": {"thumb": {"rect": [16, 8, 16, 8], "pivot": [0, 1], "pixelsPerUnit": 50}}})"));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->Sprites().size(), 6u);
    EXPECT_EQ(sheet->Find("open")->Rect(), (PixelRect{0, 0, 8, 8}));
    EXPECT_EQ(sheet->Find("good_4")->Rect(), (PixelRect{0, 8, 8, 8}));
    EXPECT_EQ(sheet->Find("good_4")->Pivot(), Vec2(0.5f, 0));
    auto thumb = sheet->Find("thumb");
    ASSERT_TRUE(thumb);
    // The pivot is scaled by the sprite's own 16x8 size, giving {0, 8}; where the rect lies in the
    // sheet plays no part.
    EXPECT_EQ(thumb->PivotPixels(), Vec2(0, 8));
    // 16 / 50 = 0.32 and 8 / 50 = 0.16 units, by the sprite's own pixelsPerUnit.
    EXPECT_EQ(thumb->WorldSize(), Vec2(0.32f, 0.16f));

    // The part after '#' picks one sprite of a sheet. An unknown name gives a null result, and a
    // plain PNG path gives one sprite over the whole image.
    auto viaAsset = Sprite::LoadAsset((dir / "good.json").string() + "#thumb");
    ASSERT_TRUE(viaAsset);
    EXPECT_EQ(viaAsset->Rect(), (PixelRect{16, 8, 16, 8}));
    EXPECT_EQ(Sprite::LoadAsset((dir / "good.json").string() + "#open")->Texture(), viaAsset->Texture())
        << "sprites of one sheet share its texture";
    EXPECT_FALSE(Sprite::LoadAsset((dir / "good.json").string() + "#nothing"));
    auto whole = Sprite::LoadAsset((dir / "hands.png").string());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Rect(), (PixelRect{0, 0, 32, 16}));

    // Bad content must come back as a null sheet, with no exception leaving Load. Here 30 + 8 = 38
    // passes the right edge at 32.
    EXPECT_FALSE(SpriteSheet::Load(write("bad1.json", R"({"texture": "hands.png", "sprites": {"x": {"rect": [30, 0, 8, 8]}}})")));
    EXPECT_FALSE(SpriteSheet::Load(write("bad2.json", R"({"texture": "missing.png"})")));
    EXPECT_FALSE(SpriteSheet::Load(write("bad3.json", R"({"texture": "hands.png", "grid": {"cellWidth": 8}})")));
    EXPECT_FALSE(SpriteSheet::Load(write("bad4.json", R"({"texture": )")));
    EXPECT_FALSE(SpriteSheet::Load(write("bad5.json", R"({"texture": "hands.png", "pixelsPerUnit": 0})")));
    EXPECT_FALSE(SpriteSheet::Load(
        write("bad6.json", R"({"texture": "hands.png", "sprites": {"x": {"rect": [0, 0, 8, 8], "pixelsPerUnit": "50"}}})")));
    fs::remove_all(dir);
}
