// SVG text drawing. Text is UTF-8; plain text elements escape XML's
// special characters as character references and leave out the control
// characters XML cannot hold, and glyph text writes every character as a
// whole code point, so a document stays well-formed whatever the score's
// texts hold. Every call leaves the text state as it found it.
#include "TeloSVGText.h"

#include "TeloSVGDefs.h"
#include "TeloSVGFonts.h"

#include "ColorManager.h"
#include "FontEquivalence.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenOpacity.h"
#include "OffscreenPixels.h"
#include "PngCodec.h"
#include "PortText.h"
#include "Resources.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "UnicodeCase.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

// Text calls become markup in the shared SVG document, whose record also holds the current family,
// size, face, angle, position and colours. The setters fill that record, and the drawing calls
// read it, so they have to come first. Drawing runs through TeloSVGDrawUTFString, which adds a
// shadow if asked and then chooses between an embedded image, a plain text element and references
// to glyph outlines. Glyph drawing falls back to text elements for characters its font lacks.
// TeloSVGPictureText sets the whole text state from its arguments and then takes the same path.
const OSType kTagText = TELO_FOURCC('m', 's', 't', 'r');
const OSType kTagRange = TELO_FOURCC('s', 'v', 'g', 's');
const OSType kTagFontMap = TELO_FOURCC('f', 'n', 'i', 'd');
const char kDefaultFamily[] = "Helvetica,Arial,sans-serif";
const char kMissingFamily[] = "Times";
const float kDefaultSize = 12.0f;
const int32_t kMaxUTFChar = 263;
enum { kFaceBold = 1, kFaceItalic = 2, kFaceUnderline = 4, kFaceOutline = 8, kFaceShadow = 16 };

struct FamilyOfNumber {
    int16_t number;
    const char *families;
};
const FamilyOfNumber kFamilies[] = {
    {2, "New York,Times,Times New Roman,Palatino,serif"},
    {3, "Geneva,Helvetica,Arial,sans-serif"},
    {4, "Monaco,Helvetica,Arial,sans-serif"},
    {14, "Courier,Courier New,mono,sans-serif"},
    {20, "Times,Times New Roman,Palatino,serif"},
};

// One record of the font map. The map is a handle holding these back to back with no header, so
// its count is the handle size divided by the record size.
struct FontMapEntry {
    int16_t number;
    char name[512];
};

void SetFamily(const char *name)
{
    SVGDocument &d = *TeloSVGDocument();
    // Longer names are cut to the field. A null name gives an empty family, for which
    // TeloSVGWriteText uses the default list.
    snprintf(d.textFamily, sizeof d.textFamily, "%s", name ? name : "");
}

// One UTF-8 character from text (n bytes left): its code point and length;
// a byte that starts no valid sequence is taken alone as 0xFFFD.
uint32_t DecodeUTF8(const unsigned char *p, size_t n, size_t *length)
{
    unsigned char c = p[0];
    *length = 1;
    if (c < 0x80)
        return c;
    // Continuation bytes and 0xC0 or 0xC1 get 0, as none of them can start a sequence. Bytes from
    // 0xF5 up fall through to 3 and are turned down by the last part of the next test.
    size_t need = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (!need || need > n || (c >= 0xF0 && need != 4) )
        return 0xFFFD;
    // The first byte gives its low bits and each further byte six more: E2 82 AC goes from 0x2 to
    // 0x82 to 0x20AC. On a failure the length is still 1, so the caller resumes at the very next
    // byte.
    uint32_t v = need == 2 ? c & 0x1F : need == 3 ? c & 0x0F : c & 0x07;
    for (size_t i = 1; i < need; i++) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xFFFD;
        v = v << 6 | (p[i] & 0x3F);
    }
    // Refuses characters written with more bytes than they need and values above the Unicode
    // range. Surrogates written in three bytes do pass, and XMLChar sorts them out for glyph text.
    if ((need == 3 && v < 0x800) || (need == 4 && (v < 0x10000 || v > 0x10FFFF)))
        return 0xFFFD;
    *length = need;
    return v;
}

bool IsRightToLeft(uint32_t c)
{
    if (c > 0xFFFF)
        return false;
    // UniCharRLType is asked only about 16-bit characters; those above count as left to right.
    int32_t type = UniCharRLType((int32_t)c);
    return type == 1 || type == 2;
}

// Whether XML 1.0 can hold the character at all.
bool XMLChar(uint32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Text escaped for a text element or an attribute, into a new block.
char *Escaped(const char *text)
{
    size_t n = strlen(text);
    // Six is the longest a byte can become, as in "&#x26;" for an ampersand, and one more holds
    // the final zero. The caller disposes of the block.
    char *out = NewPtrMem((Size)(n * 6 + 1), kTagText);
    if (!out)
        return nullptr;
    char *o = out;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        unsigned char c = *p;
        if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D)
            continue;
        // Bytes from 0x80 up are copied as they are, which keeps UTF-8 sequences whole.
        if (c < 0x20 || strchr("!\"#$%&'<>", c))
            o += sprintf(o, "&#x%02x;", c);
        else
            *o++ = (char)c;
    }
    *o = 0;
    return out;
}

// A temporary port for measuring and rendering; restores the current one.
struct TemporaryPort {
    GrafPort *saved;
    Offscreen *port;
};

bool OpenTemporaryPort(TemporaryPort *t, int16_t width, int16_t height)
{
    // Noted before the offscreen is made, so CloseTemporaryPort can put the old port back even
    // when opening failed. Every caller closes in that case too.
    t->saved = qd.thePort;
    Rect r = {0, 0, height < 1 ? (int16_t)1 : height, width < 1 ? (int16_t)1 : width};
    t->port = OffscreenCreate(&r);
    if (!t->port)
        return false;
    _SetPort(t->port);
    return true;
}

void CloseTemporaryPort(TemporaryPort *t)
{
    // The old port is made current first, so that the offscreen is not the current port when it is
    // closed.
    _SetPort(t->saved);
    if (t->port)
        TeloClosePortOffscreen(t->port);
    t->port = nullptr;
}

// Width of a character in Times at the text size and face.
float MissingCharWidth(uint32_t c)
{
    SVGDocument &d = *TeloSVGDocument();
    char bytes[8];
    size_t n = 0;
    // The text engine measures UTF-8, so the code point is written back into one to four bytes.
    if (c < 0x80) {
        bytes[n++] = (char)c;
    } else if (c < 0x800) {
        bytes[n++] = (char)(0xC0 | c >> 6);
        bytes[n++] = (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes[n++] = (char)(0xE0 | c >> 12);
        bytes[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = (char)(0x80 | (c & 0x3F));
    } else {
        bytes[n++] = (char)(0xF0 | c >> 18);
        bytes[n++] = (char)(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = (char)(0x80 | (c & 0x3F));
    }
    TemporaryPort t;
    if (!OpenTemporaryPort(&t, 1, 1)) {
        CloseTemporaryPort(&t);
        return 0;
    }
    int16_t id = 0;
    GetClosestIDFontFromName(kMissingFamily, &id, nullptr);
    TextFont(id);
    TextSize((float)(int32_t)d.textSize);
    TextFace((int16_t)d.textFace);
    float width = UTFTextWidth(t.port, bytes, 0, (int32_t)n);
    CloseTemporaryPort(&t);
    return width;
}

// Right-to-left text rendered by the platform's text engine, embedded as a
// PNG image in the fore colour.
void DrawAsImage(const char *text, float scale)
{
    SVGDocument &d = *TeloSVGDocument();
    if (scale <= 0)
        scale = 1;
    // The image is drawn in finer pixels and shrunk by scale when placed: size 12 at scale 0.24 is
    // rendered 50 pixels high.
    float pixels = d.textSize / scale;
    TemporaryPort t;
    if (!OpenTemporaryPort(&t, 1, 1)) {
        CloseTemporaryPort(&t);
        return;
    }
    int16_t font = (int16_t)TeloGetFontIDFromName(d.textFamily);
    TextFont(font);
    TextFace((int16_t)d.textFace);
    TextSize(pixels);
    TeloFontInfo info;
    GetFontInfo(&info);
    int32_t length = (int32_t)strlen(text);
    float width = UTFTextWidth(t.port, text, 0, length);
    float ascent = ceilf(info.ascent), descent = ceilf(info.descent);
    // One text size of room is left on each side, for strokes that reach beyond the measured
    // width.
    int32_t w = (int32_t)ceilf(width + 2 * pixels), h = (int32_t)(ascent + descent);
    CloseTemporaryPort(&t);
    // Tested before the sides are narrowed to 16 bits for the port.
    if (w < 1 || h < 1 || w > 30000 || h > 30000)
        return;
    // A second port is needed because the image's size is known only after measuring, and the
    // first is already closed. Font, face and size therefore have to be set again.
    TemporaryPort image;
    if (!OpenTemporaryPort(&image, (int16_t)w, (int16_t)h)) {
        CloseTemporaryPort(&image);
        return;
    }
    Rect all = {0, 0, (int16_t)h, (int16_t)w};
    // White text on black makes the brightness of each pixel its coverage, which then serves as
    // opacity.
    RGBColor black = {0, 0, 0}, white = {65535, 65535, 65535};
    RGBForeColor(&black);
    PaintRect(&all);
    RGBForeColor(&white);
    TextFont(font);
    TextFace((int16_t)d.textFace);
    TextSize(pixels);
    FMoveTo(pixels, ascent);
    UTFDrawText(image.port, text, 0, length, 0);
    OffscreenCreateOpacityFromLuminance(image.port);
    uint8_t red = (uint8_t)(d.foreColour >> 16), green = (uint8_t)(d.foreColour >> 8), blue = (uint8_t)d.foreColour;
    for (int16_t y = 0; y < h; y++)
        for (int16_t x = 0; x < w; x++) {
            uint8_t r, g, b, a;
            OffscreenGetPixel(image.port, x, y, &r, &g, &b, &a);
            // Each pixel gets the fore colour and keeps its opacity, so smoothed edges blend with
            // whatever lies beneath.
            OffscreenSetPixel(image.port, x, y, red, green, blue, a);
        }
    Handle png = CvtOffscreenToPngHandle(image.port, true, true, "", "", "", "");
    if (png) {
        // Top, left, bottom, right in document units. The text was drawn one text size in from the
        // left edge, so the image starts that much before textH and the first character lands on
        // it.
        float r[4] = {d.textV - ascent * scale, d.textH - d.textSize, 0, 0};
        r[2] = r[0] + h * scale;
        r[3] = r[1] + w * scale;
        TeloSVGDrawImage("png", nullptr, r, png);
        DisposeHandleMem(png);
    }
    CloseTemporaryPort(&image);
}

void OpenGroup(float s, int16_t synthesised)
{
    SVGDocument &d = *TeloSVGDocument();
    // Inside the group the units are the font's own. The negative vertical scale turns outlines
    // drawn with y upwards the right way up in SVG, where y runs down.
    TeloSVGWrite("<g transform=\"translate(%.6f %.6f) scale(%.6f,%.6f)", d.textH, d.textV, s, -s);
    if (synthesised & kFaceItalic)
        TeloSVGWriteRaw(" skewX(10)");
    // The sign is the opposite of the one TeloSVGWriteText uses, because the flipped axis above
    // reverses the sense of turning.
    if (d.textAngle != 0)
        TeloSVGWrite(" rotate(%d)", (int)-d.textAngle);
    TeloSVGWriteRaw("\"");
    if (synthesised & kFaceOutline)
        TeloSVGWrite(" stroke=\"#%06lX\" stroke-width=\"%.2f\" fill=\"#%06lX\"", (unsigned long)d.foreColour,
                     d.textSize / 60.0f / s, (unsigned long)d.backColour);
    else
        TeloSVGWrite(" stroke=\"none\" fill=\"#%06lX\"", (unsigned long)d.foreColour);
    if (d.opacity < 1.0f)
        TeloSVGWrite(" opacity=\"%.3f\"", d.opacity);
    TeloSVGWriteRaw(">\r\n");
}

void DrawOnce(const char *text, float scale)
{
    SVGDocument &d = *TeloSVGDocument();
    size_t length;
    uint32_t first = text[0] ? DecodeUTF8((const unsigned char *)text, strlen(text), &length) : 0;
    // Only the first character decides on the image. Right-to-left characters further on are dealt
    // with in TeloSVGDisplayCustomChars.
    if (first && IsRightToLeft(first)) {
        DrawAsImage(text, scale);
        return;
    }
    // Bits 1 and 2, bold and italic, pick the font's variant. Without a known font for the family
    // the viewer has to supply one, so a text element is written.
    if (!d.textFamily[0] || NumSVGFont(d.textFamily, (int16_t)(d.textFace & 3)) == -1)
        TeloSVGWriteText(text, true, nullptr);
    else
        TeloSVGDisplayCustomChars(text);
}

} // namespace

extern "C" {

void TeloSVGTextFontNum(int16_t number)
{
    SVGDocument &d = *TeloSVGDocument();
    // A number that was just set together with a name keeps that name. Otherwise the family comes
    // from the table, or is the default list for numbers not in it.
    if ((uint16_t)number != d.textFontNumber) {
        const char *families = kDefaultFamily;
        for (const FamilyOfNumber &f : kFamilies)
            if (f.number == number)
                families = f.families;
        SetFamily(families);
    }
    // Forgets the number, so that the next ordinary one sets its family from the table again.
    d.textFontNumber = 0xFFFF;
}

void TeloSVGTextFontStr(const char *name, int16_t number)
{
    SetFamily(name);
    TeloSVGDocument()->textFontNumber = (uint16_t)number;
}

void TeloSVGTextSize(float size) { TeloSVGDocument()->textSize = size; }

void TeloSVGTextFace(int16_t face) { TeloSVGDocument()->textFace = (uint16_t)face; }

// Stored with the sign turned, which is the form both writers expect. TeloSVGPictureText does the
// same.
void TeloSVGTextAngle(float angle) { TeloSVGDocument()->textAngle = -angle; }

void TeloSVGTextMode(int16_t) {}

void TeloSVGSpaceExtra(float) {}

void TeloSVGWriteText(const char *text, Boolean escape, const char *family)
{
    SVGDocument &d = *TeloSVGDocument();
    if (!text)
        return;
    // A family passed in wins over the document's, and an empty document family gives way to the
    // default list.
    const char *name = family ? family : d.textFamily[0] ? d.textFamily : kDefaultFamily;
    // A family name is the font's own: it is escaped like the text.
    char *safeName = Escaped(name);
    char *body = escape ? Escaped(text) : nullptr;
    if (!safeName || (escape && !body)) {
        DisposePtrMem(safeName);
        DisposePtrMem(body);
        return;
    }
    TeloSVGWrite("<text x=\"%.2f\" y=\"%.2f\" style=\"font-family:%s; font-size:%.2fpx; opacity:%.3f;\"", d.textH,
                 d.textV, safeName, d.textSize, d.opacity);
    if (d.textFace & kFaceItalic)
        TeloSVGWriteRaw(" font-style=\"italic\"");
    if (d.textFace & kFaceBold)
        TeloSVGWriteRaw(" font-weight=\"bold\"");
    if (d.textFace & kFaceUnderline)
        TeloSVGWriteRaw(" text-decoration=\"underline\"");
    if (d.textFace & kFaceOutline)
        TeloSVGWrite(" stroke=\"#%06lX\" stroke-width=\"%.2f\" fill=\"#%06lX\"", (unsigned long)d.foreColour,
                     d.textSize * 0.1f, (unsigned long)d.backColour);
    else
        TeloSVGWrite(" stroke=\"none\" fill=\"#%06lX\"", (unsigned long)d.foreColour);
    if (d.textAngle != 0)
        TeloSVGWrite(" transform=\"rotate(%d %d %d)\"", (int)d.textAngle, (int)d.textH, (int)d.textV);
    TeloSVGWriteRaw(">");
    // Without escaping the text goes out exactly as given, so such a caller must pass finished
    // markup, as the character references for missing glyphs are.
    TeloSVGWriteRaw(escape ? body : text);
    TeloSVGWriteRaw("</text>\r\n");
    DisposePtrMem(safeName);
    DisposePtrMem(body);
}

void TeloSVGDisplayCustomChars(const char *text)
{
    SVGDocument &d = *TeloSVGDocument();
    if (!text)
        return;
    size_t n = strlen(text);
    // One right-to-left character anywhere sends the whole string out as a text element, since the
    // loop below simply places glyphs from left to right.
    for (size_t i = 0, k; i < n; i += k)
        if (IsRightToLeft(DecodeUTF8((const unsigned char *)text + i, n - i, &k))) {
            TeloSVGWriteText(text, true, nullptr);
            return;
        }
    int32_t index = NumSVGFont(d.textFamily, (int16_t)(d.textFace & 3));
    SVGFontRecord *font = TeloSVGGetFont(index);
    if (!font) {
        TeloSVGWriteText(text, true, nullptr);
        return;
    }
    // Document units per font unit: size 12 with 1000 units to the em gives 0.012. With no em size
    // s is 0, and every character then takes the path for missing ones.
    float s = font->unitsPerEm ? d.textSize / font->unitsPerEm : 0;
    int16_t fontFace = font->face;
    float underlinePosition = font->underlinePosition * s, underlineThickness = font->underlineThickness * s;
    // Styles asked for that the font lacks and that have to be imitated. Bold italic (3) with a
    // font that is only bold (1) leaves 2, so the group is slanted but not thickened.
    int16_t synthesised = (int16_t)(d.textFace & ~fontFace & (kFaceBold | kFaceItalic | kFaceOutline));
    float advance = 0;
    bool open = false;
    char id[32];
    for (size_t i = 0, k; i < n; i += k) {
        uint32_t c = DecodeUTF8((const unsigned char *)text + i, n - i, &k);
        if (!XMLChar(c))
            continue;
        uint32_t glyphId = 0;
        float glyphAdvance = 0;
        uint8_t hasPath = 0;
        // The lookup takes 16-bit characters, so those above count as missing.
        float scale = c <= 0xFFFF ? GetSVGChar(d.textFamily, (uint16_t)c, fontFace, &glyphId, &glyphAdvance, &hasPath,
                                               d.textSize)
                                  : 0;
        if (scale > 0 && s > 0) {
            if (!open) {
                OpenGroup(s, synthesised);
                open = true;
            }
            // A character without an outline, such as a blank, writes nothing but still moves the
            // position on.
            if (hasPath) {
                TeloSVGFontIdString(glyphId, id);
                // Bold is imitated by four copies side by side. At s = 0.012 the step is 300 *
                // 0.012 + 12 = 15.6 font units, so they lie at 0, 15.6, 31.2 and 46.8.
                float d1 = (synthesised & kFaceBold) ? 300 * s + 12 : 0;
                int copies = (synthesised & kFaceBold) ? 4 : 1;
                for (int copy = 0; copy < copies; copy++)
                    TeloSVGWrite("<use x=\"%.2f\" xlink:href=\"#%s-%lX\" />\r\n", advance / s + copy * d1, id,
                                 (unsigned long)c);
            }
            advance += glyphAdvance;
            continue;
        }
        // A text element has to stand outside the group, whose flip and scale would distort it.
        // The next glyph found opens a new group at the same origin, and the running advance keeps
        // its place in the line.
        if (open) {
            TeloSVGWriteRaw("</g>\r\n");
            open = false;
        }
        printf("TeloSVGDisplayCustomChars :  unicode '%x' not found in font '%s'\n", (unsigned)c, d.textFamily);
        char reference[16];
        snprintf(reference, sizeof reference, "&#x%04x;", (unsigned)c);
        float h = d.textH;
        // TeloSVGWriteText places its element at textH, so the position is moved for this one
        // character and put back for the groups that follow.
        d.textH = h + advance;
        TeloSVGWriteText(reference, false, kMissingFamily);
        d.textH = h;
        advance += (float)(int32_t)MissingCharWidth(c);
    }
    if ((d.textFace & kFaceUnderline) && open && s > 0)
        TeloSVGWrite("<line x1=\"0\" y1=\"%.6f\" x2=\"%.6f\" y2=\"%.6f\" style=\"stroke-width:%.6f; fill:none; "
                     "stroke:#%06lx; stroke-linecap:butt; opacity:1.000;\"/>\r\n",
                     underlinePosition / s, advance / s, underlinePosition / s, underlineThickness / s,
                     (unsigned long)d.foreColour);
    if (open)
        TeloSVGWriteRaw("</g>\r\n");
}

void TeloSVGDrawUTFString(const char *text, float scale)
{
    SVGDocument &d = *TeloSVGDocument();
    if (!text)
        return;
    // The shadow goes first so that the text lies over it. It is moved by a twentieth of the text
    // size to the right and down, and is drawn without outline.
    if (d.textFace & kFaceShadow) {
        float h = d.textH, v = d.textV;
        uint32_t fore = d.foreColour;
        uint16_t face = d.textFace;
        d.textFace = (uint16_t)(face & ~(kFaceOutline | kFaceShadow));
        d.textH += 0.05f * d.textSize;
        d.textV += 0.05f * d.textSize;
        uint32_t lighter = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
            uint32_t c = (fore >> shift) & 0xFF;
            // Each channel goes four fifths of the way to white: 0 becomes 255 * 80 / 100 = 204,
            // so black text has a light grey shadow.
            lighter |= (c + (255 - c) * 80 / 100) << shift;
        }
        d.foreColour = lighter;
        DrawOnce(text, scale);
        // The text itself needs the caller's position, colour and face again, and they also have
        // to be intact for later calls.
        d.textH = h;
        d.textV = v;
        d.foreColour = fore;
        d.textFace = face;
    }
    DrawOnce(text, scale);
}

void TeloSVGDrawUTFChar(const char *bytes, int16_t count, float, float scale)
{
    if (!bytes || count <= 0)
        return;
    char copy[kMaxUTFChar + 1];
    // Longer input is cut to what the buffer holds beside the terminating zero.
    int32_t n = count > kMaxUTFChar ? kMaxUTFChar : count;
    memcpy(copy, bytes, (size_t)n);
    copy[n] = 0;
    TeloSVGDrawUTFString(copy, scale);
}

void TeloSVGDrawUTFText(const char *text, int16_t offset, int16_t length, float scale)
{
    if (!text || offset < 0 || length <= 0)
        return;
    // Offset and length count bytes, and text must hold that many. The drawing calls work on
    // zero-terminated strings, hence the copy.
    char *copy = NewPtrMem(length + 1, kTagRange);
    if (!copy)
        return;
    memcpy(copy, text + offset, (size_t)length);
    copy[length] = 0;
    TeloSVGDrawUTFString(copy, scale);
    DisposePtrMem(copy);
}

void TeloSVGPictureText(void *context, const char *text, int32_t length, int16_t font, int16_t style, int16_t,
                        const float *, const float *rgb, Boolean, float x, float y, float size, float, float angle,
                        float scale)
{
    if (!text || length <= 0)
        return;
    SVGDocument &d = *TeloSVGDocument();
    Str255 pascal;
    GetFontName(font, pascal);
    char name[512];
    // A Str255 begins with its length and has no final zero. At most 255 characters are copied, so
    // the terminator fits too.
    memcpy(name, pascal + 1, pascal[0]);
    name[pascal[0]] = 0;
    // The page's font map names each font number once.
    Handle map = (Handle)context;
    const char *family = name;
    // Without a map the system's name for the font is used directly. With one, the name stored
    // when the number was first met applies to every later use.
    if (map) {
        int32_t count = (int32_t)(GetTailleHandle(map) / (Size)sizeof(FontMapEntry));
        FontMapEntry *found = nullptr;
        for (int32_t i = 0; i < count && !found; i++)
            if (((FontMapEntry *)*map)[i].number == font)
                found = &((FontMapEntry *)*map)[i];
        if (!found) {
            FontMapEntry e;
            memset(&e, 0, sizeof e);
            e.number = font;
            snprintf(e.name, sizeof e.name, "%s", name);
            PtrAndHandMem(&e, map, sizeof e);
            // The size tells whether the record was added; if not, the name already at hand is
            // used. The address is taken only now, because growing a handle can move its block.
            if (GetTailleHandle(map) == (Size)((count + 1) * sizeof e))
                found = &((FontMapEntry *)*map)[count];
        }
        if (found) {
            snprintf(name, sizeof name, "%s", found->name);
            family = name;
        }
    }
    // A leading "~" is not passed on as part of the family name.
    if (family[0] == '~')
        family++;
    SetFamily(family);
    // These settings stay in the document after the call and apply to later text. The fore colour
    // is replaced only when rgb is given.
    d.textFontNumber = (uint16_t)font;
    d.textFace = (uint16_t)style;
    d.textSize = size > 0 ? size : kDefaultSize; // 0 is the default size
    d.textAngle = -angle;
    d.textH = x;
    d.textV = y;
    if (rgb) {
        uint32_t c[3];
        for (int i = 0; i < 3; i++)
            c[i] = (uint32_t)((uint16_t)floorf(rgb[i] * 65535) >> 8);
        d.foreColour = c[0] << 16 | c[1] << 8 | c[2];
    }
    char *copy = NewPtrMem(length + 1, kTagText);
    if (!copy)
        return;
    memcpy(copy, text, (size_t)length);
    copy[length] = 0;
    TeloSVGDrawUTFString(copy, scale);
    DisposePtrMem(copy);
}

// Starts empty. Passed as the context of TeloSVGPictureText, it gains one record for each new font
// number, so one map should serve all the text that is to share names.
Handle TeloSVGNewFontMap(void) { return NewHandleMem(0, kTagFontMap); }

} // extern "C"
