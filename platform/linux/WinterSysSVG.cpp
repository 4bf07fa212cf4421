// SVG rendering through librsvg. The document is parsed from memory with
// no base location, so it cannot reach files or the network; librsvg's
// own limits bound its parser. Main thread only.
#include "WinterSysSVG.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

extern "C" int32_t WinterSysRenderSVG(const void *bytes, int32_t size, double docWidth, double docHeight, double sx,
                                      double sy, double angle, uint8_t *pixels, int32_t width, int32_t height,
                                      char *error, int32_t errorRoom)
{
    auto fail = [&](const char *reason) {
        if (error && errorRoom > 0)
            snprintf(error, (size_t)errorRoom, "%s", reason);
        return 0;
    };
    if (!bytes || size <= 0 || !pixels || width <= 0 || height <= 0)
        return fail("nothing to draw");
    if (width > INT32_MAX / 4 || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4)
        return fail("image too wide");
    GError *gerror = nullptr;
    RsvgHandle *handle = rsvg_handle_new_from_data((const guint8 *)bytes, (gsize)size, &gerror);
    if (!handle) {
        char reason[300];
        snprintf(reason, sizeof reason, "unreadable SVG: %s", gerror ? gerror->message : "parse error");
        if (gerror)
            g_error_free(gerror);
        return fail(reason);
    }
    memset(pixels, 0, (size_t)width * height * 4);
    cairo_surface_t *surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t *cr = cairo_create(surface);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, -angle * M_PI / 180.0);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -docWidth / 2.0, -docHeight / 2.0);
    // Sizes in units (210mm) are measured in their number alone: the
    // document's own pixel size is brought to that many user units.
    RsvgRectangle viewport = {0, 0, docWidth, docHeight};
    gdouble pixelWidth = 0, pixelHeight = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &pixelWidth, &pixelHeight) && pixelWidth > 0 &&
        pixelHeight > 0) {
        cairo_scale(cr, docWidth / pixelWidth, docHeight / pixelHeight);
        viewport.width = pixelWidth;
        viewport.height = pixelHeight;
    }
    gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (!drawn) {
        char reason[300];
        snprintf(reason, sizeof reason, "SVG not drawn: %s", gerror ? gerror->message : "render error");
        if (gerror)
            g_error_free(gerror);
        return fail(reason);
    }
    return 1;
}
