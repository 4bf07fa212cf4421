// SVG rendering through librsvg. The document is parsed from memory with
// no base location, so it cannot reach files or the network; librsvg's
// own limits bound its parser. Main thread only.
#include "WinterSysSVG.h"

#include <cairo.h>
#include <ctype.h>
#include <librsvg/rsvg.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Elements drawn through <use> references, at most: a picture with more
// (a fan of uses of uses, each multiplying the last) would keep librsvg
// busy for seconds up to its own limit. Our own pages use one per glyph.
const double kMaxUseInstances = 100000;

struct SvgElement {
    std::string id;
    std::vector<std::string> uses; // the targets of the <use> elements inside it
};

// The value of attribute `name` in the tag text [p, end), or empty.
std::string Attribute(const char *p, const char *end, const char *name)
{
    const size_t n = strlen(name);
    for (const char *q = p; q + n < end; q++) {
        if (strncmp(q, name, n) != 0 || (q > p && !isspace((unsigned char)q[-1])))
            continue;
        const char *r = q + n;
        while (r < end && isspace((unsigned char)*r))
            r++;
        if (r >= end || *r != '=')
            continue;
        r++;
        while (r < end && isspace((unsigned char)*r))
            r++;
        if (r >= end || (*r != '"' && *r != '\''))
            continue;
        const char quote = *r++;
        const char *v = r;
        while (r < end && *r != quote)
            r++;
        return std::string(v, (size_t)(r - v));
    }
    return std::string();
}

// How many elements the document's <use> references draw in all, each
// reference drawing its target and everything the target refers to; a
// quick scan of the tags, not a parse (librsvg parses). Stops counting once
// past the limit.
double UseInstances(const char *bytes, int32_t size)
{
    std::vector<SvgElement> elements;
    std::map<std::string, size_t> byId;
    std::vector<size_t> open; // indices of the open elements
    std::vector<std::string> rootUses; // every reference, where it stands
    const char *p = bytes, *end = bytes + size;
    while (p < end) {
        const char *lt = (const char *)memchr(p, '<', (size_t)(end - p));
        if (!lt)
            break;
        if (end - lt >= 4 && strncmp(lt, "<!--", 4) == 0) {
            const char *close = (const char *)memmem(lt, (size_t)(end - lt), "-->", 3);
            p = close ? close + 3 : end;
            continue;
        }
        if (end - lt >= 9 && strncmp(lt, "<![CDATA[", 9) == 0) {
            const char *close = (const char *)memmem(lt, (size_t)(end - lt), "]]>", 3);
            p = close ? close + 3 : end;
            continue;
        }
        const char *gt = (const char *)memchr(lt, '>', (size_t)(end - lt));
        if (!gt)
            break;
        p = gt + 1;
        if (lt[1] == '?' || lt[1] == '!')
            continue;
        if (lt[1] == '/') {
            if (!open.empty())
                open.pop_back();
            continue;
        }
        const bool selfClosing = gt > lt && gt[-1] == '/';
        const char *name = lt + 1;
        size_t nameLength = 0;
        while (name + nameLength < gt && !isspace((unsigned char)name[nameLength]) && name[nameLength] != '/')
            nameLength++;
        const bool use = nameLength == 3 && strncmp(name, "use", 3) == 0;
        if (use) {
            std::string target = Attribute(name, gt, "xlink:href");
            if (target.empty())
                target = Attribute(name, gt, "href");
            if (!target.empty() && target[0] == '#') {
                target.erase(0, 1);
                // Drawn where it stands, and again by every reference to
                // an enclosing element with an id.
                for (size_t k : open)
                    if (!elements[k].id.empty())
                        elements[k].uses.push_back(target);
                rootUses.push_back(target);
            }
        }
        SvgElement e;
        e.id = Attribute(name, gt, "id");
        elements.push_back(e);
        const size_t index = elements.size() - 1;
        if (!e.id.empty() && byId.find(e.id) == byId.end())
            byId[e.id] = index;
        if (!selfClosing)
            open.push_back(index);
    }
    // What one reference to an element draws, memoised; a cycle draws
    // nothing more (librsvg refuses it).
    std::vector<double> drawn(elements.size(), -1);
    std::vector<char> visiting(elements.size(), 0);
    std::function<double(const std::string &)> count = [&](const std::string &id) -> double {
        auto it = byId.find(id);
        if (it == byId.end())
            return 0;
        const size_t k = it->second;
        if (drawn[k] >= 0)
            return drawn[k];
        if (visiting[k])
            return 0;
        visiting[k] = 1;
        double total = 1;
        for (const std::string &t : elements[k].uses) {
            total += count(t);
            if (total > kMaxUseInstances)
                break;
        }
        visiting[k] = 0;
        drawn[k] = total;
        return total;
    };
    double total = 0;
    for (const std::string &t : rootUses) {
        total += count(t);
        if (total > kMaxUseInstances)
            break;
    }
    return total;
}

} // namespace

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
    if (UseInstances((const char *)bytes, size) > kMaxUseInstances)
        return fail("SVG too complex: its references draw more than 100000 elements");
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
