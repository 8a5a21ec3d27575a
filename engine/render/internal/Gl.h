#pragma once
// OpenGL for the drawing code (internal to engine/render and engine/ui).
//
// Core 3.3 entry points come straight from libOpenGL (GLVND), which dispatches
// to whichever context is current, whether SDL made it or raw EGL did.
// GPU objects remember the generation of the context that made them: a
// context that is gone took its objects with it, so a stale name is neither
// used nor deleted (it could name something else in a newer context).

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include <cstdint>

namespace engine::gl {

// The generation of the current context; 0 while there is none.
std::uint64_t Generation();
inline bool Live(std::uint64_t generation) { return generation != 0 && generation == Generation(); }

// Compiles and links a program from two sources; 0 (and a logged error) when
// the driver refuses them.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name);

// Makes a vertex array with its vertex and index buffers, bound, and with the
// attribute layout of MeshVertex (position, normal, colour, uv at 0..3).
void MakeMeshVertexArray(GLuint& vao, GLuint& vbo, GLuint& ebo);

}  // namespace engine::gl
