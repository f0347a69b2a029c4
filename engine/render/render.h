// Render facade: cameras, mesh renderers with their materials, lights and the RenderSystem that
// hands them to a backend. Headless worlds use the null backend (null/); game code includes only
// this header and never a graphics library's.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
