// Embedding, tagged data, IDs and registered definitions of controls. The
// children of a container are the controls of the owner's list that name
// it, in list order; the window's root control stands for the top level
// (a null container). Registered definitions live in one collection made
// at the first registration and kept for the life of the process.
#include "ControlData.h"

#include "Appearance.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Diagnostics.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Windows.h"

#include <string.h>

namespace {

// Tags the items in gDefinitions; the item id beside it is the CDEF id, so each CDEF id has one
// definition slot.
const CollectionTag kDefinitionTag = TELO_FOURCC('c', 't', 'r', 'd');
// Labels the short-lived blocks that StoreText and CopyStringOut allocate and dispose of before
// they return.
const OSType kTextCopyTag = TELO_FOURCC('A', 'c', 't', 'x');
// Proc ids share a CDEF id sixteen at a time.
const int16_t kProcIDsPerDefinition = 16;
// Tab controls take the proc ids of one CDEF.
const uint16_t kFirstTabProc = 128, kLastTabProc = 135;
// Containers this large are the window-sized panes of old dialogs, never
// chosen to hold a control.
const int64_t kLargestContainerArea = 99980001;
// The interface-encoding copy of a 'cfst' string stored as 'text'.
const int32_t kTextCopyMax = 255;

// Null means nothing has been registered yet, which the lookup reports as
// collectionItemNotFoundErr.
Collection gDefinitions = nullptr;

// Doubles as the validity test for the functions below: both a null handle and a handle whose
// master pointer is null yield null.
ControlRecord *Rec(ControlHandle c) { return c ? *c : nullptr; }

ControlHandle FirstControl(WindowRecord *w) { return w ? (ControlHandle)w->controlList : nullptr; }

// The container the children of c name: null for the window's root.
bool ChildOf(ControlHandle x, ControlHandle c)
{
    // The wanted container is worked out from c rather than compared directly, because top-level
    // controls store null and not the root's handle.
    WindowRecord *w = (*c)->contrlOwner;
    ControlHandle wanted = w && w->rootControl == (void *)c ? nullptr : c;
    return (*x)->contrlContainer == wanted;
}

// Makes the collection on first use, so even a read through GetControlData can allocate one. Null
// means either a bad control or no collection could be made, and callers turn both into paramErr.
Collection DataOf(ControlHandle c)
{
    ControlRecord *r = Rec(c);
    if (!r)
        return nullptr;
    if (!r->collection)
        r->collection = NewCollection();
    return r->collection;
}

bool IsContainerKind(uint16_t procID)
{
    return (procID >= kFirstTabProc && procID <= kLastTabProc) || procID == kControlUserPaneProc;
}

bool SameRect(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Shared edges count as inside, so two equal rectangles contain each other. AutoEmbedControl
// therefore rules out equality separately.
bool Contains(const Rect &outer, const Rect &inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Writes one string as two items under the same part: the UniChar units without a terminator, and
// an encoded byte copy for readers of 'text'. Both setters end here, which keeps the two forms in
// step.
OSErr StoreString(Collection data, int16_t part, CFStringRef s)
{
    // The length ends at count or at the first zero unit, whichever comes first. A null string
    // gives length zero and is stored as an empty item.
    int32_t n = 0;
    while (s && s->chars && n < s->count && s->chars[n])
        n++;
    OSStatus err = AddCollectionItem(data, kControlStringTag, part, n * (int32_t)sizeof(UniChar),
                                     s ? s->chars : nullptr);
    if (err != noErr)
        return (OSErr)err;
    // Room for 255 bytes and the terminator. The zero in the first byte gives strlen a valid empty
    // string when s is null.
    char text[kTextCopyMax + 1];
    text[0] = 0;
    if (s)
        CFStringGetCString(s, text, sizeof text, TeloGetSysCFEncoding());
    return (OSErr)AddCollectionItem(data, kControlTextTag, part, (int32_t)strlen(text), text);
}

// The incoming bytes need no terminator, so they are copied into a block one byte larger and
// closed with a zero. For "OK" with size 2, the block is 3 bytes, and StoreString then keeps 4
// bytes of UniChars and 2 bytes of text.
OSErr StoreText(Collection data, int16_t part, Size size, const void *bytes)
{
    Ptr text = NewPtrMem(size + 1, kTextCopyTag);
    if (!text)
        return memFullErr;
    if (size)
        memcpy(text, bytes, (size_t)size);
    text[size] = 0;
    // With a marker the text is read as UTF-8 from the fourth byte on, so the marker does not
    // become part of the string; otherwise the system encoding applies.
    CFStringRef s = HasUTFMarker(text) ? CFStringCreateWithCString(nullptr, text + 3, kCFStringEncodingUTF8)
                                       : CFStringCreateWithCString(nullptr, text, TeloGetSysCFEncoding());
    DisposePtrMem(text);
    if (!s)
        return memFullErr;
    OSErr err = StoreString(data, part, s);
    CFRelease(s);
    return err;
}

// Builds a new CFString from the stored units on each call, so the caller owns the reference it
// receives and must release it.
OSErr CopyStringOut(Collection data, int16_t part, Size bufferSize, void *buffer, Size *outSize)
{
    int32_t bytes = 0;
    if (GetCollectionItemInfo(data, kControlStringTag, part, nullptr, &bytes, nullptr) != noErr) {
        if (outSize)
            *outSize = bufferSize;
        return collectionItemNotFoundErr;
    }
    if (outSize)
        *outSize = sizeof(CFStringRef);
    // A null buffer makes the call a size query: outSize is already set, and no string is created
    // that nobody would release.
    if (!buffer || (bufferSize != 0 && bufferSize < (Size)sizeof(CFStringRef)))
        return noErr;
    int32_t count = bytes / (int32_t)sizeof(UniChar);
    // The extra unit keeps the request above zero bytes when the stored string is empty.
    UniChar *units = (UniChar *)NewPtrMem((count + 1) * (Size)sizeof(UniChar), kTextCopyTag);
    if (!units)
        return memFullErr;
    GetCollectionItem(data, kControlStringTag, part, &bytes, units);
    CFStringRef s = CFStringCreateWithCharacters(nullptr, units, count);
    DisposePtrMem((Ptr)units);
    // Copies the reference itself, not the characters, into the caller's untyped buffer. If
    // creation failed, the buffer receives null along with memFullErr.
    memcpy(buffer, &s, sizeof s);
    return s ? (OSErr)noErr : (OSErr)memFullErr;
}

} // namespace

extern "C" {

OSErr GetRootControl(WindowRecord *window, ControlHandle *out)
{
    if (!out)
        return paramErr;
    *out = window ? (ControlHandle)window->rootControl : nullptr;
    return *out ? (OSErr)noErr : (OSErr)paramErr;
}

// Changes only the container field. The control keeps its place in the owner's list, and a null
// control is ignored with noErr.
OSErr EmbedControl(ControlHandle control, ControlHandle container)
{
    if (Rec(control))
        (*control)->contrlContainer = container;
    return noErr;
}

// Picks the smallest tab control or user pane that encloses the control. If a 400 by 300 pane
// (120000) and a 200 by 100 pane (20000) both enclose it, the second wins. With no candidate the
// container becomes null, the top level.
OSErr AutoEmbedControl(ControlHandle control, WindowRecord *window)
{
    if (!Rec(control))
        return paramErr;
    Rect bounds = (*control)->contrlRect;
    ControlHandle best = nullptr;
    int64_t bestArea = 0;
    for (ControlHandle x = FirstControl(window); x && *x; x = (*x)->nextControl) {
        if (x == control || !IsContainerKind((*x)->procID))
            continue;
        Rect r = (*x)->contrlRect;
        // Skipping equal bounds keeps two panes of the same size from each choosing the other as
        // container.
        if (SameRect(r, bounds) || !Contains(r, bounds))
            continue;
        // Widened before multiplying, since the product of two large sides can exceed 32 bits.
        int64_t area = (int64_t)(r.right - r.left) * (r.bottom - r.top);
        // The limit is 9999 times 9999 and is itself excluded, while 9998 by 9999 (99970002) still
        // qualifies.
        if (area >= kLargestContainerArea)
            continue;
        // The strict comparison lets the earlier control in list order win between equal areas.
        if (!best || area < bestArea) {
            best = x;
            bestArea = area;
        }
    }
    (*control)->contrlContainer = best;
    return noErr;
}

OSErr CountSubControls(ControlHandle control, uint16_t *outCount)
{
    if (!outCount)
        return paramErr;
    *outCount = 0;
    if (!Rec(control))
        return noErr;
    for (ControlHandle x = FirstControl((*control)->contrlOwner); x && *x; x = (*x)->nextControl)
        if (ChildOf(x, control))
            (*outCount)++;
    return noErr;
}

// Indexes run from 1 to the count from CountSubControls, in list order. On failure the output is
// null.
OSErr GetIndexedSubControl(ControlHandle control, uint16_t index, ControlHandle *out)
{
    if (!out)
        return paramErr;
    *out = nullptr;
    if (!Rec(control) || index < 1)
        return paramErr;
    uint16_t n = 0;
    for (ControlHandle x = FirstControl((*control)->contrlOwner); x && *x; x = (*x)->nextControl) {
        // The counter advances only when the ChildOf test has passed, so controls in other
        // containers do not use up an index.
        if (ChildOf(x, control) && ++n == index) {
            *out = x;
            return noErr;
        }
    }
    return paramErr;
}

// Disposes of nothing: direct children move up to this control's own container, and deeper
// descendants keep theirs. It reads the control's owner and container, so it must run while both
// are still valid.
void TeloFreeControlChildren(ControlHandle control)
{
    if (!Rec(control))
        return;
    ControlHandle up = (*control)->contrlContainer;
    for (ControlHandle x = FirstControl((*control)->contrlOwner); x && *x; x = (*x)->nextControl)
        if ((*x)->contrlContainer == control)
            (*x)->contrlContainer = up;
}

OSErr DumpControlHierarchy(WindowRecord *window, FILE *stream)
{
    if (!stream)
        return paramErr;
    fprintf(stream, "Dumping info for window %p\n", (void *)window);
    fputs("Window found. Dumping views...\n", stream);
    fputs("No root control on TELO\n", stream);
    DumpControlLevel(FirstControl(window), nullptr, stream, 1);
    return noErr;
}

// 'text' and 'cfst' are both converted through StoreString, so setting either one rewrites the
// other. Other tags are stored as raw bytes.
OSErr SetControlData(ControlHandle control, int16_t part, ResType tag, Size size, const void *data)
{
    Collection items = DataOf(control);
    if (!items || size < 0 || (size > 0 && !data))
        return paramErr;
    switch (tag) {
    case kControlTextTag:
        return StoreText(items, part, size, data);
    case kControlStringTag: {
        // The data is a CFStringRef, not characters, so the size must cover a whole reference. The
        // reference inside may be null, which stores an empty string.
        if (size < (Size)sizeof(CFStringRef))
            return paramErr;
        CFStringRef s;
        memcpy(&s, data, sizeof s);
        return StoreString(items, part, s);
    }
    default:
        return (OSErr)AddCollectionItem(items, tag, part, size, data);
    }
}

OSErr GetControlData(ControlHandle control, int16_t part, ResType tag, Size bufferSize, void *buffer,
                     Size *outSize)
{
    Collection items = DataOf(control);
    if (!items)
        return paramErr;
    if (tag == kControlStringTag)
        return CopyStringOut(items, part, bufferSize, buffer, outSize);
    // Carries the buffer's capacity in and the item's size out. After an error outSize gets
    // bufferSize instead.
    int32_t size = bufferSize;
    OSStatus err = GetCollectionItem(items, tag, part, &size, buffer);
    if (outSize)
        *outSize = err == noErr ? size : bufferSize;
    return (OSErr)err;
}

// Leaves outSize untouched on failure, unlike GetControlData.
OSErr GetControlDataSize(ControlHandle control, int16_t part, ResType tag, Size *outSize)
{
    Collection items = DataOf(control);
    if (!items)
        return paramErr;
    int32_t size = 0;
    OSStatus err = GetCollectionItemInfo(items, tag, part, nullptr, &size, nullptr);
    if (err == noErr && outSize)
        *outSize = size;
    return (OSErr)err;
}

OSErr GetControlFeatures(ControlHandle control, uint32_t *features)
{
    if (!features)
        return paramErr;
    *features = 0;
    if (!Rec(control))
        return paramErr;
    uint32_t flags = 0;
    int32_t size = sizeof flags;
    // Looks at the collection directly instead of through DataOf, so asking for features never
    // creates one. A missing item or one of another size reads as zero features with noErr.
    if ((*control)->collection &&
        GetCollectionItem((*control)->collection, kControlFeaturesTag, 0, &size, &flags) == noErr &&
        size == (int32_t)sizeof flags)
        *features = flags;
    return noErr;
}

// Replaces the whole feature word; to change one bit, read the word first, as
// TeloControlSupportUnderMouse does.
OSErr SetControlFeatures(ControlHandle control, uint32_t features)
{
    Collection items = DataOf(control);
    if (!items)
        return paramErr;
    return (OSErr)AddCollectionItem(items, kControlFeaturesTag, 0, sizeof features, &features);
}

void TeloControlSupportUnderMouse(ControlHandle control, Boolean on)
{
    uint32_t features = 0;
    if (GetControlFeatures(control, &features) != noErr)
        return;
    SetControlFeatures(control, on ? features | kControlFeatureUnderMouse : features & ~kControlFeatureUnderMouse);
}

// Dialog items that are not controls are silently passed over.
void TeloItemSupportUnderMouse(WindowRecord *dialog, int16_t item, Boolean on)
{
    ControlHandle c = nullptr;
    if (GetDialogItemAsControl(dialog, item, &c) == noErr && c)
        TeloControlSupportUnderMouse(c, on);
}

OSErr GetControlID(ControlHandle control, ControlID *out)
{
    if (!Rec(control) || !out)
        return paramErr;
    out->signature = (*control)->controlIDSignature;
    out->id = (*control)->controlID;
    return noErr;
}

OSErr SetControlID(ControlHandle control, const ControlID *in)
{
    if (!Rec(control) || !in)
        return paramErr;
    (*control)->controlIDSignature = in->signature;
    (*control)->controlID = in->id;
    return noErr;
}

// Registering the same CDEF id again replaces the earlier definition. The flags argument is
// ignored.
OSStatus RegisterControlDefinition(int16_t cdefID, const ControlDefinition *definition, uint32_t)
{
    if (!definition)
        return paramErr;
    if (!gDefinitions)
        gDefinitions = NewCollection();
    if (gDefinitions)
        AddCollectionItem(gDefinitions, kDefinitionTag, cdefID, sizeof *definition, definition);
    return noErr;
}

// Takes a proc id, not a CDEF id: division by 16 drops the variant, so proc ids 128 to 143 all
// find the definition registered under 8. A null outDefinition turns the call into a test for
// existence.
OSStatus TeloGetRegisteredControlDefinition(int16_t procID, ControlDefinition *outDefinition)
{
    if (!gDefinitions)
        return collectionItemNotFoundErr;
    ControlDefinition definition;
    int32_t size = sizeof definition;
    OSStatus err = GetCollectionItem(gDefinitions, kDefinitionTag, procID / kProcIDsPerDefinition, &size, &definition);
    if (err != noErr)
        return err;
    if (size != (int32_t)sizeof definition)
        return collectionItemNotFoundErr;
    if (outDefinition)
        *outDefinition = definition;
    return noErr;
}

// Value and limits are narrowed to 16 bits for NewControl, so they must lie within -32768 to
// 32767. The Boolean is ignored.
OSStatus CreateProgressBarControl(WindowRecord *window, const Rect *bounds, int32_t value, int32_t minimum,
                                  int32_t maximum, Boolean, ControlHandle *out)
{
    ControlHandle c = NewControl(window, bounds, "", true, (int16_t)value, (int16_t)minimum, (int16_t)maximum,
                                 kControlProgressBarProc, 0);
    if (out)
        *out = c;
    return c ? (OSStatus)noErr : (OSStatus)memFullErr;
}

OSStatus CreateUserPaneControl(WindowRecord *window, const Rect *bounds, uint32_t features, ControlHandle *out)
{
    ControlHandle c = NewControl(window, bounds, "", true, 0, 0, 0, kControlUserPaneProc, 0);
    // Features live in the control's collection, so they can be stored only once the control
    // exists.
    if (c)
        SetControlFeatures(c, features);
    if (out)
        *out = c;
    return c ? (OSStatus)noErr : (OSStatus)memFullErr;
}

} // extern "C"
