/*
 * Builds an OpenGL device on an EGL display and keeps its context usable afterwards. Both
 * factories go through `create`, which opens the display, makes a context, binds it without a
 * surface and only then queries the GPU and compiles shaders, since those steps need a current
 * context. A thread-local record of the last bound context lets `ensure_current` avoid asking EGL.
 * Resets and lost contexts set one flag, `lost_`, which is not cleared again. Window
 * configurations and visuals are chosen from the same list of EGL configurations, so that a
 * window's visual can be matched to one later.
 */
#include "dore-linux/gpu/egl_device.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>

#include "xlog/log/log.h"

// Registry values of EGL_EXT_platform_xcb and EGL_EXT_device_drm_render_node, which the loader's
// headers do not name.
#ifndef EGL_PLATFORM_XCB_EXT
#define EGL_PLATFORM_XCB_EXT 0x31DC
#endif
#ifndef EGL_PLATFORM_XCB_SCREEN_EXT
#define EGL_PLATFORM_XCB_SCREEN_EXT 0x31DE
#endif
#ifndef EGL_DRM_RENDER_NODE_FILE_EXT
#define EGL_DRM_RENDER_NODE_FILE_EXT 0x3377
#endif

namespace dore_linux {

namespace {

// The context this thread last made current through a device (none after a failure).
thread_local EGLContext made_current = EGL_NO_CONTEXT;

constexpr std::string_view kTarget = "dore_linux::gpu_device";

// Compares whole space-separated names, so "EGL_EXT_platform" is not found in
// "EGL_EXT_platform_base" as a plain substring search would. A null list, which EGL returns when
// the query fails, counts as having no extensions.
bool has_extension(const char* list, std::string_view name) {
  if (list == nullptr) return false;
  std::string_view rest(list);
  while (!rest.empty()) {
    auto end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

// The default argument reads the pending error at the call, and reading clears it. A caller that
// has already fetched the code must pass it in, or the text would report success.
vara::Error egl_error(std::string_view what, EGLint code = eglGetError()) {
  return vara::Error(fmt::format("{}: EGL error 0x{:04X}", what, code));
}

std::string gl_string(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? std::string(text) : std::string();
}

// Gives 0 when the query fails, as EGL then leaves the value untouched.
EGLint config_attribute(EGLDisplay display, EGLConfig config, EGLint attribute) {
  EGLint value = 0;
  eglGetConfigAttrib(display, config, attribute, &value);
  return value;
}

// Lists configurations that can back a window and render desktop OpenGL, in EGL's own order. The
// color sizes are minimums, so deeper formats can appear too; alpha is not constrained and is left
// to the callers.
std::vector<EGLConfig> window_configs(EGLDisplay display) {
  EGLint count = 0;
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           EGL_WINDOW_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_NONE};
  // The first call only counts. The second fills the list and may report fewer, hence the resize.
  if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0) return {};
  std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
  eglChooseConfig(display, wanted, configs.data(), count, &count);
  configs.resize(static_cast<std::size_t>(count));
  return configs;
}

}  // namespace

vara::Result<std::shared_ptr<EglDevice>> EglDevice::on_xcb(void* xcb_connection, int screen) {
  const EGLAttrib attributes[] = {EGL_PLATFORM_XCB_SCREEN_EXT, screen, EGL_NONE};
  auto device = TRY(create(EGL_PLATFORM_XCB_EXT, xcb_connection, attributes));
  // Recorded for `window_visual`, which walks the connection's screens. A surfaceless device keeps
  // null here and has no visual to offer.
  device->xcb_connection_ = xcb_connection;
  device->screen_ = screen;
  return device;
}

vara::Result<std::shared_ptr<EglDevice>> EglDevice::surfaceless() {
  const EGLAttrib attributes[] = {EGL_NONE};
  return create(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, attributes);
}

// A failure at any step returns early and drops the half-built device, whose destructor copes with
// a missing display or context.
vara::Result<std::shared_ptr<EglDevice>> EglDevice::create(EGLenum platform, void* native_display,
                                                           const EGLAttrib* attributes) {
  // Client extensions are queried without a display, so support is checked before the platform
  // entry point is called.
  const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  std::string_view platform_extension =
      platform == EGL_PLATFORM_XCB_EXT ? "EGL_EXT_platform_xcb" : "EGL_MESA_platform_surfaceless";
  if (!has_extension(client_extensions, "EGL_EXT_platform_base") ||
      !has_extension(client_extensions, platform_extension)) {
    return vara::fail("Required feature {} is not supported by GPU/driver", platform_extension);
  }

  // The EXT entry point takes EGLint attributes, while the callers pass pointer-sized EGLAttrib.
  // The loop copies key and value pairs until a key is EGL_NONE, then adds the terminator itself.
  std::vector<EGLint> int_attributes;
  for (const EGLAttrib* at = attributes; *at != EGL_NONE; at += 2) {
    int_attributes.push_back(static_cast<EGLint>(at[0]));
    int_attributes.push_back(static_cast<EGLint>(at[1]));
  }
  int_attributes.push_back(EGL_NONE);

  std::shared_ptr<EglDevice> device(new EglDevice());
  device->display_ = eglGetPlatformDisplayEXT(platform, native_display, int_attributes.data());
  if (device->display_ == EGL_NO_DISPLAY) return vara::fail(egl_error("Getting EGL display"));
  EGLint major = 0, minor = 0;
  if (!eglInitialize(device->display_, &major, &minor)) return vara::fail(egl_error("Initialising EGL display"));
  // EGL's default API is OpenGL ES, so this has to come before the context is created. The binding
  // belongs to the calling thread.
  if (!eglBindAPI(EGL_OPENGL_API)) return vara::fail(egl_error("Binding the OpenGL API"));
  TRY(device->create_context());
  // No window exists yet; binding without a surface is what the surfaceless extension required in
  // `create_context` permits.
  TRY(device->make_current(EGL_NO_SURFACE));

  // The version is major times ten plus minor: 3.3 reads as 33 and 4.6 as 46.
  if (epoxy_gl_version() < 33) {
    return vara::fail("Required feature OpenGL 3.3 core is not supported by GPU/driver");
  }
  device->read_specs();
  XLOG_DEBUG(kTarget, "Using GPU: {}", device->specs_.device_name);

  GLint max_texture_size = 0, max_texture_buffer = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
  glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &max_texture_buffer);
  device->limits_ = {max_texture_size, max_texture_buffer};

  device->programs_ = TRY(ShaderPrograms::compile().map_error(vara::context("Creating render pipelines")));
  device->vertex_array_ = GlVertexArray::create();
  XLOG_DEBUG(kTarget, "Created device with OpenGL {}.{} core profile.", epoxy_gl_version() / 10,
             epoxy_gl_version() % 10);
  return device;
}

vara::Result<void> EglDevice::create_context() {
  const char* extensions = eglQueryString(display_, EGL_EXTENSIONS);
  if (!has_extension(extensions, "EGL_KHR_surfaceless_context")) {
    return vara::fail("Required feature EGL_KHR_surfaceless_context is not supported by GPU/driver");
  }
  // A context without a configuration can draw to surfaces of differing configurations. Without
  // that extension the context is tied to the first window configuration.
  EGLConfig config = EGL_NO_CONFIG_KHR;
  if (!has_extension(extensions, "EGL_KHR_no_config_context")) {
    auto configs = window_configs(display_);
    if (configs.empty()) return vara::fail("No EGL configuration for OpenGL windows");
    config = configs.front();
  }

  const EGLint base[] = {EGL_CONTEXT_MAJOR_VERSION,       3,
                         EGL_CONTEXT_MINOR_VERSION,       3,
                         EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT};
  // Joins the 3.3 core attributes with the given robustness pairs and terminates the list. An
  // empty list asks for a plain context.
  auto attempt = [&](std::initializer_list<EGLint> robustness) {
    std::vector<EGLint> attributes(std::begin(base), std::end(base));
    attributes.insert(attributes.end(), robustness);
    attributes.push_back(EGL_NONE);
    return eglCreateContext(display_, config, EGL_NO_CONTEXT, attributes.data());
  };
  // Robust first, so that a GPU reset is reported instead of leaving a dead context.
  context_ = attempt({EGL_CONTEXT_OPENGL_ROBUST_ACCESS, EGL_TRUE, EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY,
                      EGL_LOSE_CONTEXT_ON_RESET});
  // The EXT spelling is tried only after the core one failed, and only where the display lists it.
  if (context_ == EGL_NO_CONTEXT && has_extension(extensions, "EGL_EXT_create_context_robustness")) {
    context_ = attempt({EGL_CONTEXT_OPENGL_ROBUST_ACCESS_EXT, EGL_TRUE,
                        EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY_EXT, EGL_LOSE_CONTEXT_ON_RESET_EXT});
  }
  // Decided before the plain attempt, so a context made by that fallback does not count as robust
  // and `check_reset` will not query it.
  robust_ = context_ != EGL_NO_CONTEXT;
  if (!robust_) {
    XLOG_WARN(kTarget, "The GPU driver offers no robust context; GPU resets will not be noticed.");
    context_ = attempt({});
  }
  if (context_ == EGL_NO_CONTEXT) return vara::fail(egl_error("Creating an OpenGL 3.3 core context"));
  return {};
}

// Needs the context current, because the GL strings come from it. The EGL device queries are
// optional extras: without them the vendor falls back to the GL string.
void EglDevice::read_specs() {
  specs_.device_name = gl_string(GL_RENDERER);
  std::optional<std::uint32_t> vendor;
  EGLAttrib device_attribute = 0;
  const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (has_extension(client_extensions, "EGL_EXT_device_query") &&
      eglQueryDisplayAttribEXT(display_, EGL_DEVICE_EXT, &device_attribute)) {
    auto egl_device = reinterpret_cast<EGLDeviceEXT>(device_attribute);
    const char* device_extensions = eglQueryDeviceStringEXT(egl_device, EGL_EXTENSIONS);
    specs_.is_software_emulated = has_extension(device_extensions, "EGL_MESA_device_software");
    // The render node is asked first, then the primary node, stopping as soon as one yields a
    // vendor.
    for (EGLint node : {EGL_DRM_RENDER_NODE_FILE_EXT, EGL_DRM_DEVICE_FILE_EXT}) {
      if (vendor) break;
      const char* path = eglQueryDeviceStringEXT(egl_device, node);
      if (path != nullptr) vendor = pci_vendor_of_drm_node(path);
    }
  }
  // Catches software renderers by name where the device query is unavailable. It only sets the
  // flag, so a positive answer from the device extensions stands.
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast"}) {
    if (specs_.device_name.starts_with(software)) specs_.is_software_emulated = true;
  }
  specs_.driver_name = vendor ? gpu_vendor_name(*vendor) : gl_string(GL_VENDOR);
  specs_.driver_info = gl_string(GL_VERSION);
  if (specs_.driver_info.empty()) {
    XLOG_ERROR(kTarget, "Failed to get gpu driver info: no GL version text");
    specs_.driver_info = "Unknown Driver";
  }
}

EglDevice::~EglDevice() {
  if (display_ == EGL_NO_DISPLAY) return;
  if (context_ != EGL_NO_CONTEXT) {
    // GL objects can only be deleted with their context current. They are released here by hand
    // because the members' own destructors run after this body, when the context is already gone.
    if (eglGetCurrentContext() != context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    programs_ = {};
    vertex_array_.reset();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // A leftover value could equal the handle of a context created later, and `ensure_current`
    // would then skip binding it.
    made_current = EGL_NO_CONTEXT;
    eglDestroyContext(display_, context_);
  }
  // The display stays initialised: EGL shares one per native display across the process, and
  // terminating it would end the contexts of every other device on it.
}

bool EglDevice::is_lost() { return lost_.load(std::memory_order_acquire); }

// Asks GL only when this device's context is robust and current on the calling thread; otherwise
// it repeats what is already known.
bool EglDevice::check_reset() {
  if (!robust_ || eglGetCurrentContext() != context_) return is_lost();
  GLenum status = GL_NO_ERROR;
  // The query is core from OpenGL 4.5 and comes from the ARB extension before that. With neither,
  // the status stays GL_NO_ERROR.
  if (epoxy_gl_version() >= 45) {
    status = glGetGraphicsResetStatus();
  } else if (epoxy_has_gl_extension("GL_ARB_robustness")) {
    status = glGetGraphicsResetStatusARB();
  }
  if (status != GL_NO_ERROR) {
    // The exchange returns the earlier value, so the loss is logged once even if both this and
    // `note_egl_failure` see it.
    if (!lost_.exchange(true)) XLOG_ERROR(kTarget, "The GPU was reset: status 0x{:04X}", status);
  }
  return is_lost();
}

vara::Result<void> EglDevice::make_current(EGLSurface surface) {
  if (!eglMakeCurrent(display_, surface, surface, context_)) {
    // Forgetting the context makes the next `ensure_current` try again rather than trust a failed
    // binding.
    made_current = EGL_NO_CONTEXT;
    // Fetched once and handed to both users, since a second read would find the error cleared.
    EGLint code = eglGetError();
    note_egl_failure(code);
    return vara::fail(egl_error("Making the context current", code));
  }
  made_current = context_;
  return {};
}

void EglDevice::note_egl_failure(EGLint code) {
  if (code == EGL_CONTEXT_LOST && !lost_.exchange(true)) XLOG_ERROR(kTarget, "The GPU context was lost");
}

vara::Result<void> EglDevice::ensure_current() {
  // Asking EGL costs a system call per question (it checks for a fork); every change of the
  // current context goes through this file.
  if (made_current == context_) return {};
  // Reached when another context, or none, was bound last on this thread. The rebinding carries no
  // surface, so drawing to a window needs `make_current` with its surface.
  return make_current(EGL_NO_SURFACE);
}

// Prefers a configuration of the visual whose alpha matches the request and otherwise takes the
// first one with that visual. For a transparent window, alpha sizes 0 then 8 pick the second; a
// lone 0 is still accepted.
vara::Result<EGLConfig> EglDevice::window_config(std::uint32_t visual_id, bool transparent) {
  EGLConfig best = nullptr;
  for (EGLConfig config : window_configs(display_)) {
    if (static_cast<std::uint32_t>(config_attribute(display_, config, EGL_NATIVE_VISUAL_ID)) != visual_id) continue;
    bool has_alpha = config_attribute(display_, config, EGL_ALPHA_SIZE) >= 8;
    if (has_alpha == transparent) return config;
    if (best == nullptr) best = config;
  }
  if (best == nullptr) return vara::fail("No EGL configuration for the window's visual 0x{:X}", visual_id);
  return best;
}

std::optional<std::uint32_t> EglDevice::window_visual(bool transparent) {
  if (xcb_connection_ == nullptr) return std::nullopt;
  auto* connection = static_cast<xcb_connection_t*>(xcb_connection_);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Stops early if the screen number is beyond the list, which the next line turns into no visual.
  for (int i = 0; i < screen_ && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return std::nullopt;
  const xcb_screen_t* screen = screens.data;
  // Gives 0 for a visual that is not TrueColor or not on this screen, so it can match neither
  // depth 32 nor depth 24 below.
  auto depth_of = [screen](std::uint32_t visual) -> int {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0; xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals)) {
        if (visuals.data->visual_id == visual && visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
          return depths.data->depth;
        }
      }
    }
    return 0;
  };
  // A transparent window needs a 32-bit visual; an opaque one takes the screen's own if it can.
  std::optional<std::uint32_t> found;
  for (EGLConfig config : window_configs(display_)) {
    auto visual = static_cast<std::uint32_t>(config_attribute(display_, config, EGL_NATIVE_VISUAL_ID));
    bool has_alpha = config_attribute(display_, config, EGL_ALPHA_SIZE) >= 8;
    int depth = depth_of(visual);
    // Transparency needs both alpha bits in the configuration and a 32-bit visual; an opaque
    // window goes by depth 24 alone, whatever the alpha size.
    if (transparent ? (has_alpha && depth == 32) : depth == 24) {
      // The root visual wins at once wherever it stands in the list; otherwise the first match is
      // kept while the search goes on.
      if (!transparent && visual == screen->root_visual) return visual;
      if (!found) found = visual;
    }
  }
  return found;
}

}  // namespace dore_linux
