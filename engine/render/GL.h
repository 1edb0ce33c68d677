/*
 * Keeps one list of function names and expands it, through a macro passed in as X, into a type and
 * an extern pointer for each name; GL.cpp expands the same list again to define and fill the
 * pointers. The block of defines at the end is spelled out line by line because a macro cannot
 * produce a #define. The order matters: first the prototypes from SDL_opengl.h, then the types
 * taken from them, then the redirection that hides the prototypes' names. Load has to succeed
 * before the first redirected call, since the pointers start out null.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded at run time from the context's driver
// (SDL_GL_GetProcAddress), so the engine links against no GL library and the same code serves
// every platform's loader. Include this header only in the device's sources: it redirects the
// gl* names to the loaded pointers.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

// clang-format off
#define MOSSGROVE_GL_FUNCTIONS(X) \
    X(glActiveTexture) \
    X(glAttachShader) \
    X(glBindBuffer) \
    X(glBindFramebuffer) \
    X(glBindRenderbuffer) \
    X(glBindTexture) \
    X(glBindVertexArray) \
    X(glBlendFunc) \
    X(glBlendFuncSeparate) \
    X(glBufferData) \
    X(glBufferSubData) \
    X(glCheckFramebufferStatus) \
    X(glClear) \
    X(glClearColor) \
    X(glClearDepth) \
    X(glColorMask) \
    X(glCompileShader) \
    X(glCreateProgram) \
    X(glCreateShader) \
    X(glCullFace) \
    X(glDeleteBuffers) \
    X(glDeleteFramebuffers) \
    X(glDeleteProgram) \
    X(glDeleteRenderbuffers) \
    X(glDeleteShader) \
    X(glDeleteTextures) \
    X(glDeleteVertexArrays) \
    X(glDepthFunc) \
    X(glDepthMask) \
    X(glDisable) \
    X(glDisableVertexAttribArray) \
    X(glDrawArrays) \
    X(glDrawElements) \
    X(glEnable) \
    X(glEnableVertexAttribArray) \
    X(glFinish) \
    X(glFramebufferRenderbuffer) \
    X(glFramebufferTexture2D) \
    X(glFrontFace) \
    X(glGenBuffers) \
    X(glGenFramebuffers) \
    X(glGenRenderbuffers) \
    X(glGenTextures) \
    X(glGenVertexArrays) \
    X(glGenerateMipmap) \
    X(glGetError) \
    X(glGetIntegerv) \
    X(glGetProgramInfoLog) \
    X(glGetProgramiv) \
    X(glGetShaderInfoLog) \
    X(glGetShaderiv) \
    X(glGetString) \
    X(glGetUniformLocation) \
    X(glLinkProgram) \
    X(glPixelStorei) \
    X(glReadPixels) \
    X(glRenderbufferStorage) \
    X(glScissor) \
    X(glShaderSource) \
    X(glTexImage2D) \
    X(glTexParameteri) \
    X(glTexSubImage2D) \
    X(glUniform1f) \
    X(glUniform1i) \
    X(glUniform3f) \
    X(glUniform3fv) \
    X(glUniform4f) \
    X(glUniform4fv) \
    X(glUniformMatrix3fv) \
    X(glUniformMatrix4fv) \
    X(glUseProgram) \
    X(glVertexAttrib4f) \
    X(glVertexAttribIPointer) \
    X(glVertexAttribPointer) \
    X(glViewport) \
    X(glBindAttribLocation)
// clang-format on

namespace engine::gl {

// Takes each pointer type from the header's own prototype, so signature and calling convention
// match without being written out again. This has to stand before the redirection below: the
// argument is used plainly in &::name, so a gl* macro already defined would be expanded there and
// break the expression. decltype does not evaluate its operand, so no link-time symbol is needed.
#define MOSSGROVE_GL_TYPE(name) using name##_t = decltype(&::name);
MOSSGROVE_GL_FUNCTIONS(MOSSGROVE_GL_TYPE)
#undef MOSSGROVE_GL_TYPE
#define MOSSGROVE_GL_POINTER(name) extern name##_t p_##name;
MOSSGROVE_GL_FUNCTIONS(MOSSGROVE_GL_POINTER)
#undef MOSSGROVE_GL_POINTER

// Loads every function from getProc; names the first one missing in *missing on failure.
bool Load(void* (*getProc)(const char*), const char** missing);

}  // namespace engine::gl

// From here on the gl* names call the loaded pointers.
#define glActiveTexture ::engine::gl::p_glActiveTexture
// These macros take no parameters, so they replace the bare name wherever it appears, with or
// without a call. The list still yields the plain names in GL.cpp, because the macros there use
// their argument only with # and ##, which keep it from being expanded first.
#define glAttachShader ::engine::gl::p_glAttachShader
// A function added to the list needs a line in this block as well; without it, a call would go to
// the header's prototype and pass the loaded pointer by.
#define glBindBuffer ::engine::gl::p_glBindBuffer
#define glBindFramebuffer ::engine::gl::p_glBindFramebuffer
#define glBindRenderbuffer ::engine::gl::p_glBindRenderbuffer
#define glBindTexture ::engine::gl::p_glBindTexture
#define glBindVertexArray ::engine::gl::p_glBindVertexArray
#define glBlendFunc ::engine::gl::p_glBlendFunc
#define glBlendFuncSeparate ::engine::gl::p_glBlendFuncSeparate
#define glBufferData ::engine::gl::p_glBufferData
#define glBufferSubData ::engine::gl::p_glBufferSubData
#define glCheckFramebufferStatus ::engine::gl::p_glCheckFramebufferStatus
#define glClear ::engine::gl::p_glClear
#define glClearColor ::engine::gl::p_glClearColor
#define glClearDepth ::engine::gl::p_glClearDepth
#define glColorMask ::engine::gl::p_glColorMask
#define glCompileShader ::engine::gl::p_glCompileShader
#define glCreateProgram ::engine::gl::p_glCreateProgram
#define glCreateShader ::engine::gl::p_glCreateShader
#define glCullFace ::engine::gl::p_glCullFace
#define glDeleteBuffers ::engine::gl::p_glDeleteBuffers
#define glDeleteFramebuffers ::engine::gl::p_glDeleteFramebuffers
#define glDeleteProgram ::engine::gl::p_glDeleteProgram
#define glDeleteRenderbuffers ::engine::gl::p_glDeleteRenderbuffers
#define glDeleteShader ::engine::gl::p_glDeleteShader
#define glDeleteTextures ::engine::gl::p_glDeleteTextures
#define glDeleteVertexArrays ::engine::gl::p_glDeleteVertexArrays
#define glDepthFunc ::engine::gl::p_glDepthFunc
#define glDepthMask ::engine::gl::p_glDepthMask
#define glDisable ::engine::gl::p_glDisable
#define glDisableVertexAttribArray ::engine::gl::p_glDisableVertexAttribArray
#define glDrawArrays ::engine::gl::p_glDrawArrays
// With an element buffer bound, the last argument is a byte offset into that buffer, not an
// address. GpuDevice therefore multiplies its first index by four and casts the result to a
// pointer.
#define glDrawElements ::engine::gl::p_glDrawElements
#define glEnable ::engine::gl::p_glEnable
#define glEnableVertexAttribArray ::engine::gl::p_glEnableVertexAttribArray
#define glFinish ::engine::gl::p_glFinish
#define glFramebufferRenderbuffer ::engine::gl::p_glFramebufferRenderbuffer
#define glFramebufferTexture2D ::engine::gl::p_glFramebufferTexture2D
#define glFrontFace ::engine::gl::p_glFrontFace
#define glGenBuffers ::engine::gl::p_glGenBuffers
#define glGenFramebuffers ::engine::gl::p_glGenFramebuffers
#define glGenRenderbuffers ::engine::gl::p_glGenRenderbuffers
#define glGenTextures ::engine::gl::p_glGenTextures
#define glGenVertexArrays ::engine::gl::p_glGenVertexArrays
#define glGenerateMipmap ::engine::gl::p_glGenerateMipmap
#define glGetError ::engine::gl::p_glGetError
#define glGetIntegerv ::engine::gl::p_glGetIntegerv
#define glGetProgramInfoLog ::engine::gl::p_glGetProgramInfoLog
#define glGetProgramiv ::engine::gl::p_glGetProgramiv
#define glGetShaderInfoLog ::engine::gl::p_glGetShaderInfoLog
#define glGetShaderiv ::engine::gl::p_glGetShaderiv
#define glGetString ::engine::gl::p_glGetString
// Gives -1 for a name the linked program does not use, which is why GpuDevice can look up one set
// of names in every program.
#define glGetUniformLocation ::engine::gl::p_glGetUniformLocation
#define glLinkProgram ::engine::gl::p_glLinkProgram
#define glPixelStorei ::engine::gl::p_glPixelStorei
#define glReadPixels ::engine::gl::p_glReadPixels
#define glRenderbufferStorage ::engine::gl::p_glRenderbufferStorage
#define glScissor ::engine::gl::p_glScissor
#define glShaderSource ::engine::gl::p_glShaderSource
#define glTexImage2D ::engine::gl::p_glTexImage2D
#define glTexParameteri ::engine::gl::p_glTexParameteri
#define glTexSubImage2D ::engine::gl::p_glTexSubImage2D
#define glUniform1f ::engine::gl::p_glUniform1f
#define glUniform1i ::engine::gl::p_glUniform1i
#define glUniform3f ::engine::gl::p_glUniform3f
#define glUniform3fv ::engine::gl::p_glUniform3fv
#define glUniform4f ::engine::gl::p_glUniform4f
#define glUniform4fv ::engine::gl::p_glUniform4fv
#define glUniformMatrix3fv ::engine::gl::p_glUniformMatrix3fv
#define glUniformMatrix4fv ::engine::gl::p_glUniformMatrix4fv
#define glUseProgram ::engine::gl::p_glUseProgram
#define glVertexAttrib4f ::engine::gl::p_glVertexAttrib4f
// Hands integers to the shader unconverted, as bone indices need; glVertexAttribPointer would turn
// them into floats.
#define glVertexAttribIPointer ::engine::gl::p_glVertexAttribIPointer
#define glVertexAttribPointer ::engine::gl::p_glVertexAttribPointer
#define glViewport ::engine::gl::p_glViewport
// Stands last in the list too, outside the alphabetical order. A location bound with it takes
// effect at the program's next link.
#define glBindAttribLocation ::engine::gl::p_glBindAttribLocation
