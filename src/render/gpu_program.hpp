// A linked GL shader program made from one vertex and one fragment source, with the
// flavour's prefix line put in front of each.
#pragma once

#include <string>
#include <string_view>

#include "render/shader_sources.hpp"

namespace soma {

class GpuProgram {
public:
    // Compiles and links; on failure id() is 0 and `error` holds the compiler's log.
    GpuProgram(GlslFlavour flavour, std::string_view vertex, std::string_view fragment,
               std::initializer_list<const char*> attributes, std::string& error);
    ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    unsigned id() const { return id_; }
    // The location of uniform `name` (-1 when the program has none by that name).
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace soma
