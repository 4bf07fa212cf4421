// Modal-dialog stand-in (see the header). Dialog 1138 is the screen
// calibration: 1 OK, 2 Cancel, 3 the resolution control (30..300 dpi),
// 4 the ruler.
#include "SVUEPAGEProvisoire.h"

#include "Memory.h"
#include "Shapes.h"

#include <cstring>

struct ModeleDialogue {
    int16_t id;
    int16_t largeur, hauteur;
    int16_t nbItems;
    Rect items[kNbMaxItemsDialogue];
    int32_t minimum, maximum; // of the value control
};
static const ModeleDialogue kModeles[] = {
    {1138, 440, 150, 4,
     {{118, 340, 138, 420}, {118, 250, 138, 330}, {90, 20, 106, 420}, {10, 20, 80, 420}},
     30, 300},
};

static int16_t (*sScript)(DialogueApp *dialogue);
static int32_t sSauvegardes;

DialogueApp *OuvreDialogue(int16_t id)
{
    for (const ModeleDialogue &m : kModeles) {
        if (m.id != id)
            continue;
        DialogueApp *d = (DialogueApp *)NewPtrClear(sizeof(DialogueApp));
        if (!d)
            return nullptr;
        d->id = id;
        d->port = TeloCreatePortOffscreenScaled(m.largeur, m.hauteur, 32, 1);
        if (!d->port) {
            DisposePtr((Ptr)d);
            return nullptr;
        }
        d->nbItems = m.nbItems;
        for (int16_t i = 0; i < m.nbItems; i++)
            d->items[i + 1] = m.items[i];
        d->controle.minimum = m.minimum;
        d->controle.maximum = m.maximum;
        GrafPtr avant = qd.thePort;
        _SetPort(d->port);
        EraseRect(&d->port->portRect);
        _SetPort(avant);
        return d;
    }
    return nullptr;
}

void FermeDialogue(DialogueApp *dialogue)
{
    if (!dialogue)
        return;
    if (qd.thePort == dialogue->port)
        _SetPort(nullptr);
    TeloClosePortOffscreen(dialogue->port);
    DisposePtr((Ptr)dialogue);
}

void InstalleProcItemDialogue(DialogueApp *dialogue, int16_t item, void (*proc)(DialogueApp *, int16_t))
{
    if (dialogue && item >= 1 && item <= dialogue->nbItems) {
        dialogue->dessine[item] = proc;
        GrafPtr avant = qd.thePort;
        _SetPort(dialogue->port);
        proc(dialogue, item);
        _SetPort(avant);
    }
}

void InstalleCouleurItemFond(DialogueApp *dialogue, int16_t item, int32_t valeur, void (*action)(ControleValeur *))
{
    if (!dialogue)
        return;
    ControleValeur &c = dialogue->controle;
    c.dialogue = dialogue;
    c.item = item;
    c.valeur = valeur < c.minimum ? c.minimum : (valeur > c.maximum ? c.maximum : valeur);
    c.action = action;
}

void BougeControleDialogue(DialogueApp *dialogue, int32_t valeur)
{
    if (!dialogue)
        return;
    ControleValeur &c = dialogue->controle;
    c.valeur = valeur < c.minimum ? c.minimum : (valeur > c.maximum ? c.maximum : valeur);
    if (c.action) {
        GrafPtr avant = qd.thePort;
        _SetPort(dialogue->port);
        c.action(&c);
        _SetPort(avant);
    }
}

int16_t BoucleDialogueModale(DialogueApp *dialogue)
{
    if (!dialogue)
        return 2;
    int16_t item = sScript ? sScript(dialogue) : 2;
    return item == 1 ? 1 : 2;
}

void SetScriptDialogues(int16_t (*script)(DialogueApp *dialogue)) { sScript = script; }

void SauvePreferences(void) { sSauvegardes++; }

int32_t GetNbSauvegardesPreferences(void) { return sSauvegardes; }
