// Linked into test programs that open windows. SDL's D-Bus connection and Mesa's GL
// drivers keep a few allocations until the process ends on purpose; the leak checker of
// sanitizer builds is told to ignore those libraries only.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}

namespace {

// Mesa unloads its software driver when the last context goes, so at exit the leak report
// could not name it (and the suppression above would not match). Keeping the driver mapped
// for the life of the process lets the report say where each allocation came from.
// (Full, slow stack unwinding on every malloc would also work, but deadlocks inside LLVM's
// JIT.)
const bool g_driverPinned = [] {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE) != nullptr) {
            return true;
        }
    }
    return false;
}();

} // namespace
