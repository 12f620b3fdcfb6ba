/*
 * Creates an OpenGL ES 3 context bound to no surface, or reports why it cannot. Create gets the
 * process-wide display, then picks a config, makes a context and binds it to the calling thread; a
 * failure at any step ends in a null result with the reason. The display is shared by all contexts
 * and is not terminated here, while each object destroys only its own context. Builds without EGL
 * get a Create that returns null.
 */
#include "platform/backend/OffscreenContext.h"

#include "platform/Log.h"

#if !defined(__EMSCRIPTEN__) && defined(GR_HAVE_EGL)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

namespace Platform {

#if !defined(__EMSCRIPTEN__) && defined(GR_HAVE_EGL)

namespace {
// One display for the process: terminating it while another context lives would pull that context's
// driver out from under it, and initialising is reference-free in EGL.
EGLDisplay SurfacelessDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static bool tried = false;
    static std::string firstError;
    // The first attempt decides for the whole process: a failure is remembered with its text, so
    // later calls report the same reason without trying again.
    if (tried) {
        error = firstError;
        return display;
    }
    tried = true;
    // An extension entry point has to be looked up at run time; when it is absent the display
    // stays EGL_NO_DISPLAY and the check below reports it.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        firstError = "no EGL surfaceless display (EGL error " + std::to_string(eglGetError()) + ")";
        // A display that exists but fails to initialise is reset, so Create has one value to test
        // for every failure.
        display = EGL_NO_DISPLAY;
    }
    error = firstError;
    return display;
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* lastError) {
    std::string error;
    EGLDisplay display = SurfacelessDisplay(error);
    // Each failure leaves through here, so the caller's text and the log give the same reason;
    // lastError may be null.
    auto fail = [&](const std::string& why) -> std::unique_ptr<OffscreenContext> {
        if (lastError) *lastError = why;
        Log::Warning("Offscreen rendering unavailable: " + why);
        return nullptr;
    };
    if (display == EGL_NO_DISPLAY) return fail(error);
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind OpenGL ES");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    // Stays 0 when no config matches, and the context is then requested with EGL_NO_CONFIG_KHR
    // instead of an unset config.
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return fail("no OpenGL ES 3 context (EGL error " + std::to_string(eglGetError()) + ")");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // No OffscreenContext owns the context yet, so it has to be destroyed by hand on this
        // path.
        eglDestroyContext(display, context);
        return fail("cannot make a surfaceless context current");
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    result->m_Display = display;
    result->m_Context = context;
    return result;
}

OffscreenContext::~OffscreenContext() {
    // Unbound first, because EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_Display, m_Context);
}

void OffscreenContext::MakeCurrent() {
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context);
}

#else

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* lastError) {
    if (lastError) *lastError = "this build has no offscreen rendering";
    return nullptr;
}
OffscreenContext::~OffscreenContext() = default;
void OffscreenContext::MakeCurrent() {}

#endif

}  // namespace Platform
