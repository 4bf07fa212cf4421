// Weak stand-ins for the name dialogs (see DialoguesNomsProvisoire.h): the
// dial is a plain circle, the wheel slot only keeps its handler.
// Provisional.
#include "DialoguesNomsProvisoire.h"

#include "BreItems.h"
#include "BreDialogueProvisoire.h"
#include "BreStyles.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void DessineCadranAngle(DialogPtr dialogue, int16_t item, int16_t angle, int16_t)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    EraseRect(&r);
    FrameOval(&r);
    const double a = angle * M_PI / 180.0;
    const int16_t cx = (int16_t)((r.left + r.right) / 2), cy = (int16_t)((r.top + r.bottom) / 2);
    const double rayon = (r.right - r.left) / 2.0;
    _MoveTo(cx, cy);
    _LineTo((int16_t)(cx + rayon * std::cos(a)), (int16_t)(cy - rayon * std::sin(a)));
}

PROVISOIRE void SuitCadranAngle(DialogPtr dialogue, int16_t item, Point souris, int16_t *angle, int16_t)
{
    if (!angle)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    const double dx = souris.h - (r.left + r.right) / 2.0, dy = (r.top + r.bottom) / 2.0 - souris.v;
    if (dx == 0 && dy == 0)
        return;
    int a = (int)std::lround(std::atan2(dy, dx) * 180.0 / M_PI);
    *angle = (int16_t)((a % 360 + 360) % 360);
}

static ProcMoletteDialogue sMolette;

PROVISOIRE void InstalleMoletteDialogue(DialogPtr, ProcMoletteDialogue proc) { sMolette = proc; }

PROVISOIRE void RetireMoletteDialogue(void) { sMolette = nullptr; }

PROVISOIRE void RestaurePartiesPartition(PartitionHdl copie, PartitionHdl partition, int32_t masque)
{
    if (!copie || !partition)
        return;
    SDoc *doc = (*partition)->document;
    SuspendVerifMesures();
    LiberePartiesPartition(partition, masque);
    CopiePartiesPartition(copie, partition, masque);
    (*partition)->document = doc;
    ReprendVerifMesures();
    RecalculeGeometriePortees(partition);
}

