// Page objects of a score: the list operations and the page-object
// sub-record of the score block. A read builds a new list beside the score's
// and swaps it in only once every object has been read, so a failed read
// leaves the score's objects as they were. Main thread only.
#include "ObjetsPage.h"
#include "BreSignauxDocument.h"

#include "BREPOBJ.h"
#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Offscreen.h"
#include "SingleByteText.h"

#include <string.h>

static const OSType kTagListe = TELO_FOURCC('o', 'b', 'j', 'l');
static const OSType kTagDonneesDefaut = TELO_FOURCC('d', 'o', 'b', 'l');
static const OSType kTagDonneesLues = TELO_FOURCC('o', 'b', 'j', 'd');
static const OSType kTagCopieObjet = TELO_FOURCC('d', 'p', 'O', 'L');
static const OSType kTagCopieListe = TELO_FOURCC('d', 'p', 'O', '2');
static const OSType kTagCopieDonnees = TELO_FOURCC('d', 'p', 'O', '3');
static const OSType kTagTexteUtf8 = TELO_FOURCC('u', 't', 'f', '8');

enum {
    kV0780 = 0x0780, // first version with page objects
    kV0920 = 0x0920, // rotation; texts in UTF-8
    kV0940 = 0x0940, // view
    kV0963 = 0x0963, // caption
    kV0964 = 0x0964, // fit byte of pictures; new picture format
    kV9930 = 0x9930, // thickness of texts
    kCompteLong = 32767,
    kNbReserves = 12,
    // Fewest bytes an object can take in a file: the fixed fields, two
    // empty strings, a data length, the shortest style and the reserve.
    kTailleMinObjet = 66,
    kDecalageCopie = 20,
    kFaceUtf8 = 0x80,
    kDrapeauA = 0x01,
    kDrapeauB = 0x02
};

static ObjetPage *Objets(Handle liste) { return (ObjetPage *)*liste; }

static int32_t NbObjets(Handle liste) { return liste ? (int32_t)(GetTailleHandle(liste) / (Size)sizeof(ObjetPage)) : 0; }

int32_t GetNbObjetsPage(PartitionHdl partition) { return partition ? NbObjets((*partition)->objetsPage) : 0; }

// Frees what one record owns.
static void LibereObjet(ObjetPage *o)
{
    DisposeHandleMem(o->donnees);
    o->donnees = nullptr;
    if (o->image)
        TeloClosePortOffscreen(o->image);
    o->image = nullptr;
}

static void LibereListe(Handle liste, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        LibereObjet(&Objets(liste)[i]);
    DisposeHandleMem(liste);
}

int32_t AjouteCopieObjetPage(PartitionHdl partition, const ObjetPage *objet)
{
    if (!partition || !objet)
        return -1;
    if (GetNbObjetsPage(partition) == 0) {
        Handle liste = NewHandleMem(0, kTagListe);
        if (!liste)
            return -1;
        DisposeHandleMem((*partition)->objetsPage);
        (*partition)->objetsPage = liste;
    }
    Handle liste = (*partition)->objetsPage;
    const int32_t n = NbObjets(liste);
    const Size taille = (Size)(n + 1) * (Size)sizeof(ObjetPage);
    RetailleHandle(liste, taille);
    if (GetTailleHandle(liste) != taille)
        return -1;
    memcpy(&Objets(liste)[n], objet, sizeof *objet);
    return n;
}

int32_t AjouteObjetPage(DocumentModele *doc, uint32_t genre)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return -1;
    ObjetPage o;
    memset(&o, 0, sizeof o);
    o.genre = genre;
    o.rect.top = 0;
    o.rect.left = 100;
    o.rect.bottom = 200;
    o.rect.right = 300;
    o.style.face = kFaceUtf8;
    o.valeur2 = -1;
    o.donnees = NewHandleMemClear(1, kTagDonneesDefaut);
    if (!o.donnees)
        return -1;
    const int32_t i = AjouteCopieObjetPage(partition, &o);
    if (i < 0)
        LibereObjet(&o);
    return i;
}

int32_t DupliqueObjetPage(PartitionHdl partition, int32_t i)
{
    if (i < 0 || i >= GetNbObjetsPage(partition))
        return -1;
    ObjetPage o = Objets((*partition)->objetsPage)[i];
    o.image = nullptr;
    if (o.donnees) {
        o.donnees = HandToHandMem(o.donnees, kTagCopieObjet);
        if (!o.donnees)
            return -1;
    }
    o.rect.left = (int16_t)(o.rect.left + kDecalageCopie);
    o.rect.right = (int16_t)(o.rect.right + kDecalageCopie);
    o.rect.top = (int16_t)(o.rect.top + kDecalageCopie);
    o.rect.bottom = (int16_t)(o.rect.bottom + kDecalageCopie);
    const int32_t j = AjouteCopieObjetPage(partition, &o);
    if (j < 0)
        LibereObjet(&o);
    return j;
}

void SupprimeObjetPage(PartitionHdl partition, int32_t i)
{
    const int32_t n = GetNbObjetsPage(partition);
    if (i < 0 || i >= n)
        return;
    Handle liste = (*partition)->objetsPage;
    LibereObjet(&Objets(liste)[i]);
    if (n == 1) {
        DisposeHandleMem(liste);
        (*partition)->objetsPage = nullptr;
        return;
    }
    memmove(&Objets(liste)[i], &Objets(liste)[i + 1], (size_t)(n - i - 1) * sizeof(ObjetPage));
    RetailleHandle(liste, (Size)(n - 1) * (Size)sizeof(ObjetPage));
}

void DisposeObjetsPage(PartitionHdl partition)
{
    if (!partition)
        return;
    // Freed from the last object to the first, the list in one go: shrinking
    // it after each object would copy it once per object.
    Handle liste = (*partition)->objetsPage;
    for (int32_t i = NbObjets(liste) - 1; i >= 0; i--)
        LibereObjet(&Objets(liste)[i]);
    DisposeHandleMem(liste);
    (*partition)->objetsPage = nullptr;
}

Handle DupliqueObjetsPage(PartitionHdl partition, Boolean *echec)
{
    if (echec)
        *echec = false;
    const int32_t n = GetNbObjetsPage(partition);
    if (n == 0)
        return nullptr;
    Handle copie = HandToHandMem((*partition)->objetsPage, kTagCopieListe);
    if (!copie) {
        if (echec)
            *echec = true;
        return nullptr;
    }
    for (int32_t i = 0; i < n; i++) {
        Objets(copie)[i].image = nullptr;
        Handle donnees = Objets(copie)[i].donnees;
        if (!donnees)
            continue;
        Handle d = HandToHandMem(donnees, kTagCopieDonnees);
        Objets(copie)[i].donnees = d;
        if (!d) {
            // The records after i still point at the source's data.
            for (int32_t k = i + 1; k < n; k++)
                Objets(copie)[k].donnees = nullptr;
            LibereListe(copie, n);
            if (echec)
                *echec = true;
            return nullptr;
        }
    }
    return copie;
}

// ---------------------------------------------------------------------------
// File coding

// A fixed-size text field that may fill its buffer without a terminator.
static void EcritChaineBornee(const char *texte, size_t taille)
{
    char copie[kTailleCheminObjetPage];
    const size_t n = strnlen(texte, taille < sizeof copie ? taille - 1 : sizeof copie - 1);
    memcpy(copie, texte, n);
    copie[n] = 0;
    WriteString(copie);
}

static void EcritObjet(const ObjetPage *o)
{
    WriteCar((uint8_t)o->genre);
    WriteLong((int32_t)o->dateFichier);
    WriteLong((int32_t)o->dossier);
    WriteShort(o->dossier16);
    EcritChaineBornee(o->chemin, sizeof o->chemin);
    EcritChaineBornee(o->nomFichier, sizeof o->nomFichier);
    // Styled text data would be brought to their older markup here; no text
    // carries a style header until styled texts exist, so the data go as
    // they are.
    const int32_t n = o->donnees ? (int32_t)GetTailleHandle(o->donnees) : 0;
    WriteLong(n);
    if (n > 0)
        WriteBlock(*o->donnees, n);
    WriteCar((uint8_t)o->modePages);
    WriteShort(o->numeroPage);
    WriteRect(&o->rect);
    WriteCar((uint8_t)o->ancrage);
    WriteCar(o->couche);
    WriteFontStyle(&o->style);
    WriteCar(o->justification);
    WriteCar((uint8_t)o->formatImage);
    WriteShort(o->couleur);
    WriteShort(o->epaisseur);
    WriteShort(o->valeur1);
    WriteCar(o->ajuste);
    WriteShort(o->rotation);
    WriteLong((int32_t)o->vue);
    WriteShort((int16_t)(o->valeur2 + 1));
    WriteCar((o->drapeauA ? kDrapeauA : 0) | (o->drapeauB ? kDrapeauB : 0));
    if (VersionEcriture >= kV0963)
        EcritChaineBornee(o->legende, sizeof o->legende);
    WriteZeros(kNbReserves);
}

void EcritObjetsPage(PartitionHdl partition)
{
    const int32_t n = GetNbObjetsPage(partition);
    if (n >= kCompteLong) {
        WriteShort(kCompteLong);
        WriteLong(n);
    } else {
        WriteShort(n);
    }
    for (int32_t i = 0; i < n; i++) {
        // Copied out: the list may move while the file grows.
        const ObjetPage o = Objets((*partition)->objetsPage)[i];
        EcritObjet(&o);
    }
}

static void LitChaine(char *buffer, int32_t taille)
{
    if (!ReadString(buffer, taille))
        SignaleDonneesEpuisees();
}

// A text's data end with a zero byte; an empty text is that byte alone.
static Boolean TermineTexte(ObjetPage *o)
{
    const Size n = GetTailleHandle(o->donnees);
    if (n > 0 && (*o->donnees)[n - 1] == 0)
        return true;
    const char zero = 0;
    PtrAndHandMem(&zero, o->donnees, 1);
    return GetTailleHandle(o->donnees) == n + 1;
}

// Text data of files before UTF-8 texts, from Mac Roman.
static Boolean ConvertitTexteAncien(ObjetPage *o)
{
    const int32_t n = (int32_t)strnlen(*o->donnees, (size_t)GetTailleHandle(o->donnees));
    if (n == 0)
        return true;
    int32_t longueur = 0;
    char *utf = MacRomanTextToUTF(*o->donnees, 0, n, &longueur);
    if (!utf)
        return false;
    Handle h = NewHandleMemClear((Size)longueur + 1, kTagTexteUtf8);
    if (h)
        memcpy(*h, utf, (size_t)longueur);
    DisposeEncodedStr(utf);
    if (!h)
        return false;
    DisposeHandleMem(o->donnees);
    o->donnees = h;
    return true;
}

// One object into *o (which then owns its data); false when the data end,
// a length is beyond them or memory runs out.
static Boolean LitObjet(ObjetPage *o)
{
    memset(o, 0, sizeof *o);
    o->genre = (uint32_t)LitU8();
    o->dateFichier = LitU32();
    o->dossier = LitU32();
    o->dossier16 = (uint16_t)LitU16();
    LitChaine(o->chemin, sizeof o->chemin);
    LitChaine(o->nomFichier, sizeof o->nomFichier);
    const uint32_t n = LitU32();
    if (DonneesEpuisees())
        return false;
    Boolean memoire = false;
    o->donnees = LitDonneesHandle(n, kTagDonneesLues, nullptr, 0, &memoire);
    if (!o->donnees) {
        if (memoire)
            SignaleDonneesEpuisees();
        return false;
    }
    o->modePages = (uint32_t)LitU8();
    o->numeroPage = (int16_t)LitI16();
    o->rect.left = (int16_t)LitI16();
    o->rect.top = (int16_t)LitI16();
    o->rect.right = (int16_t)LitI16();
    o->rect.bottom = (int16_t)LitI16();
    o->ancrage = (uint32_t)LitU8();
    o->couche = (uint8_t)LitU8();
    ReadFontStyle(&o->style);
    o->justification = (uint8_t)LitU8();
    o->formatImage = (uint32_t)LitU8();
    o->couleur = (int16_t)LitI16();
    o->epaisseur = (int16_t)LitI16();
    o->valeur1 = (int16_t)LitI16();
    o->ajuste = (uint8_t)LitU8();
    if (VersionLecture >= kV0920)
        o->rotation = (int16_t)LitI16();
    if (VersionLecture >= kV0940)
        o->vue = LitU32();
    o->valeur2 = (int16_t)(LitI16() - 1);
    const int32_t drapeaux = LitU8();
    o->drapeauA = (drapeaux & kDrapeauA) ? 1 : 0;
    o->drapeauB = (drapeaux & kDrapeauB) ? 1 : 0;
    if (VersionLecture >= kV0963 && !ReadStringTexte(o->legende, sizeof o->legende))
        SignaleDonneesEpuisees();
    SauteOctets(kNbReserves);
    if (DonneesEpuisees())
        return false;

    const Boolean texte = o->genre == kObjetPageTexte;
    Boolean ok = !texte || TermineTexte(o);
    if (VersionLecture < kV9930 && texte)
        o->epaisseur = 0;
    // Old pictures in the PICT format stay in their stored form: they are
    // brought to the current one when pictures are drawn.
    if (VersionLecture < kV0964 && o->genre == kObjetPageImage)
        o->ajuste = 0;
    if (ok && VersionLecture < kV0920 && texte) {
        o->style.face = (int16_t)(o->style.face | kFaceUtf8);
        ok = ConvertitTexteAncien(o);
    }
    if (!ok)
        SignaleDonneesEpuisees(); // memory ran out
    return ok;
}

int32_t LitObjetsPage(PartitionHdl partition)
{
    if (VersionLecture < kV0780)
        return 1;
    int32_t n = LitI16();
    if (n == kCompteLong)
        n = LitI32();
    if (DonneesEpuisees())
        return 0;
    if (n < 1) {
        DisposeObjetsPage(partition);
        return 1;
    }
    if (!NombreTientDansFichier(n, kTailleMinObjet))
        return 0;
    // Grown as the objects arrive: a count costs memory only for objects
    // present in the data.
    Handle liste = NewHandleMem(0, kTagListe);
    if (!liste) {
        SignaleDonneesEpuisees();
        return 0;
    }
    int32_t lus = 0;
    Boolean ok = true;
    while (ok && lus < n) {
        ObjetPage o;
        ok = LitObjet(&o);
        if (ok && !AjouteEnregistrementHandle(liste, lus, &o, sizeof o)) {
            SignaleDonneesEpuisees();
            ok = false;
        }
        if (!ok) {
            LibereObjet(&o);
            break;
        }
        lus++;
    }
    if (!ok) {
        LibereListe(liste, lus);
        return 0;
    }
    TermineEnregistrementsHandle(liste, n, sizeof(ObjetPage));
    DisposeObjetsPage(partition);
    (*partition)->objetsPage = liste;
    return 1;
}
