/*
 * Draws a DrawList with OpenGL. Initialize builds the two programs and the shared buffers, and the
 * draw methods return at once while Initialized is false. Draw clears, uploads the instances
 * together, issues one instanced call per mesh batch, and then draws the world and screen sprites
 * from one vertex buffer with a repeating index pattern. Meshes and textures are uploaded when a
 * batch first needs them and cached by id. The GL context must be current for all of this, the
 * destructor included.
 */
#include "platform/render/GpuRenderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Shaders.h"

namespace Platform {

namespace {

// Returns 0 after logging the driver's message if the source does not compile, so the caller tests
// for zero and has nothing to delete.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error(std::string("Shader compile failed: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both shaders are compiled before either is checked, so one run logs the errors of both. The
    // one that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes away with the program,
    // so it needs no further care whether or not the link succeeds.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error(std::string("Shader link failed: ") + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// World units a world sprite is moved toward the eye for the depth test: more than a tilted caption
// leans into its panel, less than the gap between a gate and what stands in front of it.
constexpr float kWorldSpriteDepthPull = 0.3f;

// While a buffer is bound, GL reads the pointer argument of attribute and indexed draw calls as a
// byte offset into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuRenderer::~GpuRenderer() {
    if (!Initialized()) return;
    // Meshes and textures are indexed by library id, so ids that were not drawn leave entries with
    // zero names, which are skipped.
    for (const GpuMesh& m : m_Meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
        if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    }
    for (GLuint t : m_Textures)
        if (t) glDeleteTextures(1, &t);
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteBuffers(1, &m_SpriteBuffer);
    glDeleteBuffers(1, &m_SpriteIndexBuffer);
    glDeleteVertexArrays(1, &m_SpriteVao);
    glDeleteProgram(m_MeshProgram);
    glDeleteProgram(m_SpriteProgram);
}

bool GpuRenderer::Initialize() {
    if (Initialized()) return true;
    m_MeshProgram = Link(Shaders::kMeshVertex, Shaders::kMeshFragment);
    m_SpriteProgram = Link(Shaders::kSpriteVertex, Shaders::kSpriteFragment);
    // All or nothing: if one program fails, the other is deleted and both ids return to 0, so no
    // half-built state is left behind.
    if (!m_MeshProgram || !m_SpriteProgram) {
        if (m_MeshProgram) glDeleteProgram(m_MeshProgram);
        if (m_SpriteProgram) glDeleteProgram(m_SpriteProgram);
        m_MeshProgram = m_SpriteProgram = 0;
        return false;
    }
    auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    // The locations are assigned by position, so this order has to match the order of the struct's
    // fields. A name that the program does not use gives -1, which GL ignores when the uniform is
    // set.
    m_MeshU = {u(m_MeshProgram, "u_View"),           u(m_MeshProgram, "u_Projection"),
               u(m_MeshProgram, "u_Bend"),           u(m_MeshProgram, "u_Texture"),
               u(m_MeshProgram, "u_LightDirection"), u(m_MeshProgram, "u_LightColor"),
               u(m_MeshProgram, "u_Ambient"),        u(m_MeshProgram, "u_Fog"),
               u(m_MeshProgram, "u_FogColor"),       u(m_MeshProgram, "u_FogRange")};
    m_SpriteU = {u(m_SpriteProgram, "u_View"), u(m_SpriteProgram, "u_Projection"),
                 u(m_SpriteProgram, "u_Bend"), u(m_SpriteProgram, "u_Texture"),
                 u(m_SpriteProgram, "u_DepthPull")};
    glGenBuffers(1, &m_InstanceBuffer);

    glGenVertexArrays(1, &m_SpriteVao);
    glGenBuffers(1, &m_SpriteBuffer);
    glGenBuffers(1, &m_SpriteIndexBuffer);
    // The vertex array records the attribute layout together with the buffer behind each
    // attribute, so DrawSprites only has to bind it.
    glBindVertexArray(m_SpriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_SpriteBuffer);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(Shaders::kPosition);
    glVertexAttribPointer(Shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(Shaders::kUv);
    glVertexAttribPointer(Shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(Shaders::kLocal);
    glVertexAttribPointer(Shaders::kLocal, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(SpriteVertex, local)));
    glEnableVertexAttribArray(Shaders::kColor);
    glVertexAttribPointer(Shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(Shaders::kShape);
    glVertexAttribPointer(Shaders::kShape, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(SpriteVertex, shape)));
    // The index buffer binding is part of the vertex array, so it is made while m_SpriteVao is
    // bound. The array is released before anything else can replace that binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_SpriteIndexBuffer);
    glBindVertexArray(0);
    return true;
}

// Returns the GPU copy of a mesh, uploading it if there is none yet or if the library's revision
// has moved on; an update reuses the same GL names. The reference points into m_Meshes and holds
// until a call with a higher id grows the vector.
GpuRenderer::GpuMesh& GpuRenderer::MeshFor(MeshId id) {
    if (static_cast<size_t>(id) >= m_Meshes.size()) m_Meshes.resize(static_cast<size_t>(id) + 1);
    GpuMesh& gpu = m_Meshes[static_cast<size_t>(id)];
    const MeshLibrary& library = MeshLibrary::Global();
    if (gpu.vao && gpu.revision == library.Revision(id)) return gpu;
    const MeshData& mesh = library.Get(id);
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    gpu.revision = library.Revision(id);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(Shaders::kPosition);
    glVertexAttribPointer(Shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(Shaders::kNormal);
    glVertexAttribPointer(Shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(Shaders::kUv);
    glVertexAttribPointer(Shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in Draw, so they can address vertices 0
    // to 65535.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Per-instance attributes come from the shared instance buffer; their offsets are set per batch.
    for (GLuint i = 0; i < 4; ++i) {
        // A mat4 takes four consecutive attribute slots, one per column. A divisor of 1 moves them
        // on once per instance instead of once per vertex.
        glEnableVertexAttribArray(Shaders::kModel0 + i);
        glVertexAttribDivisor(Shaders::kModel0 + i, 1);
    }
    glEnableVertexAttribArray(Shaders::kColor);
    glVertexAttribDivisor(Shaders::kColor, 1);
    glEnableVertexAttribArray(Shaders::kOffset);
    glVertexAttribDivisor(Shaders::kOffset, 1);
    glBindVertexArray(0);
    return gpu;
}

// Uploads a texture the first time its id is drawn and returns the same GL name from then on.
// kNoTexture is replaced by the library's white texture, so untextured batches take the same path
// as textured ones.
uint32_t GpuRenderer::TextureFor(TextureId id) {
    TextureLibrary& library = TextureLibrary::Global();
    if (id == kNoTexture) id = library.White();
    if (static_cast<size_t>(id) >= m_Textures.size()) m_Textures.resize(static_cast<size_t>(id) + 1, 0);
    GLuint& texture = m_Textures[static_cast<size_t>(id)];
    if (texture) return texture;
    const TextureData& data = library.Get(id);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, a single-channel image 5 pixels
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (data.singleChannel)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, data.width, data.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     data.rgba.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data.rgba.data());
    const GLint wrap = data.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Single-channel images get no mipmaps below, so their filter must not ask for any: the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    data.singleChannel ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (!data.singleChannel) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

void GpuRenderer::Draw(const DrawList& list, bool clearColor) {
    if (!Initialized()) return;
    glViewport(0, 0, list.viewportWidth, list.viewportHeight);
    // The depth mask also governs glClear, so depth writes must be on before the depth buffer is
    // cleared.
    glDepthMask(GL_TRUE);
    if (clearColor) glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    // Without clearColor the colours already in the target stay and the frame is drawn over them;
    // depth is cleared either way.
    glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    if (!list.batches.empty()) {
        glUseProgram(m_MeshProgram);
        glUniformMatrix4fv(m_MeshU.view, 1, GL_FALSE, glm::value_ptr(list.view));
        glUniformMatrix4fv(m_MeshU.projection, 1, GL_FALSE, glm::value_ptr(list.projection));
        glUniform2f(m_MeshU.bend, list.bend.x, list.bend.y);
        glUniform1i(m_MeshU.texture, 0);
        glUniform3fv(m_MeshU.lightDirection, 1, glm::value_ptr(list.lightDirection));
        glUniform3fv(m_MeshU.lightColor, 1, glm::value_ptr(list.lightColor));
        glUniform3fv(m_MeshU.ambient, 1, glm::value_ptr(list.ambient));
        glUniform1i(m_MeshU.fog, list.fog ? 1 : 0);
        glUniform3fv(m_MeshU.fogColor, 1, glm::value_ptr(list.fogColor));
        glUniform2f(m_MeshU.fogRange, list.fogStart, list.fogEnd);
        glActiveTexture(GL_TEXTURE0);

        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
        // All instances go up in one transfer; each batch then points its attributes at its own
        // run of them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(InstanceData)),
                     list.instances.data(), GL_STREAM_DRAW);
        bool blending = false;
        for (const MeshBatch& batch : list.batches) {
            // Opaque batches come first in the list, so blending is switched on once, at the first
            // transparent batch, and stays on for the rest.
            if (batch.transparent && !blending) {
                // Translucent surfaces still write depth: they come back to front, and what stands
                // behind a gate's panel (the next pair's captions) must not be drawn over it.
                blending = true;
                glEnable(GL_BLEND);
                // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over
                // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            // MeshFor may upload, which changes the bound vertex array and array buffer, so it
            // runs before this batch's bindings are made.
            GpuMesh& mesh = MeshFor(batch.mesh);
            const Submesh& part = MeshLibrary::Global().Get(batch.mesh).submeshes[batch.submesh];
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
            glBindVertexArray(mesh.vao);
            // glVertexAttribPointer captures the array buffer bound at the time of the call.
            // Without this bind, the instance attributes could read from the vertex buffer that
            // MeshFor has just filled.
            glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
            // OpenGL ES 3.0 has no draw call that takes a first instance, so the attributes are
            // moved instead: a firstInstance of 10 starts them ten InstanceData further on.
            const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(InstanceData);
            const GLsizei stride = sizeof(InstanceData);
            for (GLuint i = 0; i < 4; ++i)
                glVertexAttribPointer(Shaders::kModel0 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                      Offset(base + offsetof(InstanceData, model) + i * sizeof(glm::vec4)));
            glVertexAttribPointer(Shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(InstanceData, color)));
            glVertexAttribPointer(Shaders::kOffset, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(InstanceData, uvOffset)));
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_SHORT,
                                    Offset(part.firstIndex * sizeof(uint16_t)),
                                    static_cast<GLsizei>(batch.instanceCount));
            ++m_Stats.drawCalls;
            m_Stats.instances += static_cast<int32_t>(batch.instanceCount);
            // Three indices make a triangle: a part of 12 indices drawn 5 times counts 20.
            m_Stats.triangles += static_cast<int32_t>(part.indexCount / 3 * batch.instanceCount);
        }
        glBindVertexArray(0);
    }
    // The upload check compares only the list's address and vertex count. A list refilled in place
    // with as many sprites would look unchanged, so the mark is dropped for each frame; the two
    // calls below then share one upload.
    m_UploadedSprites = nullptr;
    DrawSprites(list, list.worldSprites, list.view, list.projection, list.bend, true);
    // Screen quads are already in pixels, so the view is the identity, nothing is bent, and they
    // cover the scene whatever its depth.
    DrawSprites(list, list.screenSprites, glm::mat4(1.0f), list.screenProjection, glm::vec2(0.0f), false);
}

// Draws only the interface quads over what the target already holds: nothing is cleared, and
// meshes and world sprites are left out.
void GpuRenderer::DrawScreenSprites(const DrawList& list) {
    if (!Initialized()) return;
    glViewport(0, 0, list.viewportWidth, list.viewportHeight);
    m_UploadedSprites = nullptr;
    DrawSprites(list, list.screenSprites, glm::mat4(1.0f), list.screenProjection, glm::vec2(0.0f), false);
}

void GpuRenderer::UploadSprites(const DrawList& list) {
    // World and screen batches index the same vertex array, so the second call for a list finds
    // its data in place.
    if (m_UploadedSprites == &list && m_UploadedSpriteCount == list.spriteVertices.size()) return;
    m_UploadedSprites = &list;
    m_UploadedSpriteCount = list.spriteVertices.size();
    // Bound ahead of the index buffer further down, since that binding is stored in whichever
    // vertex array is current.
    glBindVertexArray(m_SpriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_SpriteBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.spriteVertices.size() * sizeof(SpriteVertex)),
                 list.spriteVertices.data(), GL_STREAM_DRAW);
    const auto quads = static_cast<uint32_t>(list.spriteVertices.size() / 4);
    // The pattern depends only on the number of quads, so it is rebuilt only when a list needs
    // more than it covers. It starts at 1024 or more, which spares small lists repeated growth.
    if (quads > m_SpriteIndexQuads) {
        // Quads share one index pattern; grow it to the largest count seen.
        m_SpriteIndexQuads = std::max<uint32_t>(quads, 1024);
        std::vector<uint32_t> indices;
        indices.reserve(static_cast<size_t>(m_SpriteIndexQuads) * 6);
        // Two triangles per quad, sharing the diagonal from corner 0 to corner 2: quad 1 gives 4,
        // 5, 6 and 4, 6, 7.
        for (uint32_t q = 0; q < m_SpriteIndexQuads; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + k);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_SpriteIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
}

// Draws one group of sprite batches. It sets the depth, culling and blend state itself, because
// the mesh pass and an earlier sprite call leave different settings behind.
void GpuRenderer::DrawSprites(const DrawList& list, const std::vector<SpriteBatch>& batches,
                              const glm::mat4& view, const glm::mat4& projection, const glm::vec2& bend,
                              bool depthTest) {
    if (batches.empty()) return;
    UploadSprites(list);
    glUseProgram(m_SpriteProgram);
    glUniformMatrix4fv(m_SpriteU.view, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(m_SpriteU.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform2f(m_SpriteU.bend, bend.x, bend.y);
    glUniform1i(m_SpriteU.texture, 0);
    // Only a perspective view pulls along the eye's rays without moving things on screen.
    const bool perspective = projection[3][3] == 0.0f;
    // The element tested above is 0 in a glm::perspective matrix and 1 in a glm::ortho one, so
    // orthographic views and screen quads get no pull.
    glUniform1f(m_SpriteU.depthPull, depthTest && perspective ? kWorldSpriteDepthPull : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Quads leave depth alone, so the transparent rim of one cannot cut a hole into the next;
    // among themselves, their order in the list decides which is on top.
    glDepthMask(GL_FALSE);
    // World text is written to be read from the front: seen from behind it would read mirrored, so
    // its back is not drawn. Interface quads face any way.
    if (depthTest)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_SpriteVao);
    for (const SpriteBatch& batch : batches) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        // Six 32-bit indices per quad: a firstQuad of 3 starts at byte 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++m_Stats.drawCalls;
        m_Stats.triangles += static_cast<int32_t>(batch.quadCount * 2);
    }
    glBindVertexArray(0);
    // Depth writes go back on and blending off, so that later drawing or a depth clear does not
    // inherit the sprite state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace Platform
