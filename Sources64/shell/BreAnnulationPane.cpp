// The pane record's forms of the undo units' routines: the pane is the
// document's model record and what a restore does to its window reaches it
// through the staff signals.
#include "BreAnnulationPane.h"

#include "BreDocument.h"

// Passes each undo call made with a pane to the overload of the same name that takes the
// document's model. The static_cast selects that overload: without it the SDoc pointer would match
// the function being defined exactly, and the call would recurse without end. The cast also needs
// the full definition of SDoc from BreDocument.h, since a forward declaration does not show its
// tie to DocumentModele. No state is kept here, and results come back unchanged.
Boolean PrepareUndo(SDoc *doc, int32_t masque, int16_t action)
{
    return PrepareUndo(static_cast<DocumentModele *>(doc), masque, action);
}

Boolean ConstruitUnitPreserve(SDoc *doc, int32_t masque, int16_t action, struct UnitPreserve *unit)
{
    return ConstruitUnitPreserve(static_cast<DocumentModele *>(doc), masque, action, unit);
}

void RestaureUnitPreserve(SDoc *doc, int16_t index)
{
    // The index goes on as given; no range check is made at this level.
    RestaureUnitPreserve(static_cast<DocumentModele *>(doc), index);
}

void AnnuleDerniereAction(SDoc *doc)
{
    AnnuleDerniereAction(static_cast<DocumentModele *>(doc));
}

void RefaitDerniereAction(SDoc *doc)
{
    RefaitDerniereAction(static_cast<DocumentModele *>(doc));
}

int32_t EffaceUnitCourante(SDoc *doc)
{
    return EffaceUnitCourante(static_cast<DocumentModele *>(doc));
}

void OublieDerniereUnit(SDoc *doc)
{
    OublieDerniereUnit(static_cast<DocumentModele *>(doc));
}

int32_t EffaceUnitsDocument(SDoc *doc)
{
    return EffaceUnitsDocument(static_cast<DocumentModele *>(doc));
}

int32_t EffaceUnitsRefaire(SDoc *doc)
{
    return EffaceUnitsRefaire(static_cast<DocumentModele *>(doc));
}

void MarqueUnitsApresSauvegarde(SDoc *doc)
{
    MarqueUnitsApresSauvegarde(static_cast<DocumentModele *>(doc));
}

int16_t GetActionDerniereUnit(SDoc *doc)
{
    return GetActionDerniereUnit(static_cast<DocumentModele *>(doc));
}

UnitPreserve *GetDerniereUnit(SDoc *doc)
{
    // The pointer is the one the model's form returns, not a copy, so a change made through it
    // reaches the unit itself.
    return GetDerniereUnit(static_cast<DocumentModele *>(doc));
}

void SetNomDerniereAction(SDoc *doc, const char *texte)
{
    SetNomDerniereAction(static_cast<DocumentModele *>(doc), texte);
}

void AjouteNomDerniereAction(SDoc *doc, const char *texte)
{
    AjouteNomDerniereAction(static_cast<DocumentModele *>(doc), texte);
}

Boolean GetTexteMenuAnnuler(SDoc *doc, char *texte, size_t taille)
{
    // taille must be the full size of the texte buffer, because it is the only bound the model's
    // form receives.
    return GetTexteMenuAnnuler(static_cast<DocumentModele *>(doc), texte, taille);
}

Boolean GetTexteMenuRefaire(SDoc *doc, char *texte, size_t taille)
{
    return GetTexteMenuRefaire(static_cast<DocumentModele *>(doc), texte, taille);
}

int32_t SauveUnitsPreserve(SDoc *doc)
{
    return SauveUnitsPreserve(static_cast<DocumentModele *>(doc));
}

Boolean ChargeUnitsPreserve(SDoc *doc, Boolean tolerant)
{
    // A null doc stays null through the cast, here as in the other forms, so the model's form
    // meets it.
    return ChargeUnitsPreserve(static_cast<DocumentModele *>(doc), tolerant);
}

Boolean SauveHistoriqueUndo(SDoc *doc)
{
    return SauveHistoriqueUndo(static_cast<DocumentModele *>(doc));
}

Boolean ChargeHistoriqueUndo(SDoc *doc)
{
    return ChargeHistoriqueUndo(static_cast<DocumentModele *>(doc));
}

void GetNomHistoriqueUndo(SDoc *doc, char *nom, size_t taille)
{
    GetNomHistoriqueUndo(static_cast<DocumentModele *>(doc), nom, taille);
}
