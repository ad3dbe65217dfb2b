// Heap blocks the GL driver takes per frame for N draws of a 12-triangle mesh, nothing else of the
// game in the way: the same uniforms for every draw (0), a uniform changed before each (1), a
// texture bound before each (2), two programs taken in turn (3), the N meshes merged into one
// draw (4), or a 8192-triangle grid covering a quarter of the window drawn N times (5).
// Counts every malloc of the process (this program defines malloc itself) over 100 frames after
// 60 of warm-up. Build and run (docs/profiling.md shows what it printed):
//
//   g++ -O1 -std=c++20 -o /tmp/driver-draw-allocations tools/driver-draw-allocations.cpp
//     $(pkg-config --cflags --libs sdl2 epoxy)        (one line)
//   for mode in 0 1 2 3 4 5; do for n in 0 100 200; do
//     LP_NUM_THREADS=2 tools/with-display /tmp/driver-draw-allocations $n $mode; done; done
#include <SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);

namespace {
std::atomic<long> g_blocks{0};
}

extern "C" void* malloc(size_t n) {
  ++g_blocks;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t a, size_t b) {
  ++g_blocks;
  return __libc_calloc(a, b);
}
extern "C" void* realloc(void* p, size_t n) {
  ++g_blocks;
  return __libc_realloc(p, n);
}
extern "C" void* memalign(size_t a, size_t n) {
  ++g_blocks;
  return __libc_memalign(a, n);
}
extern "C" void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
extern "C" int posix_memalign(void** p, size_t a, size_t n) {
  *p = memalign(a, n);
  return *p ? 0 : ENOMEM;
}

namespace {

unsigned Program() {
  const char* vs =
      "#version 330 core\nlayout(location = 0) in vec3 p; uniform vec4 uAt; out vec3 c;\n"
      "void main() { c = p + 0.5; gl_Position = vec4(p.xy * uAt.z + uAt.xy, p.z * 0.5, 1.0); }";
  const char* fs = "#version 330 core\nin vec3 c; out vec4 o; void main() { o = vec4(c, 1.0); }";
  unsigned v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(v, 1, &vs, nullptr);
  glCompileShader(v);
  glShaderSource(f, 1, &fs, nullptr);
  glCompileShader(f);
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  return p;
}

struct Mesh {
  unsigned vao = 0;
  int count = 0;
};

Mesh Upload(const std::vector<float>& positions, const std::vector<unsigned>& indices) {
  Mesh m;
  unsigned buffers[2];
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * 4), positions.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  m.count = static_cast<int>(indices.size());
  return m;
}

/// `copies` unit cubes, each shrunk and placed on a grid when there is more than one.
Mesh Cubes(int copies) {
  const unsigned faces[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                              2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  std::vector<float> positions;
  std::vector<unsigned> indices;
  for (int k = 0; k < copies; ++k) {
    float scale = copies > 1 ? 0.05f : 1, x = copies > 1 ? (k % 20) * 0.1f - 0.95f : 0,
          y = copies > 1 ? (k / 20) * 0.1f - 0.9f : 0;
    for (int i = 0; i < 8; ++i) {
      positions.push_back(((i & 1) - 0.5f) * scale + x);
      positions.push_back((((i >> 1) & 1) - 0.5f) * scale + y);
      positions.push_back(((i >> 2) & 1) - 0.5f);
    }
    for (unsigned i : faces) indices.push_back(i + 8u * static_cast<unsigned>(k));
  }
  return Upload(positions, indices);
}

Mesh Grid(int cells) {
  std::vector<float> positions;
  std::vector<unsigned> indices;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      positions.push_back(static_cast<float>(i) / cells - 0.5f);
      positions.push_back(static_cast<float>(j) / cells - 0.5f);
      positions.push_back(0);
    }
  auto row = static_cast<unsigned>(cells + 1);
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      unsigned a = static_cast<unsigned>(j) * row + static_cast<unsigned>(i);
      for (unsigned v : {a, a + 1, a + row + 1, a, a + row + 1, a + row}) indices.push_back(v);
    }
  return Upload(positions, indices);
}

}  // namespace

int main(int argc, char** argv) {
  int n = argc > 1 ? std::atoi(argv[1]) : 100;
  int mode = argc > 2 ? std::atoi(argv[2]) : 0;
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("draws", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  SDL_GL_SetSwapInterval(0);
  Mesh cube = Cubes(1), merged = Cubes(mode == 4 ? n : 1), grid = Grid(64);
  unsigned programs[2] = {Program(), Program()};
  int at[2] = {glGetUniformLocation(programs[0], "uAt"), glGetUniformLocation(programs[1], "uAt")};
  unsigned textures[2];
  glGenTextures(2, textures);
  std::vector<unsigned char> texels(64 * 64 * 4, 128);
  for (unsigned t : textures) {
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glEnable(GL_DEPTH_TEST);
  long before = 0;
  for (int frame = 0; frame < 160; ++frame) {
    if (frame == 60) before = g_blocks.load();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(programs[0]);
    glUniform4f(at[0], 0, 0, mode == 4 || mode == 5 ? 1 : 0.05f, 0);
    const Mesh& mesh = mode == 4 ? merged : mode == 5 ? grid : cube;
    glBindVertexArray(mesh.vao);
    for (int k = 0; k < (mode == 4 ? 1 : n); ++k) {
      if (mode == 1) glUniform4f(at[0], (k % 20) * 0.1f - 0.95f, (k / 20) * 0.1f - 0.9f, 0.05f, 0);
      if (mode == 2) glBindTexture(GL_TEXTURE_2D, textures[k & 1]);
      if (mode == 3) {
        glUseProgram(programs[k & 1]);
        glUniform4f(at[k & 1], 0, 0, 0.05f, 0);
      }
      glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    }
    SDL_GL_SwapWindow(window);
  }
  std::printf("%d draws, mode %d: %.1f blocks a frame\n", mode == 4 ? 1 : n, mode,
              static_cast<double>(g_blocks.load() - before) / 100.0);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}
