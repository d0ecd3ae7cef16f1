#include "engine/render/DirtyRegion.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {

using Box = DirtyRegion::Box;
using Command = DrawList::Command;
using Kind = DrawList::Kind;

// Boxes that do not meet give an inverted result, which Empty() reports as empty, so callers need
// no separate test.
Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Intersects(const Box& a, const Box& b) { return !Intersect(a, b).Empty(); }

bool Contains(const Box& outer, const Box& inner) {
    return inner.Empty() || (outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1);
}

// Grows `into` to take in `add`; answers whether it grew.
bool Add(Box& into, const Box& add) {
    // The answer drives the growing loop in Between, so it must be false when nothing changed, or
    // the loop would not settle.
    if (add.Empty() || Contains(into, add)) return false;
    // An empty box is replaced, not merged: its zero corners would stretch the result to the
    // target's origin.
    into = into.Empty() ? add
                        : Box{std::min(into.x0, add.x0), std::min(into.y0, add.y0), std::max(into.x1, add.x1),
                              std::max(into.y1, add.y1)};
    return true;
}

bool Drawing(Kind k) { return k == Kind::Clear || k == Kind::Fill || k == Kind::Copy || k == Kind::CopyEx; }
bool Copying(Kind k) { return k == Kind::Copy || k == Kind::CopyEx; }

// The pixels a fill or copy can touch, and a pixel more: the device truncates where the list
// rounds.
Box BoundsOf(const Command& c) {
    float x0 = c.dst[0], y0 = c.dst[1], x1 = c.dst[0] + c.dst[2], y1 = c.dst[1] + c.dst[3];
    if (c.kind == Kind::CopyEx && c.angle != 0) {
        // Turned about its centre, one way or the other: the box of both.
        const float cx = c.dst[0] + c.centre[0], cy = c.dst[1] + c.centre[1];
        const double a = c.angle * M_PI / 180;
        const float cs = float(std::fabs(std::cos(a))), sn = float(std::fabs(std::sin(a)));
        float ex = 0, ey = 0;
        for (float dx : {x0 - cx, x1 - cx})
            for (float dy : {y0 - cy, y1 - cy}) {
                // Half extents of the turned corner, with absolute sine and cosine so that the
                // sign of the angle does not matter. A corner at (10, 0) turned by 90 degrees
                // gives ex 0 and ey 10.
                ex = std::max(ex, std::fabs(dx) * cs + std::fabs(dy) * sn);
                ey = std::max(ey, std::fabs(dx) * sn + std::fabs(dy) * cs);
            }
        x0 = cx - ex, x1 = cx + ex, y0 = cy - ey, y1 = cy + ey;
    }
    const int pad = c.kind == Kind::CopyEx ? 2 : 1;
    return {int(std::floor(x0)) - pad, int(std::floor(y0)) - pad, int(std::ceil(x1)) + pad, int(std::ceil(y1)) + pad};
}

// The pixels an opaque fill surely covers.
Box InsideOf(const Command& c) {
    // Rounded inwards, the opposite of BoundsOf: a fill from 0.4 to 10.4 counts as covering pixels
    // 1 up to 10, leaving out the partly covered edges.
    return {int(std::ceil(c.dst[0])), int(std::ceil(c.dst[1])), int(std::floor(c.dst[0] + c.dst[2])),
            int(std::floor(c.dst[1] + c.dst[3]))};
}

// Rounds towards minus infinity for a positive b, where plain division rounds towards zero:
// FloorDiv(-1, 4) is -1, not 0. Blocks left of or above a copy's origin need this.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// What the first walk learns about the new list, indexed by call or by target, for the later
// passes. A null texture stands for the window.
struct Frame {
    std::vector<const SDL_Texture*> target; // in effect at each call
    std::vector<Box> clip;                  // the clip in effect at each call, within the target
    std::map<const SDL_Texture*, Box> size;
    std::map<const SDL_Texture*, size_t> lastTarget; // each target's last Target call
};

} // namespace

std::optional<DirtyRegion> DirtyRegion::Between(const DrawList& shown, const DrawList& next, SDL_Renderer* renderer,
                                                const std::vector<PixelRect>& drawnAfter) {
    const std::vector<Command>& a = shown.Commands();
    const std::vector<Command>& b = next.Commands();
    if (!renderer || b.empty() || b[0].kind != Kind::Target) return std::nullopt;
    const size_t n = b.size();
    // The lists are paired call by call from the start and, where their lengths differ (a letter
    // more of a line being typed), from the end over the calls they share unchanged; the calls
    // left between (added or gone) must draw, not set a target or a clip.
    const size_t shorter = std::min(a.size(), n);
    size_t same = 0; // calls equal at the ends of both
    if (a.size() != n)
        while (same < shorter && a[a.size() - 1 - same] == b[n - 1 - same]) ++same;
    const size_t paired = shorter - same;
    const size_t added = n - same, gone = a.size() - same; // where the unpaired calls end

    Frame f;
    f.target.resize(n);
    f.clip.resize(n);
    std::map<const SDL_Texture*, Box> dirty;
    const SDL_Texture* target = nullptr;
    Box clip;
    // A call that only one of the lists has.
    auto unpaired = [&](const Command& c) {
        if (!Drawing(c.kind)) return false;
        Add(dirty[target], c.kind == Kind::Clear ? f.size[target] : Intersect(BoundsOf(c), clip));
        return true;
    };
    for (size_t i = 0; i < n; ++i) {
        if (i == paired)
            for (size_t k = paired; k < gone; ++k)
                if (!unpaired(a[k])) return std::nullopt;
        const bool inMiddle = i >= paired && i < added;
        const Command& q = b[i];
        if (inMiddle) {
            if (!unpaired(q)) return std::nullopt;
            f.target[i] = target;
            f.clip[i] = clip;
            continue;
        }
        const Command& p = i < paired ? a[i] : a[i - added + gone];
        if (p.kind != q.kind) return std::nullopt;
        if (q.kind == Kind::Target || q.kind == Kind::Clip || q.kind == Kind::NoClip) {
            if (!(p == q)) return std::nullopt;
        }
        if (q.kind == Kind::Target) {
            target = q.texture;
            f.lastTarget[target] = i;
            if (!f.size.count(target)) {
                int w = 0, h = 0;
                const bool known = target ? SDL_QueryTexture(q.texture, nullptr, nullptr, &w, &h) == 0
                                          : SDL_GetRendererOutputSize(renderer, &w, &h) == 0;
                if (!known || w <= 0 || h <= 0) return std::nullopt;
                f.size[target] = Box{0, 0, w, h};
            }
            clip = f.size[target];
        } else if (q.kind == Kind::Clip) {
            clip = Intersect(f.size[target], Box{q.src[0], q.src[1], q.src[0] + q.src[2], q.src[1] + q.src[3]});
        } else if (q.kind == Kind::NoClip) {
            clip = f.size[target];
        } else if (!(p == q)) {
            // A clear ignores the clip.
            Box& d = dirty[target];
            if (q.kind == Kind::Clear) Add(d, f.size[target]);
            else {
                Add(d, Intersect(BoundsOf(p), clip));
                Add(d, Intersect(BoundsOf(q), clip));
            }
        }
        f.target[i] = target;
        f.clip[i] = clip;
    }
    // Calls gone from the end of the list.
    if (paired == n)
        for (size_t k = paired; k < gone; ++k)
            if (!unpaired(a[k])) return std::nullopt;
    // A picture must be drawn before it is shown this frame, or the frame would show last frame's.
    for (size_t i = 0; i < n; ++i)
        if (Copying(b[i].kind)) {
            auto last = f.lastTarget.find(b[i].texture);
            if (last != f.lastTarget.end() && last->second > i) return std::nullopt;
        }

    const Box window = f.size[nullptr];
    for (int round = 0;; ++round) {
        if (round == 16) return std::nullopt;
        bool grew = false;
        for (size_t i = 0; i < n; ++i) {
            const Command& q = b[i];
            if (!Copying(q.kind)) continue;
            Box& d = dirty[f.target[i]];
            const Box bounds = Intersect(BoundsOf(q), f.clip[i]);
            // A changed picture shows where it is copied.
            if (auto t = dirty.find(q.texture); t != dirty.end() && !t->second.Empty()) {
                Box shows = bounds;
                if (q.kind == Kind::Copy && q.src[2] > 0 && q.src[3] > 0) {
                    const Box& c = t->second;
                    const float sx = q.dst[2] / float(q.src[2]), sy = q.dst[3] / float(q.src[3]);
                    Box part = Intersect(c, Box{q.src[0], q.src[1], q.src[0] + q.src[2], q.src[1] + q.src[3]});
                    shows = part.Empty() ? Box{}
                                         : Intersect(bounds, Box{int(std::floor(q.dst[0] + (part.x0 - q.src[0]) * sx)) - 1,
                                                                 int(std::floor(q.dst[1] + (part.y0 - q.src[1]) * sy)) - 1,
                                                                 int(std::ceil(q.dst[0] + (part.x1 - q.src[0]) * sx)) + 1,
                                                                 int(std::ceil(q.dst[1] + (part.y1 - q.src[1]) * sy)) + 1});
                }
                grew |= Add(d, shows);
            }
            if (d.Empty() || !Intersects(d, bounds)) continue;
            // A stretched or turned copy samples its image from where it is cut: cut anywhere
            // else than the whole frame cuts it, its pixels could shift. A copy stretched by whole
            // numbers may be cut at its own pixel blocks.
            const int kx = q.src[2] > 0 ? int(q.dst[2]) / q.src[2] : 0, ky = q.src[3] > 0 ? int(q.dst[3]) / q.src[3] : 0;
            const bool whole = q.kind == Kind::Copy && kx >= 1 && ky >= 1 && float(kx * q.src[2]) == q.dst[2] &&
                               float(ky * q.src[3]) == q.dst[3] && q.dst[0] == std::floor(q.dst[0]) &&
                               q.dst[1] == std::floor(q.dst[1]);
            if (!whole) {
                grew |= Add(d, bounds);
            } else if (kx > 1 || ky > 1) {
                const int x = int(q.dst[0]), y = int(q.dst[1]);
                const Box part = Intersect(d, bounds);
                Box blocks{x + FloorDiv(part.x0 - x, kx) * kx, y + FloorDiv(part.y0 - y, ky) * ky,
                           x + (FloorDiv(part.x1 - x - 1, kx) + 1) * kx, y + (FloorDiv(part.y1 - y - 1, ky) + 1) * ky};
                grew |= Add(d, Intersect(blocks, f.clip[i]));
            }
        }
        Box& w = dirty[nullptr];
        for (const PixelRect& r : drawnAfter) {
            const Box over = Intersect(window, Box{r.x, r.y, r.x + r.w, r.y + r.h});
            if (!w.Empty() && Intersects(w, over)) grew |= Add(w, over);
        }
        if (!grew) break;
    }

    DirtyRegion region;
    for (auto& [t, d] : dirty) {
        d = Intersect(d, f.size[t]);
        if (d.Empty()) continue;
        // Painted from the target's first drawing up, which must cover the part with opaque pixels.
        size_t first = 0;
        while (first < n && !(f.target[first] == t && Drawing(b[first].kind))) ++first;
        if (first == n) return std::nullopt;
        const Command& base = b[first];
        const bool covers = base.kind == Kind::Clear ||
                            (base.kind == Kind::Fill && !base.blend && Contains(Intersect(InsideOf(base), f.clip[first]), d));
        if (!covers) return std::nullopt;
        region.boxes_.emplace_back(t, d);
    }
    return region;
}

Box DirtyRegion::Of(const SDL_Texture* target) const {
    for (const auto& [t, box] : boxes_)
        if (t == target) return box;
    return {};
}

bool DirtyRegion::Empty() const { return boxes_.empty(); }

void DirtyRegion::Play(const DrawList& frame, SDL_Renderer* r) const {
    Box part, clip;
    // Set at each Target call and holding until the next: calls for an unchanged target are
    // skipped, so its kept pixels stay.
    bool painting = false;
    SDL_Texture* last = nullptr;
    auto setClip = [&](const Box& c) {
        // Remembered even when empty, as the drawing calls below test it before they reach the
        // device.
        clip = c;
        // An empty clip rectangle would switch clipping off: nothing is drawn under one instead.
        if (c.Empty()) return;
        const SDL_Rect rect{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        SDL_RenderSetClipRect(r, &rect);
    };
    for (const Command& c : frame.Commands()) {
        switch (c.kind) {
        case Kind::Target:
            // Recorded for skipped targets as well, so the device ends on the list's final target.
            last = c.texture;
            part = Of(c.texture);
            painting = !part.Empty();
            if (painting) {
                SDL_SetRenderTarget(r, c.texture);
                setClip(part);
            }
            break;
        case Kind::Clip:
            if (painting) setClip(Intersect(part, Box{c.src[0], c.src[1], c.src[0] + c.src[2], c.src[1] + c.src[3]}));
            break;
        case Kind::NoClip:
            if (painting) setClip(part);
            break;
        case Kind::Clear:
            // A clear ignores the clip: within the part, the whole part.
            if (painting) {
                // Filling the part without blending stands in for a device clear, which would wipe
                // the target outside the part. The list's own clip is put back for the calls that
                // follow.
                const Box keep = clip;
                setClip(part);
                const SDL_Rect rect{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
                SDL_SetRenderDrawColor(r, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(r, &rect);
                setClip(keep);
            }
            break;
        default:
            // BoundsOf errs on the large side, so a call skipped here could not have touched the
            // clip.
            if (painting && !clip.Empty() && Intersects(BoundsOf(c), clip)) DrawList::Play(r, c);
            break;
        }
    }
    // Where the whole frame would have left the device.
    SDL_SetRenderTarget(r, last);
    SDL_RenderSetClipRect(r, nullptr);
}

} // namespace engine
