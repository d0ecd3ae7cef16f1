#!/usr/bin/python3
"""Mock-up scenes and a contact sheet of the generated sprites, for looking at the art.

Used by gen_art.py --preview FILE: writes FILE (the scenes) and FILE with
"_sheet" before the extension (every sprite on a grid), both scaled up with
nearest-neighbour. The output is for people only; it is not game content.
"""

from PIL import Image, ImageDraw

W, H = 480, 270


def tinted(img, hexcol):
    r, g, b = int(hexcol[1:3], 16), int(hexcol[3:5], 16), int(hexcol[5:7], 16)
    out = img.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            c = px[x, y]
            if c[3]:
                px[x, y] = (c[0] * r // 255, c[1] * g // 255, c[2] * b // 255, c[3])
    return out


class Scene:
    def __init__(self, sprites):
        self.s = sprites
        self.img = Image.new("RGBA", (W, H), (0, 0, 0, 255))

    def put(self, path, x, y, tint=None, img=None):
        """Place a sprite with its pivot at world point (x, y); (0, 0) is the picture centre."""
        spr = self.s[path]
        im = img or spr.image()
        if tint:
            im = tinted(im, tint)
        px = 240 + round(x * 100)
        py = 135 - round(y * 100)
        left = px - round(spr.pivot[0] * spr.w)
        top = py - round((1 - spr.pivot[1]) * spr.h)
        self.img.alpha_composite(im, (left, top)) if 0 <= left and 0 <= top and left + spr.w <= W and top + spr.h <= H \
            else self._clip(im, left, top)

    def _clip(self, im, left, top):
        layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        layer.paste(im, (left, top), im)
        self.img.alpha_composite(layer)

    def buddy(self, x, y, head, body, color, emotion="neutral", eyes_closed=False, mouth_open=False,
              dead=False, hat=None, glasses=False, hands=((-0.22, -0.02), (0.22, -0.02)), root_shadow=True):
        if dead:
            hy, by, hand_y = 0.06, -0.16, -0.3
            hands = ((hands[0][0], hand_y), (hands[1][0], hand_y))
        else:
            hy, by = 0.30, 0.0
        if root_shadow:
            self.put("Buddy/shadow.png", x, y - 0.36)
        self.put("Buddy/body_%s.png" % body, x, y + by, color)
        self.put("Buddy/head_%s.png" % head, x, y + hy, color)
        if dead and not glasses:
            self.put("Buddy/eyes_dead.png", x, y + hy)
            self.put("Buddy/mouth_dead.png", x, y + hy - 0.09)
        else:
            self.put("Buddy/eyes_%s_%s.png" % (emotion, "closed" if eyes_closed else "open"), x, y + hy)
            self.put("Buddy/mouth_%s_%s.png" % (emotion, "open" if mouth_open else "closed"), x, y + hy - 0.09)
        if glasses:
            self.put("Buddy/sunglasses.png", x, y + hy)
        if hat:
            self.put("Hats/%s.png" % hat, x, y + hy + 0.11)
        self.put("Buddy/hand_left.png", x + hands[0][0], y + hands[0][1], color)
        self.put("Buddy/hand_right.png", x + hands[1][0], y + hands[1][1], color)


def room(sc):
    sc.put("Room/wall.png", 0, 0)
    sc.put("Room/floor.png", 0, -0.71)
    sc.put("Room/window.png", -1.2, 0.55)
    sc.put("Room/prop_shelf.png", 1.3, 0.45)
    sc.put("Room/prop_frame.png", 0.6, 0.75)
    sc.put("Room/prop_clock.png", -0.35, 0.95)
    sc.put("Room/prop_clock_hand.png", -0.35, 0.95)
    sc.put("Room/prop_plant.png", -2.0, -0.71)
    sc.put("Room/prop_lamp.png", 2.05, -0.71)
    sc.put("Room/prop_rug.png", 0, -0.78)
    sc.put("Room/prop_balloon.png", 1.65, -0.15)
    sc.put("Room/prop_chute.png", -0.85, 1.35)


def scenes(sprites, colors):
    out = []
    # 1: the room, buddy talking, buttons and the dialogue box
    sc = Scene(sprites)
    room(sc)
    sc.buddy(0, -0.35, "round", "blob", colors[0], "neutral", mouth_open=True)
    for i, f in enumerate(("apple", "cookie", "bagel", "burger", "muffin", "pretzel", "cheese", "candy")):
        sc.put("Items/food_%s.png" % f, -1.6 + i * 0.14, -0.79 + (i % 2) * 0.02)
    sc.put("Items/ball.png", 0.9, -0.65)
    sc.put("UI/textbox_dialogue.png", 0, 0.92)
    sc.put("UI/button_medium.png", -1.8, 0.2)
    sc.put("UI/icon_food.png", -1.8, 0.21)
    sc.put("UI/button_medium_hover.png", -1.8, -0.08)
    sc.put("UI/icon_ball.png", -1.8, -0.07)
    sc.put("UI/button_square.png", 2.1, 1.1)
    sc.put("UI/icon_quit.png", 2.1, 1.11)
    sc.put("UI/button_square_hover.png", 1.8, 1.1)
    sc.put("UI/icon_gift.png", 1.8, 1.11)
    sc.put("UI/cursor_default.png", -1.62, -0.1)
    out.append(sc.img)

    # 2: every emotion and head/body, plus hats
    sc = Scene(sprites)
    room(sc)
    combos = [("round", "blob", "neutral"), ("bean", "bell", "shocked"), ("box", "bean", "sad"),
              ("eared", "chubby", "sleeping"), ("round", "bell", "angry")]
    hats = [None, "hat_crown", "hat_kitten", "hat_party", "hat_sunhat"]
    for i, (hd, bd, em) in enumerate(combos):
        x = -1.9 + i * 0.95
        sc.buddy(x, -0.35, hd, bd, colors[(i + 1) % len(colors)], em, mouth_open=(i % 2 == 0), hat=hats[i])
    for i, (hd, bd, em) in enumerate(combos):
        sc.put("Buddy/eyes_%s_closed.png" % em, -1.9 + i * 0.95, 0.85)
        sc.put("Buddy/mouth_%s_%s.png" % (em, "closed" if i % 2 == 0 else "open"), -1.9 + i * 0.95, 0.72)
    out.append(sc.img)

    # 3: the battle
    sc = Scene(sprites)
    room(sc)
    sc.buddy(-1.0, -0.35, "box", "chubby", colors[2], "angry", hands=((-0.2, -0.05), (0.22, -0.02)))
    sc.put("Items/sword.png", -1.2, -0.40)
    sc.put("Battle/enemy_knight.png", 0.9, -0.71)
    sc.put("Battle/enemy_slime_hit.png", 1.5, -0.71)
    sc.put("Battle/enemy_bat.png", 1.95, -0.3)
    sc.put("Battle/bar_frame.png", -1.0, 0.6)
    sc.put("Battle/bar_fill_health.png", -1.32, 0.6)
    sc.put("Battle/icon_heart.png", -1.42, 0.6)
    sc.put("Battle/bar_frame.png", -1.0, 0.48)
    sc.put("Battle/bar_fill_exp.png", -1.32, 0.48)
    sc.put("Battle/icon_star.png", -1.42, 0.48)
    sc.put("Battle/bar_frame.png", 0.9, 0.0)
    sc.put("Battle/bar_fill_enemy.png", 0.58, 0.0)
    sc.put("Battle/damage_crit.png", 0.9, 0.2)
    sc.put("UI/panel_levelup.png", 0.7, 0.5)
    for i in range(3):
        sc.put("UI/button_large%s.png" % ("_hover" if i == 1 else ""), 0.7, 0.85 - i * 0.3)
    out.append(sc.img)

    # 4: the rowboat trip
    sc = Scene(sprites)
    sc.put("Rowboat/sky.png", 0, 0)
    sc.put("Rowboat/sun.png", 1.2, -0.42)
    sc.put("Rowboat/cloud_1.png", -1.4, 0.9)
    sc.put("Rowboat/cloud_2.png", 0.6, 1.05)
    sc.put("Rowboat/island.png", -1.5, -0.56)
    sc.put("Rowboat/water.png", 0, -0.56)
    sc.put("Rowboat/gull_1.png", -0.6, 0.6)
    sc.put("Rowboat/gull_2.png", -0.4, 0.7)
    sc.put("Rowboat/boat_back.png", 0, -1.2)
    sc.buddy(0, -0.66, "bean", "bell", colors[3], "neutral", hat="hat_sunhat", mouth_open=True,
             hands=((-0.17, -0.32), (0.16, -0.32)), root_shadow=False)
    sc.put("Rowboat/boat.png", 0, -1.2)
    sc.put("Rowboat/oar_left.png", -0.38, -1.04)
    sc.put("Rowboat/oar_right.png", 0.37, -1.04)
    sc.put("Rowboat/water_front.png", 0, -1.12)
    out.append(sc.img)

    # 5: dead buddy, holiday, promo window and the video overlay
    sc = Scene(sprites)
    room(sc)
    sc.buddy(-1.7, -0.35, "eared", "bean", "#d8d8d8", dead=True, hat="hat_crown")
    sc.buddy(-0.8, -0.35, "round", "blob", "#ffffff", dead=True, glasses=True, hat="hat_sunhat")
    sc.put("Holiday/holiday_sign.png", -0.25, -0.71)
    sc.put("Holiday/holiday_postcard.png", -0.6, 0.45)
    sc.put("UI/panel_promo.png", -1.2, 0.85)
    sc.put("UI/input_field.png", -1.2, 0.87)
    sc.put("UI/button_small.png", -1.2, 0.56)
    sc.put("UI/video_panel.png", 0.8, 0.15)
    sc.put("UI/video_frame_2.png", 0.8, 0.23)
    sc.put("UI/video_play.png", 0.8, 0.15)
    sc.put("UI/video_bar_frame.png", 0.8, -0.45)
    sc.put("UI/video_bar_fill.png", 0.48, -0.45)
    sc.put("Effects/zzz.png", 1.9, -0.2)
    sc.put("Effects/sparkle_2.png", -1.55, 0.2)
    out.append(sc.img)

    # 6: the screen blocker
    sc = Scene(sprites)
    sc.put("Screen/screen_blocker.png", 0, 0)
    sc.put("Screen/screen_blocker_hint.png", 0, 0)
    out.append(sc.img)
    return out


def sheet(sprites, max_w=960):
    items = sorted((p, s) for p, s in sprites.items() if s.w <= 340)
    x = y = 4
    row_h = 0
    placed = []
    for path, s in items:
        if x + s.w + 4 > max_w:
            x = 4
            y += row_h + 6
            row_h = 0
        placed.append((path, s, x, y))
        x += s.w + 6
        row_h = max(row_h, s.h)
    img = Image.new("RGBA", (max_w, y + row_h + 4), (96, 84, 100, 255))
    d = ImageDraw.Draw(img)
    for path, s, px, py in placed:
        d.rectangle([px - 1, py - 1, px + s.w, py + s.h], outline=(120, 108, 124, 255))
        img.alpha_composite(s.image(), (px, py))
    return img


def write_preview(sprites, path, scale=4, colors=("#F2A07B", "#9FD8B5", "#8EC5F0", "#C3A6E8", "#F5D76E", "#F4A6C6")):
    shots = scenes(sprites, list(colors))
    grid = Image.new("RGBA", (W * 2, H * 3), (0, 0, 0, 255))
    for i, im in enumerate(shots):
        grid.paste(im, ((i % 2) * W, (i // 2) * H))
    base, ext = path.rsplit(".", 1)
    grid.resize((grid.width * scale // 2, grid.height * scale // 2), Image.NEAREST).save(path)
    for i, im in enumerate(shots):
        im.resize((W * scale, H * scale), Image.NEAREST).save("%s_scene%d.%s" % (base, i + 1, ext))
    sh = sheet(sprites)
    sh.resize((sh.width * scale, sh.height * scale), Image.NEAREST).save("%s_sheet.%s" % (base, ext))
