// rsrcc: compiles resource sources (readable text) into the toolbox's
// resource file format, laid out exactly as the Resource Manager rewrites
// a file: 256-byte header with the "Telo" tag, one length-prefixed block
// per resource, then the map (identification text, type list, 12-byte
// references, names). Runs on the build host; all integers big-endian.
//
// Source:
//   # comment
//   resource 'TYPE' id ["name"] {
//       items...
//   }
// Items append bytes in order:
//   "text"            by type: 'STR ' a Pascal string, 'STR#' one string
//                     of the list (the count word is added), 'TEXT' and
//                     any other type the raw characters
//   pstring "t"       length byte then characters (in a 'STR#', one
//                     string of the list, counted as a quoted string is)
//   cstring "t"       characters then a zero byte
//   chars "t"         characters only
//   byte N / word N / long N   8-, 16-, 32-bit numbers (decimal, 0x hex, 'abcd')
//   hex "0a0b 0c"     raw bytes written as hexadecimal pairs
// A 'POTA' (slider description) takes its own items instead, in any order:
//   title "t"         the counted title (empty when left out)
//   minimum N / maximum N   signed 16-bit, minimum not above maximum
//   flags N           the flag byte
//   "label"           one counted label; the u16 count is added
// A 'ROTA' (knob description) takes the same items: the counted title, a
// reserved zero word, minimum, maximum, the flag byte, then exactly two
// counted labels, the minimum's and the maximum's (empty when left out).
// Strings are UTF-8 in the source and stored in Mac Roman; escapes \n \r
// \t \\ \" and \xHH (one raw byte).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

const char kMapIdentification[] = "Brevano resource file v1";
const uint32_t kHeaderSize = 256;
const uint32_t kMaxDataArea = 0x1000000;
const size_t kMaxMapOffset = 0xFFFF;

struct Resource {
    uint32_t type;
    int16_t id;
    bool named;
    std::string name; // stored bytes (Mac Roman)
    std::vector<uint8_t> data;
    int line;
};

struct Source {
    std::string text;
    size_t pos = 0;
    int line = 1;
    const char *path;
    bool failed = false;
};

void Fail(Source &s, const char *message, const char *detail = "")
{
    if (!s.failed)
        fprintf(stderr, "%s:%d: %s%s\n", s.path, s.line, message, detail);
    s.failed = true;
}

void SkipSpace(Source &s)
{
    while (s.pos < s.text.size()) {
        char c = s.text[s.pos];
        if (c == '#') {
            while (s.pos < s.text.size() && s.text[s.pos] != '\n')
                s.pos++;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (c == '\n')
                s.line++;
            s.pos++;
        } else {
            break;
        }
    }
}

bool Peek(Source &s, char c)
{
    SkipSpace(s);
    return s.pos < s.text.size() && s.text[s.pos] == c;
}

bool Expect(Source &s, char c)
{
    if (!Peek(s, c)) {
        char m[2] = {c, 0};
        Fail(s, "expected ", m);
        return false;
    }
    s.pos++;
    return true;
}

std::string Word(Source &s)
{
    SkipSpace(s);
    size_t start = s.pos;
    while (s.pos < s.text.size() && (isalnum((unsigned char)s.text[s.pos]) || s.text[s.pos] == '_'))
        s.pos++;
    return s.text.substr(start, s.pos - start);
}

// Converts UTF-8 to Mac Roman; false for a character Mac Roman lacks.
bool ToMacRoman(const std::string &utf8, std::string &out)
{
    if (utf8.empty())
        return true;
    iconv_t cd = iconv_open("MACINTOSH", "UTF-8");
    if (cd == (iconv_t)-1)
        return false;
    std::vector<char> in(utf8.begin(), utf8.end());
    std::vector<char> buf(utf8.size() * 2 + 4);
    char *ip = in.data(), *op = buf.data();
    size_t il = in.size(), ol = buf.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == (size_t)-1 || il != 0)
        return false;
    out.append(buf.data(), op - buf.data());
    return true;
}

// A quoted string, converted, with escapes.
bool QuotedString(Source &s, std::string &out)
{
    if (!Expect(s, '"'))
        return false;
    std::string pending;
    auto flush = [&]() {
        if (!ToMacRoman(pending, out)) {
            Fail(s, "text not representable in Mac Roman: ", pending.c_str());
            return false;
        }
        pending.clear();
        return true;
    };
    while (s.pos < s.text.size()) {
        char c = s.text[s.pos++];
        if (c == '"')
            return flush();
        if (c == '\n') {
            Fail(s, "string runs past the end of the line");
            return false;
        }
        if (c != '\\') {
            pending += c;
            continue;
        }
        if (s.pos >= s.text.size())
            break;
        char e = s.text[s.pos++];
        switch (e) {
        case 'n': pending += '\n'; break;
        case 'r': pending += '\r'; break;
        case 't': pending += '\t'; break;
        case '\\': pending += '\\'; break;
        case '"': pending += '"'; break;
        case 'x': {
            if (s.pos + 2 > s.text.size() || !isxdigit((unsigned char)s.text[s.pos]) || !isxdigit((unsigned char)s.text[s.pos + 1])) {
                Fail(s, "bad \\x escape");
                return false;
            }
            if (!flush())
                return false;
            out += (char)strtol(s.text.substr(s.pos, 2).c_str(), nullptr, 16);
            s.pos += 2;
            break;
        }
        default:
            Fail(s, "unknown escape");
            return false;
        }
    }
    Fail(s, "unterminated string");
    return false;
}

bool FourChars(Source &s, uint32_t &out)
{
    if (!Expect(s, '\''))
        return false;
    if (s.pos + 5 > s.text.size() || s.text[s.pos + 4] != '\'') {
        Fail(s, "a four-character code is written 'abcd'");
        return false;
    }
    out = 0;
    for (int i = 0; i < 4; i++)
        out = out << 8 | (uint8_t)s.text[s.pos + i];
    s.pos += 5;
    return true;
}

bool Number(Source &s, int64_t &out)
{
    SkipSpace(s);
    if (Peek(s, '\'')) {
        uint32_t v;
        if (!FourChars(s, v))
            return false;
        out = v;
        return true;
    }
    const char *start = s.text.c_str() + s.pos;
    char *end;
    errno = 0;
    out = strtoll(start, &end, 0);
    if (end == start || errno) {
        Fail(s, "expected a number");
        return false;
    }
    s.pos += end - start;
    return true;
}

void PutBe(std::vector<uint8_t> &v, uint64_t n, int bytes)
{
    for (int i = bytes - 1; i >= 0; i--)
        v.push_back((uint8_t)(n >> (8 * i)));
}

bool PutNumber(Source &s, std::vector<uint8_t> &data, int bytes)
{
    int64_t n;
    if (!Number(s, n))
        return false;
    int64_t lo = -(int64_t(1) << (8 * bytes - 1)), hi = (int64_t(1) << (8 * bytes)) - 1;
    if (n < lo || n > hi) {
        Fail(s, "number out of range");
        return false;
    }
    PutBe(data, (uint64_t)n, bytes);
    return true;
}

bool PutPascal(Source &s, std::vector<uint8_t> &data, const std::string &t)
{
    if (t.size() > 255) {
        Fail(s, "a Pascal string holds at most 255 bytes");
        return false;
    }
    data.push_back((uint8_t)t.size());
    data.insert(data.end(), t.begin(), t.end());
    return true;
}

const uint32_t kTypeSTR = 0x53545220;     // 'STR '
const uint32_t kTypeSTRList = 0x53545223; // 'STR#'
const uint32_t kTypePOTA = 0x504F5441;    // 'POTA'
const uint32_t kTypeROTA = 0x524F5441;    // 'ROTA'
const uint32_t kTypeDITL = 0x4449544C;    // 'DITL'

// An item list must hold exactly the items its count word announces (the
// count less one), each a reserved long, a rectangle, a type byte and a
// counted datum padded to an even length, as the Dialog Manager reads it
// (the last item's pad byte may be left out).
bool CheckDITL(Source &s, const Resource &r)
{
    const std::vector<uint8_t> &d = r.data;
    if (d.size() < 2) {
        Fail(s, "an item list starts with its count word");
        return false;
    }
    const long announced = (long)(int16_t)(d[0] << 8 | d[1]) + 1;
    size_t at = 2;
    long items = 0;
    while (at + 14 <= d.size()) {
        const size_t n = d[at + 13];
        if (at + 14 + n > d.size())
            break;
        at += 14 + n + (n & 1);
        items++;
    }
    if (at == d.size() + 1 && items > 0)
        at = d.size();
    if (items != announced || at != d.size()) {
        char detail[96];
        snprintf(detail, sizeof detail, " (count word says %ld, the data holds %ld%s)", announced, items,
                 at != d.size() ? " and a partial one" : "");
        fprintf(stderr, "%s:%d: item list count does not match its items%s\n", s.path, r.line, detail);
        return false;
    }
    return true;
}

// A slider description: counted title, i16 minimum and maximum, flag
// byte, u16 label count, counted labels. A knob description: counted
// title, reserved word, i16 minimum and maximum, flag byte, the two
// counted end labels.
bool BodyPOTA(Source &s, Resource &r)
{
    const bool knob = r.type == kTypeROTA;
    std::string title;
    int64_t minimum = 0, maximum = 0, flags = 0;
    bool haveMin = false, haveMax = false;
    std::vector<std::string> labels;
    while (!s.failed && !Peek(s, '}')) {
        if (s.pos >= s.text.size()) {
            Fail(s, "missing }");
            return false;
        }
        if (Peek(s, '"')) {
            std::string t;
            if (!QuotedString(s, t))
                return false;
            if (t.size() > 255) {
                Fail(s, "a label holds at most 255 bytes");
                return false;
            }
            labels.push_back(t);
            continue;
        }
        std::string w = Word(s);
        if (w == "title") {
            if (!QuotedString(s, title))
                return false;
            if (title.size() > 255) {
                Fail(s, "a title holds at most 255 bytes");
                return false;
            }
        } else if (w == "minimum" || w == "maximum") {
            int64_t n;
            if (!Number(s, n))
                return false;
            if (n < -32768 || n > 32767) {
                Fail(s, "limits are signed 16-bit");
                return false;
            }
            (w == "minimum" ? minimum : maximum) = n;
            (w == "minimum" ? haveMin : haveMax) = true;
        } else if (w == "flags") {
            if (!Number(s, flags))
                return false;
            if (flags < 0 || flags > 255) {
                Fail(s, "flags are one byte");
                return false;
            }
        } else {
            Fail(s, "unknown slider or knob item: ", w.empty() ? std::string(1, s.text[s.pos]).c_str() : w.c_str());
            return false;
        }
    }
    if (s.failed || !Expect(s, '}'))
        return false;
    if (!haveMin || !haveMax) {
        Fail(s, "a slider or knob needs its minimum and maximum");
        return false;
    }
    if (minimum > maximum) {
        Fail(s, "the minimum is above the maximum");
        return false;
    }
    if (labels.size() > 0xFFFF) {
        Fail(s, "a slider holds at most 65535 labels");
        return false;
    }
    if (knob && labels.size() > 2) {
        Fail(s, "a knob has two end labels at most");
        return false;
    }
    r.data.push_back((uint8_t)title.size());
    r.data.insert(r.data.end(), title.begin(), title.end());
    if (knob)
        PutBe(r.data, 0, 2);
    PutBe(r.data, (uint64_t)minimum, 2);
    PutBe(r.data, (uint64_t)maximum, 2);
    r.data.push_back((uint8_t)flags);
    if (knob)
        labels.resize(2);
    else
        PutBe(r.data, labels.size(), 2);
    for (const std::string &l : labels) {
        r.data.push_back((uint8_t)l.size());
        r.data.insert(r.data.end(), l.begin(), l.end());
    }
    return true;
}

bool Body(Source &s, Resource &r)
{
    if (!Expect(s, '{'))
        return false;
    if (r.type == kTypePOTA || r.type == kTypeROTA)
        return BodyPOTA(s, r);
    int listCount = 0;
    while (!s.failed && !Peek(s, '}')) {
        if (s.pos >= s.text.size()) {
            Fail(s, "missing }");
            return false;
        }
        if (Peek(s, '"')) {
            std::string t;
            if (!QuotedString(s, t))
                return false;
            if (r.type == kTypeSTR || r.type == kTypeSTRList) {
                if (!PutPascal(s, r.data, t))
                    return false;
                listCount++;
            } else {
                r.data.insert(r.data.end(), t.begin(), t.end());
            }
            continue;
        }
        std::string w = Word(s);
        std::string t;
        if (w == "pstring") {
            if (!QuotedString(s, t) || !PutPascal(s, r.data, t))
                return false;
            if (r.type == kTypeSTRList)
                listCount++;

        } else if (w == "cstring" || w == "chars") {
            if (!QuotedString(s, t))
                return false;
            r.data.insert(r.data.end(), t.begin(), t.end());
            if (w == "cstring")
                r.data.push_back(0);
        } else if (w == "byte" || w == "word" || w == "long") {
            if (!PutNumber(s, r.data, w == "byte" ? 1 : w == "word" ? 2 : 4))
                return false;
        } else if (w == "hex") {
            std::string h;
            if (!Expect(s, '"'))
                return false;
            while (s.pos < s.text.size() && s.text[s.pos] != '"' && s.text[s.pos] != '\n')
                h += s.text[s.pos++];
            if (!Expect(s, '"'))
                return false;
            std::string digits;
            for (char c : h)
                if (isxdigit((unsigned char)c))
                    digits += c;
                else if (c != ' ' && c != '\t') {
                    Fail(s, "hex data holds only hexadecimal digits and spaces");
                    return false;
                }
            if (digits.size() % 2) {
                Fail(s, "hex data needs whole bytes");
                return false;
            }
            for (size_t i = 0; i < digits.size(); i += 2)
                r.data.push_back((uint8_t)strtol(digits.substr(i, 2).c_str(), nullptr, 16));
        } else {
            Fail(s, "unknown item: ", w.empty() ? std::string(1, s.text[s.pos]).c_str() : w.c_str());
            return false;
        }
    }
    if (s.failed || !Expect(s, '}'))
        return false;
    if (r.type == kTypeSTRList) {
        if (listCount > 0xFFFF) {
            Fail(s, "a string list holds at most 65535 strings");
            return false;
        }
        std::vector<uint8_t> withCount;
        PutBe(withCount, (uint64_t)listCount, 2);
        withCount.insert(withCount.end(), r.data.begin(), r.data.end());
        r.data.swap(withCount);
    }
    return true;
}

bool Parse(Source &s, std::vector<Resource> &out)
{
    bool itemListsBroken = false;
    for (;;) {
        SkipSpace(s);
        if (s.pos >= s.text.size())
            return !s.failed && !itemListsBroken;
        std::string w = Word(s);
        if (w != "resource") {
            Fail(s, "expected 'resource'");
            return false;
        }
        Resource r;
        r.line = s.line;
        r.named = false;
        int64_t id;
        if (!FourChars(s, r.type) || !Number(s, id))
            return false;
        if (id < -32768 || id > 32767) {
            Fail(s, "resource ids are signed 16-bit");
            return false;
        }
        r.id = (int16_t)id;
        if (Peek(s, '"')) {
            if (!QuotedString(s, r.name))
                return false;
            if (r.name.size() > 255) {
                Fail(s, "a resource name holds at most 255 bytes");
                return false;
            }
            r.named = true;
        }
        if (!Body(s, r))
            return false;
        // Every broken item list of the file is reported before giving up.
        if (r.type == kTypeDITL && !CheckDITL(s, r))
            itemListsBroken = true;
        for (const Resource &o : out)
            if (o.type == r.type && o.id == r.id) {
                Fail(s, "duplicate resource type and id");
                return false;
            }
        out.push_back(std::move(r));
    }
}

// Lays the resources out: types in order of first appearance, resources
// of a type in source order, data blocks and names in that same order.
bool Build(const std::vector<Resource> &in, std::vector<uint8_t> &file)
{
    std::vector<uint32_t> types;
    for (const Resource &r : in) {
        bool seen = false;
        for (uint32_t t : types)
            seen = seen || t == r.type;
        if (!seen)
            types.push_back(r.type);
    }
    std::vector<const Resource *> order;
    for (uint32_t t : types)
        for (const Resource &r : in)
            if (r.type == t)
                order.push_back(&r);

    std::vector<uint8_t> data;
    std::vector<uint32_t> offsets;
    for (const Resource *r : order) {
        offsets.push_back((uint32_t)data.size());
        PutBe(data, r->data.size(), 4);
        data.insert(data.end(), r->data.begin(), r->data.end());
        if (data.size() > kMaxDataArea) {
            fprintf(stderr, "rsrcc: the data area is limited to 16 MiB\n");
            return false;
        }
    }

    // Every offset in the map is 16 bits: the name list offset (which bounds
    // every reference list offset) and each name's offset, 0xFFFF meaning
    // no name. The Resource Manager refuses to write such a map; so does this.
    size_t nTypes = types.size(), nRes = order.size();
    if (30 + 8 * nTypes + 12 * nRes > kMaxMapOffset) {
        fprintf(stderr, "rsrcc: %zu resources of %zu types do not fit one resource map (16-bit offsets)\n", nRes, nTypes);
        return false;
    }
    std::vector<uint8_t> map(kMapIdentification, kMapIdentification + 24);
    PutBe(map, 28, 2);
    PutBe(map, 30 + 8 * nTypes + 12 * nRes, 2);
    PutBe(map, (uint16_t)(nTypes - 1), 2);
    size_t refList = 2 + 8 * nTypes;
    for (uint32_t t : types) {
        size_t count = 0;
        for (const Resource *r : order)
            count += r->type == t;
        PutBe(map, t, 4);
        PutBe(map, count - 1, 2);
        PutBe(map, refList, 2);
        refList += 12 * count;
    }
    std::vector<uint8_t> names;
    for (size_t i = 0; i < nRes; i++) {
        const Resource *r = order[i];
        PutBe(map, (uint16_t)r->id, 2);
        if (r->named && names.size() >= kMaxMapOffset) {
            fprintf(stderr, "rsrcc: too many names for one resource map (16-bit offsets)\n");
            return false;
        }
        PutBe(map, r->named ? names.size() : 0xFFFF, 2);
        map.push_back(0);
        PutBe(map, offsets[i], 3);
        PutBe(map, 0, 4);
        if (r->named) {
            names.push_back((uint8_t)r->name.size());
            names.insert(names.end(), r->name.begin(), r->name.end());
        }
    }
    map.insert(map.end(), names.begin(), names.end());

    file.assign(kHeaderSize, 0);
    uint8_t *h = file.data();
    auto put32 = [](uint8_t *p, uint32_t v) { p[0] = (uint8_t)(v >> 24); p[1] = (uint8_t)(v >> 16); p[2] = (uint8_t)(v >> 8); p[3] = (uint8_t)v; };
    put32(h, kHeaderSize);
    put32(h + 4, kHeaderSize + (uint32_t)data.size());
    put32(h + 8, (uint32_t)data.size());
    put32(h + 12, (uint32_t)map.size());
    memcpy(h + 16, "Telo", 4);
    file.insert(file.end(), data.begin(), data.end());
    file.insert(file.end(), map.begin(), map.end());
    return true;
}

bool ReadWhole(const char *path, std::string &out)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Writes beside the target and renames, so a failed build never leaves a
// half-written resource file behind.
bool WriteFile(const char *path, const std::vector<uint8_t> &bytes)
{
    std::string tmp = std::string(path) + ".part";
    FILE *f = fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(tmp.c_str(), path) != 0) {
        remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const char *output = nullptr;
    std::vector<const char *> inputs;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else
            inputs.push_back(argv[i]);
    }
    if (!output || inputs.empty()) {
        fprintf(stderr, "usage: rsrcc -o output.rsr source.r...\n");
        return 2;
    }
    std::vector<Resource> resources;
    for (const char *in : inputs) {
        Source s;
        s.path = in;
        if (!ReadWhole(in, s.text)) {
            fprintf(stderr, "rsrcc: cannot read %s\n", in);
            return 1;
        }
        if (!Parse(s, resources))
            return 1;
    }
    std::vector<uint8_t> bytes;
    if (!Build(resources, bytes))
        return 1;
    if (!WriteFile(output, bytes)) {
        fprintf(stderr, "rsrcc: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
