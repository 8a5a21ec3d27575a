/*
 * Draws one frame: clears the window to the sky colour, draws the world from the camera added
 * last, runs the overlays on top and presents. The things to draw sit in lists of bare pointers
 * kept by Add and Remove; DrawWorld turns the mesh renderers into sorted Items each frame, each
 * with a mask of the lights that reach it. Gpu caches a shader per combination of features, and
 * Use readies one for a draw. Order matters: Ensure precedes other Gpu work, the shared values are
 * filled before the first Use, and particles rely on the blending state DrawWorld has set.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Bounds the light arrays, the shader variants and the light masks, which use one bit of a 32-bit
// word per light.
constexpr int kMaxLights = 8;

// The software rasteriser does all vertex work and binning on one thread and
// starts its shading threads only when the commands are flushed. Flushing
// the solid pass every so many draws lets the threads shade the first
// batches while the next ones are still being transformed: measured best
// between 60 and 70 draws (fewer: each flush costs more than it overlaps;
// more: the threads wait longer). Harmless on a real GPU.
constexpr int kDrawsPerFlush = 64;

// One shader, specialised by defines: llvmpipe runs a shader without the
// parts a surface does not use (texture, lighting, fog) and with its light
// loop unrolled far faster than one that branches on uniforms.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
// The material's colour and glow pass to the fragments unchanged (flat)
// rather than as fragment uniforms: the software renderer copies the
// fragment stage's uniforms into its record of the frame at every change,
// and they change with nearly every draw, while a change in the vertex
// stage costs little (a thousand small draws in eight colours took 10.5 ms
// of the main thread a frame that way, 5.8 ms this way).
uniform vec4 uColor;
uniform vec3 uEmission;
flat out vec4 vMaterial;
flat out vec3 vEmission;
#if VERTEX_COLOR
out vec4 vColor;
#endif
#if FOG
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out float vFog;  // how much of the surface shows through the fog
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if LIT
out vec3 vNormal;
#endif
#if NEEDS_WORLD
out vec3 vWorld;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vMaterial = uColor;
  vEmission = uEmission;
#if VERTEX_COLOR
  vColor = aColor;
#endif
#if FOG
  // Per vertex: fog changes slowly across a surface, and every value
  // passed on to the fragments costs time on a software renderer.
  float f = uFogDensity * length(world.xyz - uCameraPosition);
  vFog = clamp(exp(-f * f), 0.0, 1.0);
#endif
#if TEXTURED
  vUv = aUv;
#endif
#if LIT
  vNormal = uNormalMatrix * aNormal;
#endif
#if NEEDS_WORLD
  vWorld = world.xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

// One light formula serves all kinds. With w 0 the fragment's position drops out and d is the
// constant direction towards the light. The fall-off is (1 - d2 / range^2) squared: at half the
// range that is 0.75 * 0.75, about 0.56, and it is 0 from the range on. A cone value of -2 makes
// smoothstep run from -2 to -1.4, below any cosine, so the factor is 1. Normals are flipped on
// back faces so that double-sided surfaces are lit from the side seen.
const char* kFragmentShader = R"(
#if VERTEX_COLOR
in vec4 vColor;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if LIT
in vec3 vNormal;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#endif
#if NEEDS_WORLD
in vec3 vWorld;
#endif
#if LIT && LIGHTS > 0
// Directional lights: position -direction with w 0, and no range.
uniform vec4 uLightPosition[LIGHTS];   // xyz; w: 1 for point and spot lights, 0 for directional
uniform vec4 uLightColor[LIGHTS];      // rgb times intensity; w: 1 / range^2 (0: no fall-off)
uniform vec4 uLightDirection[LIGHTS];  // the way a spot shines; w: cosine of its half angle (-2: no cone)
#endif
#if FOG
in float vFog;
uniform vec3 uFogColor;
#endif
flat in vec4 vMaterial;
flat in vec3 vEmission;
out vec4 oColor;
void main() {
  vec4 base = vMaterial;
#if VERTEX_COLOR
  base *= vColor;
#endif
#if TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 c = base.rgb;
#if LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
#if LIGHTS > 0
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 d = uLightPosition[i].xyz - vWorld * uLightPosition[i].w;
    float d2 = dot(d, d);
    vec3 l = d * inversesqrt(max(d2, 1e-8));
    float x = clamp(1.0 - d2 * uLightColor[i].w, 0.0, 1.0);
    float outer = uLightDirection[i].w;
    float cone = smoothstep(outer, mix(outer, 1.0, 0.2), dot(-l, uLightDirection[i].xyz));
    light += uLightColor[i].rgb * (x * x * cone * max(dot(n, l), 0.0));
  }
#endif
  c *= light;
#endif
  c += vEmission;
#if FOG
  c = mix(uFogColor, c, vFog);
#endif
  oColor = vec4(c, base.a);
}
)";

// Each surface loops only over the lights whose reach touches it: a
// fragment out of a light's range gets exactly nothing from it, and on a
// software renderer every turn of the loop costs time on every pixel.
constexpr int kLightVariants = kMaxLights + 1;

std::shared_ptr<Texture> MakePuff() {
  // A soft round spot: alpha falls smoothly from the centre to the edge.
  constexpr int n = 64;
  auto t = std::make_shared<Texture>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
      // The clamp keeps the corners clear: there the squared radius nears 2, and (1 - r2) squared
      // would climb back towards 1. White pixels leave the colour to the vertices.
      const float r2 = std::min(dx * dx + dy * dy, 1.0f);
      const float a = (1.0f - r2) * (1.0f - r2);
      t->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f)});
    }
  t->SetWrap(TextureWrap::Clamp);
  return t;
}

// Planes of the view volume, pointing inwards, from a GL view-projection matrix.
struct Frustum {
  // A point is inside when -w <= x <= w, and likewise for y and z, in clip space. Each inequality
  // is one plane: r3 + r0 is w + x >= 0. glm stores columns, hence m[column][row] to gather a row.
  // The planes are not normalised, which is fine while only the sign of a distance is used.
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  // The last term is how far the box extends along the plane's normal. With normal (1, 0, 0),
  // offset 0, centre x -3 and half width 2 the sum is -1, wholly outside; half width 4 gives 1, so
  // it touches. A box near a corner of the volume may pass though it is out of view, which costs a
  // draw but loses nothing visible.
  bool Touches(const Bounds& b) const {
    const glm::vec3 e = b.size * 0.5f;
    for (const glm::vec4& p : planes) {
      const glm::vec3 n(p);
      if (glm::dot(n, b.center) + p.w + glm::dot(e, glm::abs(n)) < 0) return false;
    }
    return true;
  }
};

// Keeps the order of the rest, which camera() and the overlays depend on. A pointer that is not in
// the list is ignored.
template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
  auto it = std::find(v.begin(), v.end(), p);
  if (it != v.end()) v.erase(it);
}

}  // namespace

// Borrows its pointers, the model matrix included, so an Item is good only within the DrawWorld
// that made it. first and count are in indices, not triangles.
struct Renderer::Item {
  const Mesh* mesh;
  const Material* material;
  const glm::mat4* model;
  std::uint32_t first;
  std::uint32_t count;
  float depth;
  std::uint32_t lights;  // bit i: this frame's light i reaches the surface
};

// What lives on the GL side, tied to one generation of the context: when that generation is gone
// the names in here mean nothing and Ensure starts over.
struct Renderer::Gpu {
  struct Program {
    GLuint id = 0;
    // Remembers a failed build, so that it is not tried again at every draw; Release clears it.
    bool failed = false;
    // 0 matches no frame, because DrawWorld counts up before its first Use.
    std::uint64_t frame = 0;  // the frame whose shared uniforms it holds
    std::uint32_t lights = 0;  // which of that frame's lights its arrays hold
    GLint uModel = -1, uViewProj = -1, uNormalMatrix = -1, uColor = -1, uTexture = -1, uEmission = -1;
    GLint uSunDirection = -1, uSunColor = -1, uAmbient = -1, uLightPosition = -1, uLightColor = -1;
    GLint uLightDirection = -1, uCameraPosition = -1, uFogColor = -1, uFogDensity = -1;
  };
  // Indexed by textured, lit, number of lights, fog, vertex colours.
  Program programs[2][2][kLightVariants][2][2];
  std::uint64_t generation = 0;
  std::uint64_t frame = 0;

  // What every program needs this frame.
  struct Shared {
    glm::mat4 viewProj{1.0f};
    glm::vec3 sunDirection{0.0f}, sunColor{0.0f}, ambient{0.0f}, camera{0.0f}, fogColor{0.0f};
    float fogDensity = 0;
    bool fog = false;
    glm::vec4 lightPosition[kMaxLights], lightColor[kMaxLights], lightDirection[kMaxLights];
  } shared;
  // Saves needless glUseProgram calls. It must be set to null wherever other code may have changed
  // the program, as DrawWorld does at both ends.
  Program* current = nullptr;

  GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
  std::size_t particleCapacity = 0;  // quads
  std::vector<MeshVertex> particleVertices;
  struct Range {
    const ParticleEmitter* emitter;
    std::size_t first, count;  // quads
  };
  std::vector<Range> particleRanges;
  std::shared_ptr<Texture> puff = MakePuff();
  // Stands in for a part whose material is null.
  Material defaultMaterial;

  ~Gpu() { Release(); }

  void Release() {
    // Names are deleted only while the context that made them is live; in another context the same
    // numbers could belong to something else. The records below are wiped in either case.
    if (gl::Live(generation)) {
      for (auto& a : programs)
        for (auto& b : a)
          for (auto& c : b)
            for (auto& d : c)
              for (Program& p : d)
                if (p.id) glDeleteProgram(p.id);
      if (particleVao) glDeleteVertexArrays(1, &particleVao);
      if (particleVbo) glDeleteBuffers(1, &particleVbo);
      if (particleEbo) glDeleteBuffers(1, &particleEbo);
    }
    for (auto& a : programs)
      for (auto& b : a)
        for (auto& c : b)
          for (auto& d : c)
            for (Program& p : d) p = Program{};
    particleVao = particleVbo = particleEbo = 0;
    particleCapacity = 0;
    generation = 0;
    current = nullptr;
  }

  bool Ensure() {
    if (gl::Live(generation)) return true;
    Release();
    generation = gl::Generation();
    gl::MakeMeshVertexArray(particleVao, particleVbo, particleEbo);
    // Unbound so that a later index buffer binding does not land in this vertex array, which keeps
    // that binding as part of its state.
    glBindVertexArray(0);
    return true;
  }

  Program* Build(bool textured, bool lit, int lights, bool fog, bool colored) {
    // Variants are compiled when first needed and then kept. The bools serve as indices 0 and 1.
    Program& p = programs[textured][lit][lights][fog][colored];
    if (p.id || p.failed) return p.id ? &p : nullptr;
    // The text takes about 150 characters, since each value is a single digit. It has to come
    // first in the source because GLSL wants #version before anything else.
    char defines[256];
    std::snprintf(defines, sizeof defines,
                  "#version 330 core\n#define TEXTURED %d\n#define LIT %d\n#define LIGHTS %d\n#define FOG %d\n"
                  "#define NEEDS_WORLD (LIT && LIGHTS > 0)\n#define VERTEX_COLOR %d\n",
                  textured ? 1 : 0, lit ? 1 : 0, lit ? lights : 0, fog ? 1 : 0, colored ? 1 : 0);
    const std::string vs = std::string(defines) + kVertexShader;
    const std::string fs = std::string(defines) + kFragmentShader;
    p.id = gl::BuildProgram(vs.c_str(), fs.c_str(), "world");
    if (!p.id) {
      p.failed = true;
      return nullptr;
    }
    // A uniform that a variant leaves out gets location -1, and GL ignores uploads to -1. That is
    // why the code that sets uniforms never asks which variant it has.
    auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.uModel = at("uModel");
    p.uViewProj = at("uViewProj");
    p.uNormalMatrix = at("uNormalMatrix");
    p.uColor = at("uColor");
    p.uTexture = at("uTexture");
    p.uEmission = at("uEmission");
    p.uSunDirection = at("uSunDirection");
    p.uSunColor = at("uSunColor");
    p.uAmbient = at("uAmbient");
    p.uLightPosition = at("uLightPosition");
    p.uLightColor = at("uLightColor");
    p.uLightDirection = at("uLightDirection");
    p.uCameraPosition = at("uCameraPosition");
    p.uFogColor = at("uFogColor");
    p.uFogDensity = at("uFogDensity");
    return &p;
  }

  // Makes the variant for a surface current, with this frame's shared values
  // and the lights (bits of this frame's list) that reach it.
  Program* Use(bool textured, bool lit, bool colored, std::uint32_t lights) {
    // Unlit surfaces ignore lights, so clearing the mask gives them one shared variant instead of
    // one per light count.
    if (!lit) lights = 0;
    // Only the number of lights picks the variant: masks 0b011 and 0b101 both use the one for two
    // lights.
    const int n = std::popcount(lights);
    Program* p = Build(textured, lit, n, shared.fog, colored);
    if (!p) return nullptr;
    // The program must be current before the uniforms below are set, as glUniform calls act on the
    // current program.
    if (p != current) {
      glUseProgram(p->id);
      current = p;
    }
    // Uniform values stay with their program, so the frame's shared ones are uploaded once per
    // program, at its first use in the frame.
    if (p->frame != frame) {
      p->frame = frame;
      glUniformMatrix4fv(p->uViewProj, 1, GL_FALSE, glm::value_ptr(shared.viewProj));
      glUniform1i(p->uTexture, 0);
      glUniform3fv(p->uSunDirection, 1, glm::value_ptr(shared.sunDirection));
      glUniform3fv(p->uSunColor, 1, glm::value_ptr(shared.sunColor));
      glUniform3fv(p->uAmbient, 1, glm::value_ptr(shared.ambient));
      glUniform3fv(p->uCameraPosition, 1, glm::value_ptr(shared.camera));
      glUniform3fv(p->uFogColor, 1, glm::value_ptr(shared.fogColor));
      glUniform1f(p->uFogDensity, shared.fogDensity);
      // The complement differs from lights in every bit, so the test below is sure to upload the
      // arrays.
      p->lights = ~lights;  // none uploaded yet this frame
    }
    // Compares masks, not counts, because two surfaces can share a program and still have
    // different lights.
    if (n > 0 && p->lights != lights) {
      // The reaching lights packed in their order in this frame's list, so
      // that they add up in the same order whichever others are left out.
      p->lights = lights;
      // For mask 0b101, light 0 goes to slot 0 and light 2 to slot 1, and the shader loops over
      // two.
      glm::vec4 position[kMaxLights], color[kMaxLights], direction[kMaxLights];
      int k = 0;
      for (int i = 0; i < kMaxLights; ++i)
        if (lights & (1u << i)) {
          position[k] = shared.lightPosition[i];
          color[k] = shared.lightColor[i];
          direction[k] = shared.lightDirection[i];
          ++k;
        }
      glUniform4fv(p->uLightPosition, n, glm::value_ptr(position[0]));
      glUniform4fv(p->uLightColor, n, glm::value_ptr(color[0]));
      glUniform4fv(p->uLightDirection, n, glm::value_ptr(direction[0]));
    }
    return p;
  }

  // Room for `quads` particles in the vertex and index buffers. Grows only
  // when a frame has more particles than any before it.
  void ReserveParticles(std::size_t quads) {
    if (quads <= particleCapacity) return;
    // At least doubles, so that a slowly growing effect does not reallocate every frame: 300 quads
    // wanted at capacity 256 gives 512.
    particleCapacity = std::max<std::size_t>({quads, particleCapacity * 2, 256});
    particleVertices.resize(particleCapacity * 4);
    std::vector<std::uint32_t> idx(particleCapacity * 6);
    for (std::size_t q = 0; q < particleCapacity; ++q) {
      const auto b = static_cast<std::uint32_t>(q * 4);
      // Two triangles sharing the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4,
      // 6, 7. The pattern never changes, so the indices are uploaded only on growth, while the
      // vertices are sent every frame.
      const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The vertex array comes first because the index buffer binding belongs to it: the second
    // glBufferData below fills whatever index buffer it holds.
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(MeshVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
};

Renderer& Renderer::Get() {
  Runtime& rt = CurrentRuntime();
  if (auto* r = rt.service<Renderer>()) return *r;
  return rt.AddService<Renderer>();
}

Renderer::Renderer() : gpu_(std::make_unique<Gpu>()) {
  // Found now, so that drawing never adds a service while the runtime walks them.
  settings_ = &RenderSettings::Get();
  // Room for ordinary scenes up front, so that the lists rarely grow during play; larger counts
  // still work.
  renderers_.reserve(1024);
  lights_.reserve(64);
  cameras_.reserve(16);
  emitters_.reserve(256);
  overlays_.reserve(8);
  opaque_.reserve(2048);
  transparent_.reserve(512);
  gpu_->particleRanges.reserve(256);
}

Renderer::~Renderer() = default;

glm::ivec2 Renderer::screenSize() const {
  if (const Window* w = Window::Current()) return w->size();
  return virtualSize_;
}

// Unlike Get, this makes neither a runtime nor a renderer, so it can be asked at any time. The
// fixed size at the end answers when there is no window and no renderer.
glm::ivec2 Renderer::CurrentScreenSize() {
  if (const Window* w = Window::Current()) return w->size();
  const Runtime* rt = Runtime::Current();
  if (const Renderer* r = rt ? rt->service<Renderer>() : nullptr) return r->virtualSize_;
  return {1280, 720};
}

// Takes effect only while there is no window. Each side is held to at least 1: (0, 600) becomes
// (1, 600).
void Renderer::SetScreenSize(glm::ivec2 size) { virtualSize_ = glm::max(size, glm::ivec2(1)); }

Camera* Renderer::camera() const { return cameras_.empty() ? nullptr : cameras_.back(); }

// Overlays are drawn in the order they were added, so later ones cover earlier ones. Adding one
// twice changes nothing.
void Renderer::AddOverlay(RenderOverlay& o) {
  if (std::find(overlays_.begin(), overlays_.end(), &o) == overlays_.end()) overlays_.push_back(&o);
}
void Renderer::RemoveOverlay(RenderOverlay& o) { EraseOne(overlays_, &o); }

// The list does not own the renderer, so it must be removed before it is destroyed. The check for
// duplicates keeps it from being drawn twice.
void Renderer::Add(MeshRenderer& r) {
  if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end()) renderers_.push_back(&r);
}
void Renderer::Remove(MeshRenderer& r) { EraseOne(renderers_, &r); }
void Renderer::Add(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void Renderer::Remove(Light& l) { EraseOne(lights_, &l); }
void Renderer::Add(Camera& c) {
  // Taken out first, so that adding a camera again moves it to the end and makes it the one
  // camera() returns.
  EraseOne(cameras_, &c);
  cameras_.push_back(&c);
}
void Renderer::Remove(Camera& c) { EraseOne(cameras_, &c); }
void Renderer::Add(ParticleEmitter& e) {
  if (std::find(emitters_.begin(), emitters_.end(), &e) == emitters_.end()) emitters_.push_back(&e);
}
void Renderer::Remove(ParticleEmitter& e) { EraseOne(emitters_, &e); }

void Renderer::Draw() {
  stats_ = {};
  Window* window = Window::Current();
  // Without a window nothing is drawn and the statistics stay at zero.
  if (!window || !gpu_->Ensure()) return;
  window->BeginFrame();
  const glm::ivec2 size = window->size();
  const RenderSettings& rs = *settings_;
  glClearColor(rs.skyColor.r, rs.skyColor.g, rs.skyColor.b, 1.0f);
  glClearDepth(1.0);
  // glClear respects the depth mask: with writes off, the old depths would survive the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // With no camera the frame is still the plain sky with the overlays on it.
  if (const Camera* cam = camera()) DrawWorld(*cam, size);
  // Overlays start from a known state: no depth test, culling or blending, whatever the world pass
  // left behind.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (RenderOverlay* o : overlays_) o->DrawOverlay(size);
  window->Present();
}

void Renderer::DrawWorld(const Camera& cam, glm::ivec2 size) {
  Gpu& g = *gpu_;
  const RenderSettings& rs = *settings_;
  glViewport(0, 0, size.x, size.y);
  const glm::mat4 viewProj = cam.viewProjectionMatrix();
  const Frustum frustum(viewProj);
  const glm::vec3 camPos = cam.transform().position();
  const glm::vec3 camForward = cam.transform().forward();
  Gpu::Shared& sh = g.shared;

  // The eight lights that matter most: directional ones, then by how near
  // the camera their reach comes.
  const Light* chosen[kMaxLights] = {};
  float score[kMaxLights] = {};
  int n = 0;
  for (const Light* l : lights_) {
    if (l->intensity() <= 0) continue;
    // The distance from the camera to the edge of the light's range, negative inside it. A light
    // 30 m off with range 25 scores 5 and comes before one 12 m off with range 2, which scores 10.
    const float s =
        l->type() == LightType::Directional ? -1e30f : glm::length(l->transform().position() - camPos) - l->range();
    // Insertion into a short sorted list; equal scores keep the order of lights_.
    int at = n;
    while (at > 0 && score[at - 1] > s) --at;
    // The list is full and all its lights score no worse than this one.
    if (at >= kMaxLights) continue;
    // Moves the worse ones down a place. When the list is full it starts at the last slot, whose
    // light drops out.
    for (int k = std::min(n, kMaxLights - 1); k > at; --k) {
      chosen[k] = chosen[k - 1];
      score[k] = score[k - 1];
    }
    chosen[at] = l;
    score[at] = s;
    n = std::min(n + 1, kMaxLights);
  }
  for (int i = 0; i < kMaxLights; ++i) {
    if (i >= n) {
      sh.lightPosition[i] = sh.lightColor[i] = glm::vec4(0.0f);
      sh.lightDirection[i] = glm::vec4(0.0f, 0.0f, 1.0f, -2.0f);
      continue;
    }
    const Light& l = *chosen[i];
    const glm::vec3 forward = l.transform().forward();
    const glm::vec3 color = l.color() * l.intensity();
    if (l.type() == LightType::Directional) {
      sh.lightPosition[i] = glm::vec4(-forward, 0.0f);
      sh.lightColor[i] = glm::vec4(color, 0.0f);
    } else {
      sh.lightPosition[i] = glm::vec4(l.transform().position(), 1.0f);
      // The inverse square is worked out once here, so the shader multiplies instead of dividing:
      // range 10 gives 0.01.
      sh.lightColor[i] = glm::vec4(color, 1.0f / (l.range() * l.range()));
    }
    // spotAngle is the full opening, so half of it is measured from the axis: 60 degrees gives cos
    // 30, about 0.87.
    const float cone = l.type() == LightType::Spot ? std::cos(glm::radians(l.spotAngle() * 0.5f)) : -2.0f;
    sh.lightDirection[i] = glm::vec4(forward, cone);
  }

  // Where each light's reach ends: a surface wholly beyond it is drawn
  // without that light. Its fall-off reaches zero smoothly at the range, so
  // the small allowance for rounding is all the slack needed. Directional
  // lights, and lights without a proper range, reach everything.
  const std::uint32_t allLights = (1u << n) - 1u;
  glm::vec4 reach[kMaxLights];
  for (int i = 0; i < n; ++i) {
    const Light& l = *chosen[i];
    const float r = l.range() * 1.0005f;
    // w holds the squared reach, or -1 for a light that reaches everything.
    reach[i] = l.type() != LightType::Directional && r > 0 && std::isfinite(r)
                   ? glm::vec4(l.transform().position(), r * r)
                   : glm::vec4(0.0f, 0.0f, 0.0f, -1.0f);
  }
  auto lightsReaching = [&](const Bounds& b) {
    std::uint32_t mask = 0;
    const glm::vec3 lo = b.min(), hi = b.max();
    for (int i = 0; i < n; ++i) {
      const glm::vec3 c(reach[i]);
      // The gap between the light and the box on each axis, 0 where the light lies within the
      // box's span. A box from x 2 to 4 and a light at x 0 give 2, so a range of 3 reaches it if
      // the other axes are level.
      const glm::vec3 d = glm::max(glm::max(lo - c, c - hi), glm::vec3(0.0f));
      if (reach[i].w < 0 || glm::dot(d, d) <= reach[i].w) mask |= 1u << i;
    }
    return mask;
  };

  // clear keeps the capacity, so a steady scene allocates nothing here.
  opaque_.clear();
  transparent_.clear();
  for (const MeshRenderer* r : renderers_) {
    const Mesh* mesh = r->mesh().get();
    if (!r->visible() || !mesh || mesh->indices.empty()) continue;
    const glm::mat4& model = r->transform().localToWorld();
    // Without bounds the object's position stands for its centre, and the mesh is drawn in full
    // every time: never culled, never swapped for a far one, and lit by all the chosen lights.
    glm::vec3 centre(model[3]);
    std::uint32_t lights = allLights;
    bool far = false;
    if (mesh->hasBounds()) {
      Bounds wb = mesh->bounds().Transformed(model);
      // The coarse stand-in once all of the mesh is far enough away, culled
      // and lit by its own box when it has one.
      const Mesh* drawn = r->MeshAt(wb.DistanceTo(camPos));
      far = drawn != mesh;
      if (far && drawn->hasBounds()) wb = drawn->bounds().Transformed(model);
      if (!frustum.Touches(wb)) {
        ++stats_.culled;
        continue;
      }
      centre = wb.center;
      lights = lightsReaching(wb);
      if (far) {
        mesh = drawn;
        ++stats_.farMeshes;
        // An empty far mesh means nothing is drawn from this distance on; it still counts as a far
        // mesh in the statistics.
        if (mesh->indices.empty()) continue;
      }
    }
    // Depth along the view direction rather than straight distance, used only for sorting.
    const float depth = glm::dot(centre - camPos, camForward);
    // A mesh without submeshes is drawn as one part covering all its indices.
    const int parts = mesh->submeshes.empty() ? 1 : static_cast<int>(mesh->submeshes.size());
    for (int s = 0; s < parts; ++s) {
      const Material* mat = far ? r->FarMaterialForPart(s) : r->MaterialForPart(s);
      if (!mat) mat = &g.defaultMaterial;
      std::uint32_t first = 0, count = static_cast<std::uint32_t>(mesh->indices.size());
      if (!mesh->submeshes.empty()) {
        const SubMesh& sm = mesh->submeshes[static_cast<std::size_t>(s)];
        // Both values are held inside the index buffer: with 300 indices, a part starting at 240
        // with 90 is cut to 60, and one starting past the end gets 0 and is skipped.
        first = std::min<std::uint32_t>(sm.firstIndex, count);
        count = std::min<std::uint32_t>(sm.indexCount, count - first);
      }
      if (count == 0) continue;
      (mat->transparent() ? transparent_ : opaque_).push_back({mesh, mat, &model, first, count, depth, lights});
    }
  }
  // Solid things near to far, so that hidden fragments fail the depth test
  // before they are shaded; see-through things far to near, to blend right.
  // Solid meshes coloured per vertex (merged stand-ins, all far away) come
  // after the rest: interleaved with them by depth they switch the shader at
  // nearly every draw, which cost the software renderer more than the draws
  // that merging saved (0.8 ms of its main thread a frame in the chase view).
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    const bool ca = a.mesh->hasVertexColors(), cb = b.mesh->hasVertexColors();
    // True when only b has vertex colours, which puts the plain mesh first.
    if (ca != cb) return cb;
    return a.depth < b.depth;
  });
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  // What every shader variant shares this frame.
  ++g.frame;
  // These must be complete before the first draw, since each program copies them once a frame and
  // would miss a later change.
  sh.viewProj = viewProj;
  const float sunLen = glm::length(rs.sunDirection);
  // A direction of zero length stays zero, which gives no sunlight; dividing by it would put NaN
  // into every lit surface.
  sh.sunDirection = sunLen > 1e-6f ? rs.sunDirection / sunLen : glm::vec3(0.0f);
  sh.sunColor = rs.sunColor * rs.sunIntensity;
  sh.ambient = rs.ambientColor;
  sh.camera = camPos;
  sh.fog = rs.fogEnabled && rs.fogDensity > 0;
  sh.fogColor = rs.fogColor;
  sh.fogDensity = rs.fogEnabled ? std::max(rs.fogDensity, 0.0f) : 0.0f;

  // Everything the world pass depends on is set anew, because the overlays of the frame before may
  // have changed it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);  // clockwise from the front, left-handed
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  g.current = nullptr;
  // Mirrors the GL culling switch, so that it is touched only when the next material needs the
  // other setting.
  bool culling = true;

  auto draw = [&](const Item& it) {
    const Material& m = *it.material;
    const Texture* tex = m.texture().get();
    // Uploading first tells whether the mesh has vertex colours.
    if (!it.mesh->Bind()) return;
    Gpu::Program* p = g.Use(tex != nullptr, !m.unlit(), it.mesh->hasVertexColors(), it.lights);
    if (!p) return;
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly: at scale
    // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0). The shader brings the length back to 1.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(*it.model)));
    glUniformMatrix4fv(p->uModel, 1, GL_FALSE, glm::value_ptr(*it.model));
    glUniformMatrix3fv(p->uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(p->uColor, 1, glm::value_ptr(m.color()));
    const glm::vec3 emission = m.emission() ? glm::vec3(m.emissionColor()) : glm::vec3(0.0f);
    glUniform3fv(p->uEmission, 1, glm::value_ptr(emission));
    if (tex) glBindTexture(GL_TEXTURE_2D, tex->GpuHandle());
    // Equal means wrong here: a double-sided material while culling is on, or a one-sided one
    // while it is off.
    if (m.doubleSided() == culling) {
      culling = !m.doubleSided();
      if (culling)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
    }
    // With an index buffer bound, the last argument is a byte offset: first 240 means byte 960.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(it.first) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(it.count / 3);
  };
  int sinceFlush = 0;
  for (const Item& it : opaque_) {
    draw(it);
    if (++sinceFlush == kDrawsPerFlush) {
      glFlush();
      sinceFlush = 0;
    }
  }
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that the frame stays opaque: 0.4 over 1 gives 0.4 + 0.6 = 1,
  // where the colour factors would give 0.16 + 0.6 = 0.76.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still hidden by solid ones but write no depth, so they do not cut out
  // what is drawn after them.
  glDepthMask(GL_FALSE);
  for (const Item& it : transparent_) draw(it);
  DrawParticles(cam);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Unbound so that buffer bindings made elsewhere cannot alter the last vertex array used.
  glBindVertexArray(0);
  glUseProgram(0);
  g.current = nullptr;
}

void Renderer::DrawParticles(const Camera& cam) {
  Gpu& g = *gpu_;
  std::size_t total = 0;
  for (const ParticleEmitter* e : emitters_) total += static_cast<std::size_t>(e->particleCount());
  if (total == 0) return;
  // The textured, unlit variant with vertex colours, which carry each particle's colour and fade.
  // Fog follows the frame's setting.
  Gpu::Program* p = g.Use(true, false, true, 0);
  if (!p) return;
  // Must come before the vertices are written, as it sizes particleVertices; it also leaves no
  // vertex array bound, hence the binding further down.
  g.ReserveParticles(total);

  const glm::quat camRot = cam.transform().rotation();
  // All quads share the camera's right and up axes, so they lie parallel to the screen.
  const glm::vec3 right = camRot * glm::vec3(1, 0, 0), up = camRot * glm::vec3(0, 1, 0);
  g.particleRanges.clear();
  std::size_t quad = 0;
  for (const ParticleEmitter* e : emitters_) {
    const int count = e->particleCount();
    if (count == 0) continue;
    const bool local = !e->settings().worldSpace;
    const glm::mat4& toWorld = e->transform().localToWorld();
    const std::size_t first = quad;
    const ParticleEmitter::Particle* ps = e->particles();
    for (int i = 0; i < count; ++i) {
      const ParticleEmitter::Particle& pt = ps[i];
      // Local particles go through the object's whole matrix, so its scale spreads them out, but
      // the size of the quad is not scaled.
      const glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(pt.position, 1.0f)) : pt.position;
      const float h = e->SizeOf(pt) * 0.5f;
      const glm::vec4 col = e->ColorOf(pt);
      MeshVertex* v = &g.particleVertices[quad * 4];
      // Corners run clockwise from the top left, matching the index pattern of ReserveParticles.
      // The normals are zero because this variant does not read them.
      v[0] = {c - right * h + up * h, glm::vec3(0.0f), col, {0, 0}};
      v[1] = {c + right * h + up * h, glm::vec3(0.0f), col, {1, 0}};
      v[2] = {c + right * h - up * h, glm::vec3(0.0f), col, {1, 1}};
      v[3] = {c - right * h - up * h, glm::vec3(0.0f), col, {0, 1}};
      ++quad;
    }
    // One range per emitter, since texture and blending can change between emitters but not within
    // one.
    g.particleRanges.push_back({e, first, quad - first});
  }
  glBindVertexArray(g.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quad * 4 * sizeof(MeshVertex)),
                  g.particleVertices.data());
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  const glm::vec4 white(1.0f);
  const glm::vec3 black(0.0f);
  // The corners are already in world space. Colour and glow are set too, because a mesh drawn with
  // the same program may have left its own values in it.
  glUniformMatrix4fv(p->uModel, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(p->uNormalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  glUniform4fv(p->uColor, 1, glm::value_ptr(white));
  glUniform3fv(p->uEmission, 1, glm::value_ptr(black));
  glDisable(GL_CULL_FACE);
  for (const Gpu::Range& r : g.particleRanges) {
    const ParticleSettings& s = r.emitter->settings();
    const Texture* tex = s.texture ? s.texture.get() : g.puff.get();
    glBindTexture(GL_TEXTURE_2D, tex->GpuHandle());
    // Additive particles add their colour times alpha to what is there and leave the frame's alpha
    // as it was.
    if (s.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Ranges count quads, each of six indices: a range starting at quad 10 begins at index 60,
    // byte 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(r.first * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  // Particles are counted here and in the draw calls, but not among the triangles.
  stats_.particles = static_cast<int>(quad);
}

}  // namespace engine
