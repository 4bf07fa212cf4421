// Menu 150 (Panes). Page view has its own way in and out (scroll values
// kept, pages placed, the window refitted), which the other modes go
// through when they leave or reach it.
#include "ModesPane.h"

#include "BreDocument.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"

namespace {
constexpr int16_t kRafraichitTout = 15;
}

int16_t GetModePane(SDoc *doc)
{
    return doc && doc->partitionCourante ? (int16_t)GetModeAffichage(doc->partitionCourante) : (int16_t)kVueNormale;
}

void SetModePane(SDoc *doc, int16_t mode)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || mode < kVueNormale || mode > kVueMiseEnPageSource || mode == GetModePane(doc))
        return;
    if (GetModePane(doc) == kVuePage)
        BasculeModeAffichage(doc);
    if (mode == kVuePage) {
        if (GetModePane(doc) != kVueNormale)
            SetModeAffichage(partition, kVueNormale);
        BasculeModeAffichage(doc);
        return;
    }
    if (mode != GetModePane(doc)) {
        SetModeAffichage(partition, (uint32_t)mode);
        MetAJourFenetreDocument(doc, kRafraichitTout);
    }
}

void BasculeOptionPane(SDoc *doc)
{
    if (!doc)
        return;
    doc->optionAffichage = doc->optionAffichage ? 0 : 1;
    MetAJourFenetreDocument(doc, kRafraichitTout);
}
