#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include <epoxy/gl.h>

namespace engine::desktop {

// Compiles and links a vertex and a fragment shader into a program; 0, with the driver's
// log logged under `what`, when either does not compile or the program does not link.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string_view what);

// A vertex array and its buffer of interleaved float vertices: attribute i at location i.
class GlVertices {
public:
    struct Attribute {
        GLint floats;   // how many
        size_t offset;  // in the vertex
    };
    GlVertices() = default;
    ~GlVertices();
    GlVertices(const GlVertices&) = delete;
    GlVertices& operator=(const GlVertices&) = delete;

    void Init(size_t stride, std::initializer_list<Attribute> attributes);
    // Binds the array and fills the buffer with this frame's vertices.
    void Upload(const void* data, size_t bytes);

private:
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::desktop
