// The presentation component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"
#include "presentation/AudioController.h"
#include "engine/audio/AudioSource.h"

// Screen effects, motion and sprite components.
#include "presentation/AnimatingSprite.h"
#include "presentation/AnimatorOffset.h"
#include "presentation/AutoRotate.h"
#include "presentation/FixedRotation.h"
#include "presentation/JitterPosition.h"
#include "presentation/MatchPosition.h"
#include "presentation/MatchRotation.h"
#include "presentation/ScreenEffectsController.h"
#include "presentation/ScrollUV.h"
#include "presentation/SetMaterialColorOnStart.h"
#include "presentation/SetSortingLayer.h"
#include "presentation/SineWaveMovement.h"
#include "presentation/SineWaveRotation.h"
#include "presentation/SineWaveScale.h"

// Pixel-perfect presentation.
#include "presentation/PixelSnapElement.h"
#include "presentation/PixelSnapSprite.h"
#include "presentation/PixelSnapText.h"
#include "presentation/ReferenceResolutionSetter.h"
#include "presentation/PictureBottomAnchor.h"
#include "presentation/RenderTextureRelativePosition.h"
#include "presentation/RenderTextureSetter.h"
#include "presentation/ScreenResizeListener.h"

// Each string is the name used from outside and each pointer the member behind it, so changing a
// string breaks scene data that uses the old one, while a C++ member can be renamed freely if its
// string stays. The current and target offsets, the timer and the start position are left out
// because Start and ManagedUpdate produce them while running.
BUDDY_REGISTER_COMPONENT(JitterPosition, t) {
    t.Field("onlyX", &JitterPosition::onlyX)
        .Field("jitterSpeed", &JitterPosition::jitterSpeed)
        .Field("jitterFrequency", &JitterPosition::jitterFrequency)
        .Field("toFullExtent", &JitterPosition::toFullExtent)
        .Field("amount", &JitterPosition::amount)
        .Op("Stop", &JitterPosition::Stop);
}

BUDDY_REGISTER_COMPONENT(ScreenEffectsController, t) {
    t.Field("renderCanvasShake", &ScreenEffectsController::renderCanvasShake);
}

// Reversed is bound through a getter and setter instead of a member pointer, so setting it by name
// runs SetReversed. The other values are plain members, written without any method being called.
BUDDY_REGISTER_COMPONENT(AnimatingSprite, t) {
    t.Field("originalFrequency", &AnimatingSprite::originalFrequency)
        .Field("volatility", &AnimatingSprite::volatility)
        .Field("unscaledTime", &AnimatingSprite::unscaledTime)
        .Property("Reversed", &AnimatingSprite::Reversed, &AnimatingSprite::SetReversed)
        .Field("frames", &AnimatingSprite::frames)
        .Field("randomizeFrames", &AnimatingSprite::randomizeFrames)
        .Field("noRepeat", &AnimatingSprite::noRepeat)
        .Field("frameOffset", &AnimatingSprite::frameOffset)
        .Field("stopAfterSingleIteration", &AnimatingSprite::stopAfterSingleIteration)
        .Field("pingpong", &AnimatingSprite::pingpong)
        .Op("StartFromBeginning", &AnimatingSprite::StartFromBeginning)
        .Op("Resume", &AnimatingSprite::Resume)
        .Op("StopAnimating", &AnimatingSprite::StopAnimating)
        .Op("Stop", &AnimatingSprite::Stop)
        .Op("SkipToEnd", &AnimatingSprite::SkipToEnd)
        .Op("Clear", &AnimatingSprite::Clear)
        .Op("SetFrame", &AnimatingSprite::SetFrame)
        .Op("IterateFrame", &AnimatingSprite::IterateFrame);
}

// Holds the entries shared by the three sine wave components below, so a field added here reaches
// each of them through Inherit. Modifier goes through its setter, unlike the three plain fields
// after it.
BUDDY_REGISTER_COMPONENT(SineWaveTransform, t) {
    t.Property("Modifier", &SineWaveTransform::Modifier, &SineWaveTransform::SetModifier)
        .Field("magnitude", &SineWaveTransform::magnitude)
        .Field("speed", &SineWaveTransform::speed)
        .Field("timeOffset", &SineWaveTransform::timeOffset);
}
// Movement, rotation and scale add no entries of their own; a new one here would belong to this
// type alone.
BUDDY_REGISTER_COMPONENT(SineWaveMovement, t) { t.Inherit<SineWaveTransform>(); }
BUDDY_REGISTER_COMPONENT(SineWaveRotation, t) { t.Inherit<SineWaveTransform>(); }
BUDDY_REGISTER_COMPONENT(SineWaveScale, t) { t.Inherit<SineWaveTransform>(); }

BUDDY_REGISTER_COMPONENT(AnimatorOffset, t) {
    t.Field("initialStateId", &AnimatorOffset::initialStateId)
        .Field("randomOffset", &AnimatorOffset::randomOffset)
        .Field("specificOffset", &AnimatorOffset::specificOffset);
}

// The whole vector is registered, but ManagedUpdate reads only its z: a value of 90 turns the
// object 45 degrees in half a second.
BUDDY_REGISTER_COMPONENT(AutoRotate, t) {
    t.Field("rotationSpeed", &AutoRotate::rotationSpeed).Field("local", &AutoRotate::local);
}

// ManagedUpdate reads only fixZ and zRotation. The x and y entries stay so that scene data naming
// them still has something to bind to.
BUDDY_REGISTER_COMPONENT(FixedRotation, t) {
    t.Field("fixX", &FixedRotation::fixX)
        .Field("fixY", &FixedRotation::fixY)
        .Field("fixZ", &FixedRotation::fixZ)
        .Field("xRotation", &FixedRotation::xRotation)
        .Field("yRotation", &FixedRotation::yRotation)
        .Field("zRotation", &FixedRotation::zRotation);
}

// With destroyIfTargetNull set, the object is destroyed at the first late update that finds no
// target, so scene data using it needs the target in place by then. Neither z nor the offset's z
// affects the result.
BUDDY_REGISTER_COMPONENT(MatchPosition, t) {
    t.Field("target", &MatchPosition::target)
        .Field("offset", &MatchPosition::offset)
        .Field("x", &MatchPosition::x)
        .Field("y", &MatchPosition::y)
        .Field("z", &MatchPosition::z)
        .Field("destroyIfTargetNull", &MatchPosition::destroyIfTargetNull);
}

// matchZ is off by default, so a scene has to switch it on before any angle is copied. Without it
// inverse has no effect, because the sign is applied only to the other object's angle.
BUDDY_REGISTER_COMPONENT(MatchRotation, t) {
    t.Field("transformToMatch", &MatchRotation::transformToMatch)
        .Field("matchX", &MatchRotation::matchX)
        .Field("matchY", &MatchRotation::matchY)
        .Field("matchZ", &MatchRotation::matchZ)
        .Field("inverse", &MatchRotation::inverse)
        .Field("offset", &MatchRotation::offset);
}

BUDDY_REGISTER_COMPONENT(ScrollUV, t) {
    t.Field("materialIndex", &ScrollUV::materialIndex)
        .Field("startOffset", &ScrollUV::startOffset)
        .Field("scrollVector", &ScrollUV::scrollVector)
        .Field("scrollSpeed", &ScrollUV::scrollSpeed);
}

// ApplySorting is overloaded, so its bare address would be ambiguous; the cast picks the version
// taking a string. Binding another overload would need a cast of its own.
BUDDY_REGISTER_COMPONENT(SetSortingLayer, t) {
    t.Field("sortingOrder", &SetSortingLayer::sortingOrder)
        .Field("additiveSortingOrder", &SetSortingLayer::additiveSortingOrder)
        .Op("ApplySorting", static_cast<void (SetSortingLayer::*)(const std::string&)>(&SetSortingLayer::ApplySorting))
        .Op("SetAdditiveSortingOrder", &SetSortingLayer::SetAdditiveSortingOrder);
}

BUDDY_REGISTER_COMPONENT(SetMaterialColorOnStart, t) {
    t.Field("coloredRenderer", &SetMaterialColorOnStart::coloredRenderer)
        .Field("color", &SetMaterialColorOnStart::color)
        .Field("materialColorId", &SetMaterialColorOnStart::materialColorId);
}

// The operations bound here take either nothing or a single bool. Loop methods with default
// arguments, such as StopLoop, are not among them; a member pointer does not carry defaults, so a
// caller going through one would have to pass the index. The order of loopSources matters, since
// BaseLoopSource returns the entry at index 0.
BUDDY_REGISTER_COMPONENT(AudioController, t) {
    t.Field("loopSources", &AudioController::loopSources)
        .Field("currentSFXMixer", &AudioController::currentSFXMixer)
        .Op("StopAllLoops", &AudioController::StopAllLoops)
        .Op("ResumeLoop", &AudioController::ResumeLoop)
        .Op("CancelFades", &AudioController::CancelFades)
        .Op("SetLoopPaused", &AudioController::SetLoopPaused)
        .Op("SetAllSoundsPaused", &AudioController::SetAllSoundsPaused);
}

// A scene that uses PictureBottomAnchor also needs one of these with a positive reference height,
// or its anchors do not move.
BUDDY_REGISTER_COMPONENT(ReferenceResolutionSetter, t) {
    t.Field("referenceHeightMin", &ReferenceResolutionSetter::referenceHeightMin)
        .Field("referenceHeightMax", &ReferenceResolutionSetter::referenceHeightMax)
        .Field("referenceHeightMultiplier", &ReferenceResolutionSetter::referenceHeightMultiplier)
        .Field("minAspectRatio", &ReferenceResolutionSetter::minAspectRatio)
        .Field("renderTextureSetter", &ReferenceResolutionSetter::renderTextureSetter)
        .Field("sortingLayerOrder", &ReferenceResolutionSetter::sortingLayerOrder);
}

BUDDY_REGISTER_COMPONENT(RenderTextureSetter, t) {
    t.Field("pixelSceneCameras", &RenderTextureSetter::pixelSceneCameras)
        .Field("renderImages", &RenderTextureSetter::renderImages);
}

// Nothing here comes from scene data: the renderer is looked up in Start and the sprite is
// refreshed at each snap. The empty block still registers the type by name, and the cast to void
// avoids an unused parameter warning.
BUDDY_REGISTER_COMPONENT(PixelSnapSprite, t) { (void)t; }
// The text reads its parent's position at each snap, so it has no settings either. Their base,
// PixelSnapElement, has no entry because it is abstract and cannot be created.
BUDDY_REGISTER_COMPONENT(PixelSnapText, t) { (void)t; }

// Measured in world units: at 100 picture pixels per unit, a height of 0.5 keeps the object 50
// pixels above the bottom edge.
BUDDY_REGISTER_COMPONENT(PictureBottomAnchor, t) { t.Field("height", &PictureBottomAnchor::height); }

BUDDY_REGISTER_COMPONENT(RenderTextureRelativePosition, t) {
    t.Field("renderCamera", &RenderTextureRelativePosition::renderCamera)
        .Field("targetTransform", &RenderTextureRelativePosition::targetTransform)
        .Field("offset", &RenderTextureRelativePosition::offset);
}

// No fields are bound, so a scene can only place this component; SetScreenSize is its one entry by
// name.
BUDDY_REGISTER_COMPONENT(ScreenResizeListener, t) { t.Op("SetScreenSize", &ScreenResizeListener::SetScreenSize); }
