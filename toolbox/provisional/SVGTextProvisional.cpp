// Plain SVG text until embedded fonts come; see SVGTextProvisional.h.
// Texts and family names are escaped for XML, and control characters that
// XML cannot hold are left out, so a document stays well-formed whatever
// the score's texts hold. Main thread only.
#include "SVGTextProvisional.h"

#include "Memory.h"
#include "Resources.h"

#include <math.h>
#include <string.h>

namespace {

// Writes SVG text elements from the text state held in the shared SVGDocument. The picture
// callback first stores font, size, face, angle, position and colour there, then hands the text to
// TeloSVGWriteText, which reads them back. That state stays set after the call, so later text
// written directly uses it until something changes it.
const OSType kTagText = TELO_FOURCC('m', 's', 't', 'r');
const char kDefaultFamily[] = "Helvetica,Arial,sans-serif";
const float kDefaultSize = 12.0f;

// text escaped for XML into a new block (tag 'mstr'); null when short of
// memory. Bytes 0x01-0x1F other than tab, line feed and return are dropped.
char *Escaped(const char *text, size_t n)
{
    // Six bytes is the longest entity (&quot; and &apos;), so n * 6 + 1 holds the worst case and
    // the final zero. A three-byte text reserves 19.
    char *out = (char *)NewPtrMem((Size)(n * 6 + 1), kTagText);
    if (!out)
        return nullptr;
    char *o = out;
    for (size_t i = 0; i < n && text[i]; i++) {
        unsigned char c = (unsigned char)text[i];
        const char *entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;"
                           : c == '\'' ? "&apos;" : nullptr;
        if (entity) {
            size_t k = strlen(entity);
            memcpy(o, entity, k);
            o += k;
        } else if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            *o++ = (char)c;
        }
    }
    *o = 0;
    // The caller owns the block and frees it with DisposePtrMem. Bytes from 0x80 up were copied
    // unchanged, so UTF-8 sequences stay whole.
    return out;
}

} // namespace

extern "C" {

__attribute__((weak)) void TeloSVGInitPathFonts(void) { TeloSVGDocument()->rawPathCounter = 0; }

__attribute__((weak)) void TeloSVGWriteFontDefinitions(void) {}

__attribute__((weak)) void TeloSVGWriteText(const char *text, Boolean escape, const char *family)
{
    SVGDocument &d = *TeloSVGDocument();
    if (!text)
        return;
    const char *name = family ? family : d.textFamily[0] ? d.textFamily : kDefaultFamily;
    char *safeName = Escaped(name, strlen(name));
    // With escape false the text goes out as it is, so the caller must pass valid XML content.
    char *body = escape ? Escaped(text, strlen(text)) : nullptr;
    // Both copies are made before any output, so a shortage of memory drops the whole element and
    // never leaves a half-written tag.
    if (!safeName || (escape && !body)) {
        DisposePtrMem(safeName);
        DisposePtrMem(body);
        return;
    }
    // The tag stays open here; the attributes below must all come before the closing ">".
    TeloSVGWrite("<text x=\"%.2f\" y=\"%.2f\" style=\"font-family:%s; font-size:%.2fpx; opacity:%.3f;\"", d.textH,
                 d.textV, safeName, d.textSize, d.opacity);
    if (d.textFace & 2)
        TeloSVGWriteRaw(" font-style=\"italic\"");
    if (d.textFace & 1)
        TeloSVGWriteRaw(" font-weight=\"bold\"");
    if (d.textFace & 4)
        TeloSVGWriteRaw(" text-decoration=\"underline\"");
    // Outlined text is stroked in the foreground colour and filled with the background colour. The
    // stroke is a tenth of the size: 1.20 for 12.
    if (d.textFace & 8)
        TeloSVGWrite(" stroke=\"#%06lX\" stroke-width=\"%.2f\" fill=\"#%06lX\"", (unsigned long)d.foreColour,
                     d.textSize * 0.1f, (unsigned long)d.backColour);
    else
        TeloSVGWrite(" stroke=\"none\" fill=\"#%06lX\"", (unsigned long)d.foreColour);
    if (d.textAngle != 0)
        TeloSVGWrite(" transform=\"rotate(%d %d %d)\"", (int)d.textAngle, (int)d.textH, (int)d.textV);
    TeloSVGWriteRaw(">");
    TeloSVGWriteRaw(escape ? body : text);
    TeloSVGWriteRaw("</text>\r\n");
    DisposePtrMem(safeName);
    DisposePtrMem(body);
}

__attribute__((weak)) void TeloSVGPictureText(void *, const char *text, int32_t length, int16_t font, int16_t style,
                                              int16_t, const float *, const float *rgb, Boolean, float x, float y,
                                              float size, float, float angle, float)
{
    if (!text || length <= 0)
        return;
    SVGDocument &d = *TeloSVGDocument();
    Str255 name;
    GetFontName(font, name);
    // The name is a Pascal string: byte 0 is its length and the characters follow.
    const char *family = (const char *)name + 1;
    size_t n = name[0];
    // One leading '~' is not part of the family written: "~Arial" becomes "Arial". An empty name
    // leaves the default family list to be used.
    if (n && family[0] == '~')
        family++, n--;
    memcpy(d.textFamily, family, n);
    d.textFamily[n] = 0;
    d.textFontNumber = (uint16_t)font;
    d.textFace = (uint16_t)style;
    d.textSize = size > 0 ? size : kDefaultSize; // 0 is the default size
    d.textAngle = -angle;
    d.textH = x;
    d.textV = y;
    // Components are expected from 0 to 1. Each is scaled to 16 bits and its high byte kept: 0.5
    // gives 32767, then 0x7F. A null rgb keeps the document's current colour.
    if (rgb)
        d.foreColour = (uint32_t)((uint16_t)floorf(rgb[0] * 65535) >> 8) << 16 |
                       (uint32_t)((uint16_t)floorf(rgb[1] * 65535) >> 8) << 8 | (uint16_t)floorf(rgb[2] * 65535) >> 8;
    // The text comes with a length, while TeloSVGWriteText measures with strlen, so it needs a
    // copy ending in zero.
    char *copy = (char *)NewPtrMem(length + 1, kTagText);
    if (!copy)
        return;
    memcpy(copy, text, (size_t)length);
    copy[length] = 0;
    TeloSVGWriteText(copy, true, nullptr);
    DisposePtrMem(copy);
}

} // extern "C"
