// The fast-blit presentation path: the back buffer is uploaded into a
// texture and drawn over the window with two small shader programs on the
// application thread's OpenGL context.
#pragma once

#include "ruft_types.h"

class IMAGE;

// Builds the two programs ("vPosition" at attribute 0, the texture
// coordinates at 1, "texUnit0" on texture unit 1), the framebuffer with its
// texture, the second texture (both RGBA, width x height, nearest filtering,
// clamped) and the vertex buffer. Needs a current OpenGL context; false
// (nothing kept) without one or when a program does not link.
bool fast_blit_create_resources(int width, int height);
bool fast_blit_resources_exist();
// The present callback: draws the back buffer through the fast-blit
// programs; false (nothing drawn) without resources or pixels.
bool fast_blit_present(IMAGE* back_buffer, bool full_redraw);
// Deletes textures, programs, buffer and framebuffer and marks them absent.
void fast_blit_release();
// Makes an RGBA texture of the size (nearest filtering, clamp to edge) and
// attaches it to the framebuffer; false when the framebuffer is incomplete.
bool fast_blit_setup_framebuffer(uint32 framebuffer, uint32 texture, int width, int height);
