// cairo, opened when a chart is first drawn: the commands that draw none
// start without it and the some fifteen libraries it needs (pixman,
// fontconfig, FreeType, libpng, X11...).

#include "LazyLibrary.h"

#include <cairo-svg.h>
#include <cairo.h>

namespace {
constexpr const char *kCairo = "libcairo.so.2";
} // namespace

#define LAZY_CAIRO(result, name, parameters, arguments)                                            \
    TONVERA_LAZY_FUNCTION(kCairo, result, name, parameters, arguments)

LAZY_CAIRO(void, cairo_arc,
           (cairo_t * cr, double x, double y, double radius, double from, double to),
           (cr, x, y, radius, from, to))
LAZY_CAIRO(cairo_t *, cairo_create, (cairo_surface_t * target), (target))
LAZY_CAIRO(void, cairo_destroy, (cairo_t * cr), (cr))
LAZY_CAIRO(void, cairo_fill, (cairo_t * cr), (cr))
LAZY_CAIRO(cairo_surface_t *, cairo_image_surface_create,
           (cairo_format_t format, int width, int height), (format, width, height))
LAZY_CAIRO(void, cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))
LAZY_CAIRO(void, cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))
LAZY_CAIRO(void, cairo_paint, (cairo_t * cr), (cr))
LAZY_CAIRO(void, cairo_rectangle, (cairo_t * cr, double x, double y, double width, double height),
           (cr, x, y, width, height))
LAZY_CAIRO(void, cairo_select_font_face,
           (cairo_t * cr, const char *family, cairo_font_slant_t slant, cairo_font_weight_t weight),
           (cr, family, slant, weight))
LAZY_CAIRO(void, cairo_set_dash, (cairo_t * cr, const double *dashes, int count, double offset),
           (cr, dashes, count, offset))
LAZY_CAIRO(void, cairo_set_font_size, (cairo_t * cr, double size), (cr, size))
LAZY_CAIRO(void, cairo_set_line_width, (cairo_t * cr, double width), (cr, width))
LAZY_CAIRO(void, cairo_set_source_rgb, (cairo_t * cr, double red, double green, double blue),
           (cr, red, green, blue))
LAZY_CAIRO(void, cairo_show_text, (cairo_t * cr, const char *text), (cr, text))
LAZY_CAIRO(cairo_status_t, cairo_status, (cairo_t * cr), (cr))
LAZY_CAIRO(const char *, cairo_status_to_string, (cairo_status_t status), (status))
LAZY_CAIRO(void, cairo_stroke, (cairo_t * cr), (cr))
LAZY_CAIRO(void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
LAZY_CAIRO(void, cairo_surface_finish, (cairo_surface_t * surface), (surface))
LAZY_CAIRO(cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
LAZY_CAIRO(cairo_status_t, cairo_surface_write_to_png_stream,
           (cairo_surface_t * surface, cairo_write_func_t write, void *closure),
           (surface, write, closure))
LAZY_CAIRO(cairo_surface_t *, cairo_svg_surface_create_for_stream,
           (cairo_write_func_t write, void *closure, double width, double height),
           (write, closure, width, height))
LAZY_CAIRO(void, cairo_text_extents,
           (cairo_t * cr, const char *text, cairo_text_extents_t *extents), (cr, text, extents))
