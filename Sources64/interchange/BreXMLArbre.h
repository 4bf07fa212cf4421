// XML documents loaded whole into a tree of element records (Expat does
// the parsing) and queried with a small path language. The document record
// owns every element, string and array; XMLFreeTree frees them all. Result
// arrays of the find and filter calls are the caller's (XMLFreeNodeList),
// their elements stay the document's. One parse runs at a time, on the
// main thread; queries on a finished tree touch no shared state.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>
#include <stdio.h>

// One element. Attribute arrays hold name, value pairs; the added ones end
// with a null name. A large score holds a few hundred thousand records, and
// most of the memory a tree takes is theirs: a record is one 64-byte line.
struct XMLNode {
    char *name;               // as Expat reports it, prefix included
    char *text;               // final text, null when none; never empty
    XMLNode *parent;          // the document record at the top level
    char **attributes;        // parsed: 2 x nbAttributes strings
    char **addedAttributes;   // set after parsing: pairs, then a null name
    XMLNode **children;
    int32_t ordinal;          // index in the document's element list
    int32_t nbAttributes;
    int32_t nbChildren;
    int32_t textLength;       // bytes of the open text, terminator excluded
};
static_assert(sizeof(XMLNode) == 64, "an element record is 64 bytes");

// The document (tag 'xmlt'): only the children of its element part are
// used; its name is null, which tells it from an element.
struct XMLDocument : XMLNode {
    int32_t nbElements;
    XMLNode **elements;       // every element in order of start tags (in the arena)
    void *arene;              // the blocks holding the elements, their strings and arrays, and the list
};

enum {
    kXMLAbsentInt = 0x7FFFFFFF,
    // Deepest nesting a document may have: an open element holds a text
    // and a child block of 4096 bytes each, so depth bounds the memory.
    kXMLProfondeurMax = 2048,
    // Largest document read, in bytes, and most elements a tree holds (a
    // record costs some 100 bytes; the largest scores hold a few hundred
    // thousand).
    kXMLTailleMax = 256 * 1024 * 1024,
    kXMLElementsMax = 4 * 1024 * 1024,
    // Room the caller gives for the error text.
    kXMLTailleTexteErreur = 256
};
// Floats from this value up count as absent.
constexpr float kXMLAbsentFloat = 1e30f;
constexpr float kXMLSeuilAbsentFloat = 1e20f;

// Parses the handle's bytes, or, with a null handle, the whole of the
// stream from its start. On failure returns null and, when errorText is
// given (kXMLTailleTexteErreur bytes), writes "<reason> at line <n>".
XMLDocument *XMLParseTree(Handle data, FILE *file, char *errorText, int32_t skipBlankText);
void XMLFreeTree(XMLDocument *doc);

XMLNode *XMLGetNodeByIndex(XMLDocument *doc, int32_t index);
XMLNode **XMLFindInDocument(XMLDocument *doc, const char *path, uint32_t *count);
XMLNode **XMLFindNodes(XMLNode *node, const char *path, uint32_t *count);
XMLNode **XMLFindInNodes(XMLNode **nodes, uint32_t n, const char *path, uint32_t *count);
XMLNode **XMLFilterNodes(XMLNode **nodes, uint32_t n, const char *path, uint32_t *count);
XMLNode **XMLFilterNodesByAttribute(XMLNode **nodes, uint32_t n, const char *name, const char *value,
                                    uint32_t *count);
XMLNode **XMLFilterNodesByAttributeInt(XMLNode **nodes, uint32_t n, const char *name, int32_t value,
                                       uint32_t *count);
void XMLFreeNodeList(XMLNode **nodes);

XMLNode *XMLGetChild(XMLNode *node, const char *path, int32_t index);
const char *XMLGetAttribute(XMLNode *node, const char *name);
int32_t XMLGetAttributeInt(XMLNode *node, const char *name);
float XMLGetAttributeFloat(XMLNode *node, const char *name);
const char *XMLGetText(XMLNode *node);
int32_t XMLGetTextInt(XMLNode *node);
float XMLGetTextFloat(XMLNode *node);
const char *XMLSetAttribute(XMLNode *node, const char *name, const char *value);
const char *XMLSetAttributeInt(XMLNode *node, const char *name, int32_t value);

// start: the index just after the first "@" of the path, 0 without one;
// length: the path's length.
Boolean XMLNodeMatchesPath(XMLNode *node, const char *path, int32_t start, int32_t length);
