// Owners of cairo's reference-counted objects.
#pragma once

#include <cairo.h>

#include <memory>

namespace vx::spreadsheet::render {

// Deleter for SurfaceHandle. cairo_surface_destroy drops one reference, so the surface stays alive
// while other holders keep theirs.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;

}  // namespace vx::spreadsheet::render
