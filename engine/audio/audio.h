// Audio facade: clips, sources, the listener and the AudioSystem that plays them. Headless worlds
// use the null backend (null/); game code includes only this header and never a sound library's.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_ref.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/clip_library.h"
