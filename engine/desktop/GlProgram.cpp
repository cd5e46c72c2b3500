/*
 * Turns shader sources into linked GL programs and feeds interleaved vertices to the GPU through a
 * vertex array and its buffer, where Init must come before the first Upload.
 */
#include "engine/desktop/GlProgram.h"

#include "engine/core/Log.h"

namespace engine::desktop {

namespace {

GLuint Compile(GLenum type, const char* source, std::string_view what) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so it prints as an empty string if the driver writes nothing; a log over
        // 1023 characters is cut.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Errorf("desktop: the {} shader did not compile: {}", what, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string_view what) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Tested after both compiles, so errors in both stages are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Errorf("desktop: the {} shader did not link", what);
        glDeleteProgram(program);
        program = 0;
    }
    return program;
}

}  // namespace engine::desktop

namespace engine::desktop {

GlVertices::~GlVertices() {
    // Zero means Init never ran, so no GL call is made.
    if (!vao_) return;
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlVertices::Init(size_t stride, std::initializer_list<Attribute> attributes) {
    if (vao_) return;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // Must be bound before the loop, as glVertexAttribPointer records the buffer bound at that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GLuint index = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
        ++index;
    }
}

void GlVertices::Upload(const void* data, size_t bytes) {
    // The array stays bound afterwards, so the caller can issue its draws directly.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace engine::desktop
