// TeloErreur and the collected diagnostics. The box flag is a plain byte: a
// diagnostic raised while a box is open (on any thread) is printed only.
// Nothing here allocates in TeloErreur, so the allocator may report through
// it while out of memory.
#include "Diagnostics.h"

#include "Controls.h"
#include "Memory.h"
#include "WinterSysErrorBox.h"

#include <cstdarg>
#include <cstring>

namespace {

// Reports errors and dumps controls for debugging. TeloErreur prints a formatted message and then
// shows it in a box unless one is already open. TeloCollecteErreur gathers lines in a shared
// handle until TeloShowCollectedErreurs sends them through TeloErreur as one message and frees
// them. DumpControlLevel writes a control tree to a stream, apart from that state.
Boolean gErrorBoxOpen = 0;
Handle gCollectedLines = nullptr;  // tag 'Agr1', lines ended by CR LF

// Returns either a literal or the caller's scratch buffer, so the result must not outlive scratch;
// 500 gives "<Unknown (500)>".
const char *ControlKindText(uint16_t procID, char *scratch, size_t scratchSize)
{
    if (procID >= 48 && procID <= 63)
        return "<Slider>";
    if (procID >= 128 && procID <= 135)
        return "<Tab>";
    switch (procID) {
    case 80: return "<ProgressBar>";
    case 81: return "<RelevanceBar>";
    case 256: return "<UserPane>";
    case 272: return "<EditText>";
    case 274: return "<EditTextPassword>";
    case 288: return "<StaticText>";
    case 304: return "<Picture>";
    case 320: return "<Icon>";
    case 321: return "<ColorIcon>";
    case 368: return "<PushButton>";
    case 369: return "<CheckBox>";
    case 370: return "<RadioButton>";
    case 384: return "<ScrollBar>";
    case 386: return "<LiveScroll>";
    case 1000: return "<User>";
    default:
        snprintf(scratch, scratchSize, "<Unknown (%d)>", procID);
        return scratch;
    }
}

} // namespace

extern "C" {

void TeloErreur(const char *format, ...)
{
    char message[kTeloErreurBufferSize];
    va_list args;
    va_start(args, format);
    // Text longer than the buffer is cut and still terminated, for the console as well as the box.
    vsnprintf(message, sizeof message, format ? format : "", args);
    va_end(args);

    printf("TeloErreur:[%s]\n", message);
    fflush(stdout);
    if (gErrorBoxOpen)
        return;
    // Raised around the call, so an error reported from inside the box code returns above instead
    // of opening a second box.
    gErrorBoxOpen = 1;
    SystemDependantErrorBox(message);
    gErrorBoxOpen = 0;
}

void TeloCollecteErreur(const char *line)
{
    if (!gCollectedLines)
        gCollectedLines = NewHandleMem(0, TELO_FOURCC('A', 'g', 'r', '1'));
    if (!gCollectedLines)
        return;
    if (line)
        PtrAndHandMem(line, gCollectedLines, (Size)strlen(line));
    // A null line still adds its line end, which shows as a blank line.
    PtrAndHandMem("\r\n", gCollectedLines, 2);
}

void TeloShowCollectedErreurs(void)
{
    Handle lines = gCollectedLines;
    if (!lines)
        return;
    // Detached before the box opens, so a line collected meanwhile starts a new handle rather than
    // changing this text.
    gCollectedLines = nullptr;
    Size size = GetTailleHandle(lines);
    // The handle carries no terminator, and "%s" needs one: "a\r\nb\r\n" has size 6, so index 4
    // becomes 0.
    if (size >= 2 && *lines) {
        (*lines)[size - 2] = 0;  // the final CR: the text then ends at its last line
        TeloErreur("%s", *lines);
    }
    DisposeHandleMem(lines);
}

// Scans the whole flat list at each level and prints the controls whose container is parent, each
// followed at once by its own children, indented four more spaces.
void DumpControlLevel(ControlRecord **firstControl, ControlRecord **parent, FILE *stream, int16_t level)
{
    if (!stream)
        return;
    for (ControlHandle c = firstControl; c && *c; c = (*c)->nextControl) {
        ControlRecord *rec = *c;
        if (rec->contrlContainer != parent)
            continue;
        char scratch[32];
        uint32_t sig = rec->controlIDSignature;
        for (int i = 0; i < level; i++)
            fputs("    ", stream);
        fprintf(stream, "Control 0x%p ", (void *)c);
        fputs(ControlKindText(rec->procID, scratch, sizeof scratch), stream);
        fprintf(stream, "/<%c%c%c%c>", (char)(sig >> 24), (char)(sig >> 16), (char)(sig >> 8), (char)sig);
        fprintf(stream, " ( \"%s\" ),", rec->contrlTitle ? rec->contrlTitle : "");
        fprintf(stream, " tlbr (%d,%d,%d,%d), ", rec->contrlRect.top, rec->contrlRect.left,
                rec->contrlRect.bottom, rec->contrlRect.right);
        if (rec->contrlVis)
            fputs("Vis, ", stream);
        fprintf(stream, "(Hil=0x%x)\n", rec->contrlHilite);
        DumpControlLevel(firstControl, c, stream, level + 1);
    }
}

} // extern "C"
