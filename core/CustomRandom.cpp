/*
 * Shapes draws from the shared engine generator into offsets, ranges, coin flips and signs; every
 * call advances that generator for its other users too.
 */
#include "core/CustomRandom.h"

#include "engine/random/Random.h"

using engine::Random;

float CustomRandom::ZeroCenteredValue() { return Random::Value() - 0.5f; }

float CustomRandom::RandomBetween(float min, float max) { return (max - min) * Random::Value() + min; }

bool CustomRandom::Bool() { return Random::Range(0, 2) == 0; }

float CustomRandom::Sign() { return Random::Range(0, 2) == 0 ? 1.0f : -1.0f; }
