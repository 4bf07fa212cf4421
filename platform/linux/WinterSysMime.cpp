// File types, icons and image previews; see WinterSysMime.h. Files of the
// MIME database are read whole (they are small text files) and searched
// as bytes.
#include "WinterSysMime.h"

#include "CopyBits.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "OffscreenResample.h"
#include "TeloSVGRead.h"
#include "TeloAntiAlaisDraw.h"
#include "WinterSysFiles.h"
#include "WinterSysStartup.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

namespace {

// Searched after the user's own data folder, in this order.
const char *const kSystemDataFolders[] = {"/usr/local/share/", "/usr/share/"};
// Largest first, so an icon is scaled down rather than up where there is a choice.
const char *const kIconSizes[] = {"512x512", "256x256", "128x128", "64x64", "32x32", "24x24", "16x16"};
const char *const kImageExtensions[] = {"png", "jpg", "jpeg", "bmp", "svg"};
// Tried in this order whatever the desktop's language is. The closing quote belongs to each tag,
// so "en" does not match an "en_GB" comment.
const char *const kCommentTags[] = {"<comment xml:lang=\"fr\"", "<comment xml:lang=\"en\"",
                                    "<comment xml:lang=\"en_GB\"", "<comment>"};
const int16_t kTransferMode = 16;
// 64 MB, which also keeps a file's length within the int32_t handed to the image decoder.
const long kMaxDataFile = 64L << 20;

std::vector<std::string> DataFolders()
{
    char home[4096];
    home[0] = 0;
    WIGetHomeDir(home);
    // The user's folder comes first. The searches stop at their first hit, so a file there takes
    // precedence over a system one of the same name.
    std::vector<std::string> folders = {std::string(home) + "/.local/share/"};
    for (const char *f : kSystemDataFolders)
        folders.push_back(f);
    return folders;
}

bool ReadFile(const std::string &path, std::string &out)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out.clear();
    char buf[8192];
    size_t n;
    // Reading stops once the limit is reached, and what was read by then counts as the file's
    // contents.
    while ((n = fread(buf, 1, sizeof buf, f)) > 0 && (long)out.size() < kMaxDataFile)
        out.append(buf, n);
    // fopen can succeed on a directory on Linux; the read then fails, and this test turns it into
    // a failure.
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Cuts src to fit and always ends it with a zero byte. size must be at least 1, since size - 1
// would wrap round at 0.
void CopyBounded(char *dst, const std::string &src, size_t size)
{
    size_t n = src.size() < size - 1 ? src.size() : size - 1;
    memcpy(dst, src.data(), n);
    dst[n] = 0;
}

// The extension of path's file name, without its dot; empty when none.
std::string ExtensionOf(const char *path)
{
    // Only the last path component is searched, so a dot in a folder name does not count. "/a.b/c"
    // gives nothing, "x.tar.gz" gives "gz" and ".profile" gives "profile".
    const char *slash = strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    const char *dot = strrchr(name, '.');
    return dot ? std::string(dot + 1) : std::string();
}

bool TypeOfExtension(const std::string &extension, std::string &type)
{
    char mime[kWinterMimeTypeSize];
    const auto folders = DataFolders();
    // Every folder is tried for globs2 before any is tried for globs, so a system globs2 entry
    // comes before one in the user's globs.
    for (const char *file : {"mime/globs2", "mime/globs"})
        for (const auto &folder : folders)
            if (WinterSysFindMimeType((folder + file).c_str(), extension.c_str(), mime)) {
                type = mime;
                return true;
            }
    return false;
}

// The text of the first tag in the XML after its ">" up to the next "<",
// with the five predefined entities decoded.
bool CommentOf(const std::string &xml, const char *tag, std::string &out)
{
    size_t at = xml.find(tag);
    if (at == std::string::npos)
        return false;
    size_t open = xml.find('>', at);
    if (open == std::string::npos)
        return false;
    // Without a further "<" the text runs to the end of the file.
    size_t close = xml.find('<', open + 1);
    std::string raw = xml.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    const struct {
        const char *entity, *text;
    } entities[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    out.clear();
    // One pass from left to right, so decoded text is not decoded again: "&amp;lt;" becomes "&lt;"
    // and not "<". An ampersand that starts none of the five is copied as it is.
    for (size_t i = 0; i < raw.size();) {
        bool done = false;
        for (const auto &e : entities)
            if (raw.compare(i, strlen(e.entity), e.entity) == 0) {
                out += e.text;
                i += strlen(e.entity);
                done = true;
                break;
            }
        if (!done)
            out += raw[i++];
    }
    return true;
}

// The largest rectangle with the image's proportions, centred in r; small images are enlarged as
// well. An image or a target without area gives r back unchanged.
Rect Fitted(int32_t width, int32_t height, const Rect &r)
{
    int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0)
        return r;
    // Full width is tried first, then full height if that is too tall. Into 200 x 200, a 400 x 100
    // image becomes 200 x 50 with 75 points above it; a 100 x 400 image would be 800 high, so it
    // becomes 50 x 200. The products are 64 bits wide so that they cannot overflow.
    int32_t tw = w, th = (int32_t)((int64_t)height * w / width);
    if (th > h) {
        th = h;
        tw = (int32_t)((int64_t)width * h / height);
    }
    Rect out;
    out.left = (int16_t)(r.left + (w - tw) / 2);
    out.top = (int16_t)(r.top + (h - th) / 2);
    out.right = (int16_t)(out.left + tw);
    out.bottom = (int16_t)(out.top + th);
    return out;
}

// A PNG file as an offscreen with its opacity; null when it cannot be read.
Offscreen *LoadRaster(const char *path)
{
    std::string data;
    if (!ReadFile(path, data) || data.empty())
        return nullptr;
    int32_t w = 0, h = 0;
    uint8_t *rgba = (uint8_t *)GrImageToRawData(data.data(), (int32_t)data.size(), "png", &w, &h);
    if (!rgba)
        return nullptr;
    Offscreen *off = nullptr;
    // A Rect holds 16-bit coordinates, so larger images are refused. The decoded pixels are
    // disposed of on this path too.
    if (w > 0 && h > 0 && w <= 0x7FFF && h <= 0x7FFF) {
        Rect r = {0, 0, (int16_t)h, (int16_t)w};
        off = OffscreenCreate(&r);
        if (off) {
            // The opacity plane is made before the pixels go in, as they carry alpha in their
            // fourth byte.
            OffscreenCreateAlpha(off);
            for (size_t i = 0; i < (size_t)w * h; i++) {
                // Swaps the first and third byte of each pixel, turning red, green, blue, alpha
                // into blue, green, red, alpha for OffscreenSetRawData.
                uint8_t t = rgba[i * 4];
                rgba[i * 4] = rgba[i * 4 + 2];
                rgba[i * 4 + 2] = t;
            }
            OffscreenSetRawData(off, rgba);
        }
    }
    GrDisposeData(rgba);
    return off;
}

void ImageSize(Offscreen *off, int32_t *w, int32_t *h)
{
    Rect bounds = {0, 0, 0, 0};
    OffscreenGetInfo(off, &bounds, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    *w = bounds.right - bounds.left;
    *h = bounds.bottom - bounds.top;
}

// Copies off into dst of the current port, pen state kept.
void DrawOffscreen(Offscreen *off, const Rect &dst)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (!port)
        return;
    // The pen is set to normal for the copy and put back afterwards, so callers in the middle of
    // drawing keep theirs.
    PenState pen;
    GetPenState(&pen);
    FPenNormal(false);
    Rect bounds = {0, 0, 0, 0};
    OffscreenGetInfo(off, &bounds, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The whole offscreen goes into dst, so a different size or shape is stretched to it.
    CopyBits(GetPortBitMapForCopyBits(off), GetPortBitMapForCopyBits(port), &bounds, &dst, kTransferMode, nullptr);
    SetPenState(&pen);
}

bool IsExtension(const std::string &ext, const char *const *list, size_t count)
{
    // Letter case is ignored here, while the MIME lookup compares the extension byte for byte.
    for (size_t i = 0; i < count; i++)
        if (strcasecmp(ext.c_str(), list[i]) == 0)
            return true;
    return false;
}

} // namespace

extern "C" {

int32_t WinterSysFindMimeType(const char *globsFile, const char *extension, char *mimeOut)
{
    // Cleared before the arguments are checked, so the buffer holds an empty string after every
    // failure.
    if (mimeOut)
        mimeOut[0] = 0;
    if (!globsFile || !extension || !*extension || !mimeOut)
        return 0;
    std::string data;
    if (!ReadFile(globsFile, data))
        return 0;
    // Lines read "50:text/plain:*.txt" in globs2 and "text/plain:*.txt" in globs. The pattern
    // ":*.txt" fits both and begins at the colon that ends the type.
    std::string pattern = std::string(":*.") + extension;
    for (size_t at = data.find(pattern); at != std::string::npos; at = data.find(pattern, at + 1)) {
        size_t after = at + pattern.size();
        if (after < data.size() && (uint8_t)data[after] >= 33)
            continue; // only the beginning of a longer extension
        // Walks back from that colon to the one before it, or to the line break where globs has no
        // weight in front. Both forms give "text/plain".
        size_t start = at;
        while (start > 0 && data[start - 1] != ':' && (uint8_t)data[start - 1] >= 33)
            start--;
        // No type stands before the colon, so the search goes on with the next match.
        if (start == at)
            continue;
        CopyBounded(mimeOut, data.substr(start, at - start), kWinterMimeTypeSize);
        return 1;
    }
    return 0;
}

int32_t WinterSysGetFileKindName(const char *extension, char *nameOut)
{
    if (nameOut)
        nameOut[0] = 0;
    std::string type;
    if (!extension || !nameOut || !TypeOfExtension(extension, type))
        return 0;
    // The first folder whose description of the type holds one of the tags decides. A file that
    // cannot be read passes the turn to the next folder.
    for (const auto &folder : DataFolders()) {
        std::string xml, comment;
        if (!ReadFile(folder + "mime/" + type + ".xml", xml))
            continue;
        for (const char *tag : kCommentTags)
            if (CommentOf(xml, tag, comment)) {
                CopyBounded(nameOut, comment, kWinterKindNameSize);
                return 1;
            }
    }
    // The type is known but has no comment, so its MIME name, such as "text/plain", serves as the
    // kind name. WinterReadMimeComment fails in that case instead.
    CopyBounded(nameOut, type, kWinterKindNameSize);
    return 1;
}

Boolean WinterReadMimeComment(const char *extension, char *buffer, int32_t size)
{
    if (buffer && size > 0)
        buffer[0] = 0;
    std::string type;
    if (!extension || !*extension || !buffer || size <= 0 || !TypeOfExtension(extension, type))
        return false;
    // The desktop's language ("fr_CH.UTF-8"): its own translation, then the
    // language's, then the untranslated comment, which is English.
    std::vector<std::string> tags;
    const char *locale = nullptr;
    // The first variable that is set and not empty wins, in the order of precedence POSIX gives
    // them. If none is, language ends up empty and only the untranslated comment is looked for.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if ((locale = getenv(name)) && *locale)
            break;
    std::string language = locale ? locale : "";
    // Cuts the character set and modifier: "fr_CH.UTF-8" becomes "fr_CH", and "C.UTF-8" becomes
    // "C", which asks for no translation.
    language = language.substr(0, language.find_first_of(".@"));
    if (!language.empty() && language != "C" && language != "POSIX") {
        tags.push_back("<comment xml:lang=\"" + language + "\"");
        size_t underscore = language.find('_');
        // For "fr_CH" this adds "fr" as the second choice.
        if (underscore != std::string::npos)
            tags.push_back("<comment xml:lang=\"" + language.substr(0, underscore) + "\"");
    }
    tags.push_back("<comment>");
    for (const auto &folder : DataFolders()) {
        std::string xml, comment;
        if (!ReadFile(folder + "mime/" + type + ".xml", xml))
            continue;
        // All tags are tried in one folder before the next is opened, so an untranslated comment
        // in the user's folder comes before a translation in a system one. Empty comments are
        // passed over.
        for (const std::string &tag : tags)
            if (CommentOf(xml, tag.c_str(), comment) && !comment.empty()) {
                CopyBounded(buffer, comment, (size_t)size);
                return true;
            }
    }
    return false;
}

int32_t WinterSysDrawFileTypeIcon(const char *path, const Rect *destRect)
{
    std::string type;
    if (!path || !destRect || !TypeOfExtension(ExtensionOf(path), type))
        return 0;
    // Icon files are named after the type with a dash for the slash: "image/png" is looked up as
    // "image-png".
    for (char &c : type)
        if (c == '/')
            c = '-';
    const auto folders = DataFolders();
    int16_t w = (int16_t)(destRect->right - destRect->left), h = (int16_t)(destRect->bottom - destRect->top);
    // Size counts most, then format, then folder: an SVG in any folder comes before a PNG of the
    // same size, and a larger PNG before a smaller SVG. A type without an icon costs 7 * 2 * 3 =
    // 42 attempts.
    for (const char *size : kIconSizes)
        for (const char *format : {".svg", ".png"})
            for (const auto &folder : folders) {
                std::string file = folder + "icons/hicolor/" + size + "/mimetypes/" + type + format;
                // An SVG is rendered at the size of the destination; a PNG comes in its own size
                // and is stretched by DrawOffscreen.
                Offscreen *off = format[1] == 's' ? TeloLoadSVGFileToOffscreen(file.c_str(), w, h, true)
                                                  : LoadRaster(file.c_str());
                if (!off)
                    continue;
                DrawOffscreen(off, *destRect);
                // The offscreen belongs to this function once loaded and must be closed before
                // returning.
                TeloClosePortOffscreen(off);
                return 1;
            }
    return 0;
}

Boolean WinterSysIsImageFile(const char *path)
{
    // Goes by the name alone; the file is not opened, so a match does not promise that it can be
    // decoded.
    return path && IsExtension(ExtensionOf(path), kImageExtensions, sizeof kImageExtensions / sizeof *kImageExtensions);
}

GrafPort *WinterSysLoadImagePreview(const char *path, const Rect *rect, Boolean fit)
{
    if (!path || !rect)
        return nullptr;
    // The SVG reader is tried on every path, whatever its extension; the raster decoder gets only
    // what it turns down. The offscreen returned is the caller's to close.
    Offscreen *off = TeloLoadSVGFileToOffscreen(path, (int16_t)(rect->right - rect->left),
                                                (int16_t)(rect->bottom - rect->top), fit);
    if (off)
        return off;
    if (!WinterSysIsImageFile(path) || !(off = LoadRaster(path)))
        return nullptr;
    int32_t w, h;
    ImageSize(off, &w, &h);
    Rect target = fit ? Fitted(w, h, *rect) : *rect;
    // An image that already has the target size is returned as loaded, without a resampling pass.
    if (target.right - target.left != w || target.bottom - target.top != h) {
        // The resized image is a new offscreen, so the loaded one is closed here. If resizing
        // yields null, the caller gets null.
        Offscreen *resized = OffscreenResize(off, &target);
        TeloClosePortOffscreen(off);
        off = resized;
    }
    return off;
}

int32_t WinterSysDrawImageFile(const char *path, int32_t, const Rect *rect, int32_t, Boolean fit, Rect *drawnRectOut)
{
    if (!path || !rect)
        return 0;
    if (TeloDrawSVGFile(path, rect, fit, 0.0f)) {
        if (drawnRectOut)
            *drawnRectOut = *rect;
        return 1;
    }
    // "svg" is left out, unlike in kImageExtensions, because the SVG attempt has already been made
    // above.
    const char *const raster[] = {"png", "jpg", "jpeg", "bmp"};
    if (!IsExtension(ExtensionOf(path), raster, 4))
        return 0;
    Offscreen *off = LoadRaster(path);
    if (!off)
        return 0;
    int32_t w, h;
    ImageSize(off, &w, &h);
    Rect target = fit ? Fitted(w, h, *rect) : *rect;
    DrawOffscreen(off, target);
    TeloClosePortOffscreen(off);
    // Reported only after drawing; on failure the caller's rectangle is left as it was.
    if (drawnRectOut)
        *drawnRectOut = target;
    return 1;
}

int32_t SystemDependantGetSystemIcon(int32_t kind, int32_t, GrafPort *offscreen)
{
    if ((kind != 6 && kind != 8) || !offscreen || !teloSettings.lowerCaseName[0])
        return 0;
    // Opacity is cleared before the file is looked for, so the offscreen has changed even when 0
    // is returned. Parts the fitted icon does not cover keep this zero opacity.
    OffscreenSetOpacity(offscreen, 0);
    std::string path = std::string("/usr/share/pixmaps/") + teloSettings.lowerCaseName + ".png";
    Rect bounds = {0, 0, 0, 0};
    OffscreenGetInfo(offscreen, &bounds, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // WinterSysDrawImageFile draws into the current port, so the offscreen is made current for the
    // call and the earlier port is restored whatever the result.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(offscreen);
    int32_t drawn = WinterSysDrawImageFile(path.c_str(), 0, &bounds, 0, true, nullptr);
    _SetPort(saved);
    return drawn;
}

} // extern "C"
