/*
 * Fills the GlFunctions table from whatever lookup function the caller passes to Load. One macro
 * list pairs each member's name with its type from the GL header and is expanded twice: at compile
 * time to compare the types, and inside Load to fetch the addresses. A new function therefore
 * needs both a member in the struct and an entry in the list. A member left out of the list is
 * neither checked nor loaded and stays null, while an entry without a member doesn't compile.
 */
#include "engine/render/GlFunctions.h"

#include <GL/glcorearb.h>

#include <type_traits>

namespace engine {

// Every entry with its GL declaration: a mistyped entry fails to compile instead of corrupting a call.
#define ENGINE_GL_FUNCTIONS(X)                                  \
  X(AttachShader, PFNGLATTACHSHADERPROC)                        \
  X(BindBuffer, PFNGLBINDBUFFERPROC)                            \
  X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                  \
  X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                \
  X(BindTexture, PFNGLBINDTEXTUREPROC)                          \
  X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                  \
  X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)              \
  X(BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                  \
  X(BufferData, PFNGLBUFFERDATAPROC)                            \
  X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)    \
  X(Clear, PFNGLCLEARPROC)                                      \
  X(ClearColor, PFNGLCLEARCOLORPROC)                            \
  X(ColorMask, PFNGLCOLORMASKPROC)                              \
  X(CompileShader, PFNGLCOMPILESHADERPROC)                      \
  X(CreateProgram, PFNGLCREATEPROGRAMPROC)                      \
  X(CreateShader, PFNGLCREATESHADERPROC)                        \
  X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                      \
  X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)            \
  X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                      \
  X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)          \
  X(DeleteShader, PFNGLDELETESHADERPROC)                        \
  X(DeleteTextures, PFNGLDELETETEXTURESPROC)                    \
  X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)            \
  X(DepthMask, PFNGLDEPTHMASKPROC)                              \
  X(Disable, PFNGLDISABLEPROC)                                  \
  X(DrawArrays, PFNGLDRAWARRAYSPROC)                            \
  X(DrawElements, PFNGLDRAWELEMENTSPROC)                        \
  X(Enable, PFNGLENABLEPROC)                                    \
  X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)  \
  X(Finish, PFNGLFINISHPROC)                                    \
  X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)  \
  X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)        \
  X(FrontFace, PFNGLFRONTFACEPROC)                              \
  X(GenBuffers, PFNGLGENBUFFERSPROC)                            \
  X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                  \
  X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                \
  X(GenTextures, PFNGLGENTEXTURESPROC)                          \
  X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                  \
  X(GetError, PFNGLGETERRORPROC)                                \
  X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)              \
  X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                        \
  X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                \
  X(GetShaderiv, PFNGLGETSHADERIVPROC)                          \
  X(GetString, PFNGLGETSTRINGPROC)                              \
  X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)            \
  X(LinkProgram, PFNGLLINKPROGRAMPROC)                          \
  X(ReadPixels, PFNGLREADPIXELSPROC)                            \
  X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)          \
  X(ShaderSource, PFNGLSHADERSOURCEPROC)                        \
  X(StencilFunc, PFNGLSTENCILFUNCPROC)                          \
  X(StencilOp, PFNGLSTENCILOPPROC)                              \
  X(TexImage2D, PFNGLTEXIMAGE2DPROC)                            \
  X(TexParameteri, PFNGLTEXPARAMETERIPROC)                      \
  X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                      \
  X(Uniform1i, PFNGLUNIFORM1IPROC)                              \
  X(Uniform2f, PFNGLUNIFORM2FPROC)                              \
  X(Uniform3f, PFNGLUNIFORM3FPROC)                              \
  X(Uniform4f, PFNGLUNIFORM4FPROC)                              \
  X(UniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)                \
  X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                \
  X(UseProgram, PFNGLUSEPROGRAMPROC)                            \
  X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)          \
  X(Viewport, PFNGLVIEWPORTPROC)

// is_same_v demands the identical pointer type, so a wrong return type, parameter or const stops
// the build with the member's name in the message. This check is what justifies the
// reinterpret_cast in Load, which would accept any function type without complaint.
#define ENGINE_GL_CHECK(name, type) \
  static_assert(std::is_same_v<decltype(GlFunctions::name), type>, "GlFunctions::" #name " is mistyped");
// Expands to one assertion per entry and costs nothing at run time. The macro carries its own
// semicolon, so none follows here.
ENGINE_GL_FUNCTIONS(ENGINE_GL_CHECK)
#undef ENGINE_GL_CHECK

bool GlFunctions::Load(const std::function<void*(const char* name)>& lookUp, std::string& missing) {
// #name turns the entry into text, so AttachShader is looked up as "glAttachShader" and assigned
// to the member AttachShader. The return inside the macro leaves Load itself, not just the
// expansion.
#define ENGINE_GL_LOAD(name, type)                      \
  name = reinterpret_cast<type>(lookUp("gl" #name));  \
  if (name == nullptr) {                                \
    missing = "gl" #name;                               \
    return false;                                       \
  }
  // Entries load in list order and the first null ends the work. Members before it then already
  // hold addresses, the failing one is null and later ones keep their earlier values, so a table
  // whose Load returned false must not be drawn with. On success missing is left untouched.
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  return true;
}

#undef ENGINE_GL_FUNCTIONS

}  // namespace engine
