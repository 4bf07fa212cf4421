// Small routines over zero-terminated 8-bit strings and text handles:
// formatted appending, trimming, bounded copies, field extraction, case- and
// accent-insensitive comparison of Mac Roman text, natural-order comparison,
// substring replacement in handles and the attributes of one XML tag.
// Everything works in place on the caller's buffer unless stated.
#pragma once

#include "TeloTypes.h"

extern "C" {

// One name/value pair of a tag attribute list (a handle tagged 'xmls');
// the caller frees both blocks and the handle.
struct TeloTagAttribute {
    char *name;
    char *value;
};

// Formatted appending. The formatted text is measured first and built in a
// scratch block of its own size, so no length of it overruns the scratch;
// the destination must hold the result, as with strcat.
char *sprintcat(char *destination, const char *format, ...) __attribute__((format(printf, 2, 3)));
char *sprintcatvirgule(char *destination, const char *format, ...) __attribute__((format(printf, 2, 3)));
void sprintprepend(char *destination, const char *format, ...) __attribute__((format(printf, 2, 3)));
void sprintcathandle(Handle handle, Boolean asText, const char *format, ...) __attribute__((format(printf, 3, 4)));

Boolean strspace(const char *s);
void strstripspace(char *s);
char *strdpr(char *s);
void strstrip(char *s);
void strpurge(char *s);
void SubstChars(char *s, const char *from, const char *to);
void strfilename(char *s);
int32_t upcase(int32_t c);
char *strupr(char *s);
char *TeloStrDup(const char *s);

char *strnzcpy(char *destination, const char *source, int32_t size);
char *strnzcat(char *destination, const char *source, int32_t size);

char *strextract(char *destination, const char *source, char separator);
char *strnextract(char *destination, const char *source, char separator, uint16_t max);
char *strextractstr(char *destination, const char *source, const char *separators);
char *strnextractstr(char *destination, const char *source, const char *separators, uint16_t max);

int32_t StrnCaseCmp(const char *a, const char *b, int32_t n);
char *stristr(const char *haystack, const char *needle);
char *TeloStristr(const char *haystack, const char *needle);
int32_t stricmpmixed(const char *a, const char *b);

Handle StrHandleSubHandle(Handle text, const char *pattern, Handle replacement, int32_t start);
Handle StrSubHandle(Handle text, const char *pattern, const char *replacement, int32_t start);
Handle StrHandleReplaceText(Handle text, const char *pattern, Handle replacement, int32_t start);

Handle StrGetTagAttributes(const char *buffer, const char *tagName, int32_t length, int32_t *position);

} // extern "C"
