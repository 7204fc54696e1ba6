/*
 * Declares a table of GL function pointers that is filled at run time, so code can call GL through
 * it without linking to the functions by name. The scalar types are declared once in engine::gl
 * and aliased inside the struct, which lets the signatures read like GL's own. Every pointer
 * starts out null, so Load has to succeed before the first call through the table. Addresses are
 * looked up for a context, so that context should be current both when Load runs and when the
 * functions are called.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine::gl {

// GL's scalar types, spelt out so the table needs no GL header; GlFunctions.cpp checks every entry against
// GL's own declaration.
using Enum = unsigned int;
using Bitfield = unsigned int;
using Uint = unsigned int;
using Int = int;
using Sizei = int;
using Float = float;
using Boolean = unsigned char;
using Ubyte = unsigned char;
using Char = char;
using Sizeiptr = std::ptrdiff_t;

}  // namespace engine::gl

namespace engine {

/// The GL 3.3 core functions the renderer calls, looked up in the current context: our own table in place of
/// a loader library. Engine-internal; GL's constants come from its header in the .cpp files that draw.
struct GlFunctions {
  using Enum = gl::Enum;
  using Bitfield = gl::Bitfield;
  using Uint = gl::Uint;
  using Int = gl::Int;
  using Sizei = gl::Sizei;
  using Float = gl::Float;
  using Boolean = gl::Boolean;
  using Ubyte = gl::Ubyte;
  using Char = gl::Char;
  using Sizeiptr = gl::Sizeiptr;


  /// Looks every function up by its GL name; false, naming the first that is missing, when one is absent.
  bool Load(const std::function<void*(const char* name)>& lookUp, std::string& missing);

  // Enum, Bitfield and Uint are all unsigned int, so the compiler won't notice a swapped target
  // and object name in the calls below.
  void (*AttachShader)(Uint program, Uint shader) = nullptr;
  void (*BindBuffer)(Enum target, Uint buffer) = nullptr;
  void (*BindFramebuffer)(Enum target, Uint framebuffer) = nullptr;
  void (*BindRenderbuffer)(Enum target, Uint renderbuffer) = nullptr;
  void (*BindTexture)(Enum target, Uint texture) = nullptr;
  void (*BindVertexArray)(Uint array) = nullptr;
  void (*BlendFuncSeparate)(Enum sourceRgb, Enum destinationRgb, Enum sourceAlpha, Enum destinationAlpha) = nullptr;
  // Both rectangles are given as two corners, not as a corner and a size.
  void (*BlitFramebuffer)(Int sourceX0, Int sourceY0, Int sourceX1, Int sourceY1, Int destinationX0,
                          Int destinationY0, Int destinationX1, Int destinationY1, Bitfield mask,
                          Enum filter) = nullptr;
  // Null data reserves the size without filling it.
  void (*BufferData)(Enum target, Sizeiptr size, const void* data, Enum usage) = nullptr;
  Enum (*CheckFramebufferStatus)(Enum target) = nullptr;
  void (*Clear)(Bitfield mask) = nullptr;
  void (*ClearColor)(Float red, Float green, Float blue, Float alpha) = nullptr;
  // The colour mask also limits Clear, as DepthMask does for depth, so a mask left off makes a
  // later clear skip that channel.
  void (*ColorMask)(Boolean red, Boolean green, Boolean blue, Boolean alpha) = nullptr;
  void (*CompileShader)(Uint shader) = nullptr;
  Uint (*CreateProgram)() = nullptr;
  Uint (*CreateShader)(Enum type) = nullptr;
  void (*DeleteBuffers)(Sizei count, const Uint* buffers) = nullptr;
  void (*DeleteFramebuffers)(Sizei count, const Uint* framebuffers) = nullptr;
  void (*DeleteProgram)(Uint program) = nullptr;
  void (*DeleteRenderbuffers)(Sizei count, const Uint* renderbuffers) = nullptr;
  void (*DeleteShader)(Uint shader) = nullptr;
  void (*DeleteTextures)(Sizei count, const Uint* textures) = nullptr;
  void (*DeleteVertexArrays)(Sizei count, const Uint* arrays) = nullptr;
  void (*DepthMask)(Boolean flag) = nullptr;
  void (*Disable)(Enum capability) = nullptr;
  void (*DrawArrays)(Enum mode, Int first, Sizei count) = nullptr;
  // With an element buffer bound, indices is a byte offset into it, dressed up as a pointer.
  void (*DrawElements)(Enum mode, Sizei count, Enum type, const void* indices) = nullptr;
  void (*Enable)(Enum capability) = nullptr;
  void (*EnableVertexAttribArray)(Uint index) = nullptr;
  void (*Finish)() = nullptr;
  void (*FramebufferRenderbuffer)(Enum target, Enum attachment, Enum renderbufferTarget, Uint renderbuffer) = nullptr;
  void (*FramebufferTexture2D)(Enum target, Enum attachment, Enum textureTarget, Uint texture, Int level) = nullptr;
  void (*FrontFace)(Enum mode) = nullptr;
  void (*GenBuffers)(Sizei count, Uint* buffers) = nullptr;
  void (*GenFramebuffers)(Sizei count, Uint* framebuffers) = nullptr;
  void (*GenRenderbuffers)(Sizei count, Uint* renderbuffers) = nullptr;
  void (*GenTextures)(Sizei count, Uint* textures) = nullptr;
  void (*GenVertexArrays)(Sizei count, Uint* arrays) = nullptr;
  // Returns one recorded error and resets it, so several may have to be read before it reports
  // none.
  Enum (*GetError)() = nullptr;
  void (*GetProgramInfoLog)(Uint program, Sizei bufferSize, Sizei* length, Char* log) = nullptr;
  void (*GetProgramiv)(Uint program, Enum name, Int* value) = nullptr;
  void (*GetShaderInfoLog)(Uint shader, Sizei bufferSize, Sizei* length, Char* log) = nullptr;
  void (*GetShaderiv)(Uint shader, Enum name, Int* value) = nullptr;
  const Ubyte* (*GetString)(Enum name) = nullptr;
  // Gives -1 for a name the linked program doesn't use, and the Uniform calls silently ignore that
  // location.
  Int (*GetUniformLocation)(Uint program, const Char* name) = nullptr;
  void (*LinkProgram)(Uint program) = nullptr;
  // Rows arrive bottom first. The table has no PixelStorei, so GL's default of rows aligned to 4
  // bytes holds unless it is changed elsewhere; four-byte pixels always satisfy it.
  void (*ReadPixels)(Int x, Int y, Sizei width, Sizei height, Enum format, Enum type, void* pixels) = nullptr;
  void (*RenderbufferStorage)(Enum target, Enum internalFormat, Sizei width, Sizei height) = nullptr;
  // Null lengths means that every source string ends in a zero.
  void (*ShaderSource)(Uint shader, Sizei count, const Char* const* sources, const Int* lengths) = nullptr;
  void (*StencilFunc)(Enum function, Int reference, Uint mask) = nullptr;
  void (*StencilOp)(Enum stencilFail, Enum depthFail, Enum pass) = nullptr;
  // internalFormat is an Int although it takes enum values, because GL declares it so and the type
  // check insists on a match.
  void (*TexImage2D)(Enum target, Int level, Int internalFormat, Sizei width, Sizei height, Int border, Enum format,
                     Enum type, const void* pixels) = nullptr;
  void (*TexParameteri)(Enum target, Enum name, Int value) = nullptr;
  void (*TexSubImage2D)(Enum target, Int level, Int x, Int y, Sizei width, Sizei height, Enum format, Enum type,
                        const void* pixels) = nullptr;
  // The Uniform functions write to the program currently in use, so UseProgram has to come first.
  void (*Uniform1i)(Int location, Int value) = nullptr;
  void (*Uniform2f)(Int location, Float x, Float y) = nullptr;
  void (*Uniform3f)(Int location, Float x, Float y, Float z) = nullptr;
  void (*Uniform4f)(Int location, Float x, Float y, Float z, Float w) = nullptr;
  // With transpose false the values are read column by column, which is how glm stores its
  // matrices by default.
  void (*UniformMatrix3fv)(Int location, Sizei count, Boolean transpose, const Float* values) = nullptr;
  void (*UniformMatrix4fv)(Int location, Sizei count, Boolean transpose, const Float* values) = nullptr;
  void (*UseProgram)(Uint program) = nullptr;
  // Records the buffer bound to the array target at the time of the call, so that buffer must be
  // bound beforehand; offset is then a byte position inside it.
  void (*VertexAttribPointer)(Uint index, Int size, Enum type, Boolean normalized, Sizei stride,
                              const void* offset) = nullptr;
  void (*Viewport)(Int x, Int y, Sizei width, Sizei height) = nullptr;
};

}  // namespace engine
