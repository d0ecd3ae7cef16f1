#pragma once
// OpenAL's extension names (loopback device, deferred updates, EFX filters). The browser's
// OpenAL has neither the headers nor the extensions: the few names are given here so that the
// code that asks for them at run time builds, and finds them absent.
#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#include <AL/efx.h>
#else
#define ALC_FLOAT_SOFT 0x1406
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define AL_DIRECT_FILTER 0x20005
#define AL_FILTER_LOWPASS 0x0001
#define AL_FILTER_NULL 0x0000
#define AL_FILTER_TYPE 0x8001
#define AL_LOWPASS_GAIN 0x0001
#define AL_LOWPASS_GAINHF 0x0002
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALDEFERUPDATESSOFT)(void);
typedef void (*LPALPROCESSUPDATESSOFT)(void);
typedef void (*LPALGENFILTERS)(ALsizei, ALuint*);
typedef void (*LPALDELETEFILTERS)(ALsizei, const ALuint*);
typedef void (*LPALFILTERI)(ALuint, ALenum, ALint);
typedef void (*LPALFILTERF)(ALuint, ALenum, ALfloat);
#endif
