#pragma once
#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale of a game object, local to its parent.
// World values are derived on demand: hierarchies here are shallow.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) {
        localPosition_ = p;
        MarkChanged();
    }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        MarkChanged();
    }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) {
        localScale_ = s;
        MarkChanged();
    }

    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;

    // Maps a point from this object's local space to world space and back.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

    GameObject& Owner() const { return owner_; }

    // Change tracking, so that whoever mirrors transforms (physics) can skip what stood still.
    // Every change of a local value or of the parent takes the next number of one process-wide
    // count; ChangeSerial() is the latest number handed out. Watched transforms (those physics
    // mirrors, with their ancestors) also move WatchedChangeSerial(), so a frame in which only
    // unwatched objects moved (a cursor, a sprite) leaves the physics mirror alone.
    static uint64_t ChangeSerial() { return changeSerial_; }
    static uint64_t WatchedChangeSerial() { return watchedChangeSerial_; }
    void MarkChanged() {
        changedAt_ = ++changeSerial_;
        if (watched_) watchedChangeSerial_ = changeSerial_;
    }
    // This transform or one of its ancestors changed after serial `since`.
    bool ChangedSince(uint64_t since) const;
    // Watches this transform and its ancestors from now on (a new parent is not watched until
    // this is called again).
    void Watch();

private:
    GameObject& owner_;
    Vec2 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    uint64_t changedAt_ = 0;
    bool watched_ = false;
    inline static uint64_t changeSerial_ = 0;
    inline static uint64_t watchedChangeSerial_ = 0;
};

} // namespace engine
