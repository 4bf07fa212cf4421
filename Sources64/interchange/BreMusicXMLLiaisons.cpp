// The tie preset: fixed end offsets from the stem directions, so that a tie
// leaves its note on the side away from the stem; and the pairing of the
// import's pending ties, slurs and beams into links.
#include "BreMusicXMLLiaisons.h"
#include "BreMusicXMLMesures.h"

#include "BreMusicXMLListes.h"
#include "BreXMLArbre.h"

#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "SCLEGRAF.h"
#include "Hampes.h"
#include "Portees.h"
#include "TempsElements.h"

#include <stdlib.h>
#include <string.h>
#include <vector>

void StyleLiaisonTenue(LiaisonCoulee *bloc, Boolean dessus, int16_t sens, Boolean debutHampeBas,
                       Boolean finHampeBas, Boolean grace, int16_t position)
{
    if (!bloc)
        return;
    bloc->type = kTypeLiaisonTenue;
    bloc->positionSommet = 500;
    bloc->formeFixee = 0;
    const bool paire = (position % 2) == 0;
    if (dessus) {
        if (debutHampeBas)
            bloc->dxDebut = grace ? 9 : 5;
        else
            bloc->dxDebut = sens == 1 ? 15 : sens == 2 ? 19 : 8;
        bloc->dxFin = grace ? -2 : 2;
        bloc->dyDebut = bloc->dyFin = -4;
        bloc->hauteurSommet = paire && position >= -10 && position <= -2 ? -700 : -460;
    } else {
        if (!debutHampeBas)
            bloc->dxDebut = grace ? 8 : 4;
        else if (sens == 1)
            bloc->dxDebut = grace ? 16 : 12;
        else if (sens == 2)
            bloc->dxDebut = grace ? 20 : 16;
        else
            bloc->dxDebut = grace ? 9 : 5;
        bloc->dxFin = finHampeBas ? -2 : grace ? -1 : 3;
        bloc->dyDebut = bloc->dyFin = 5;
        bloc->hauteurSommet = paire && position >= -4 && position <= 2 ? 750 : 490;
    }
}

void SetFormeLiaisonMusicXML(LiaisonCoulee *bloc, Boolean dessus, int16_t sens, Boolean debutGrace,
                             Boolean finGrace, Boolean debutAccord, int16_t position)
{
    StyleLiaisonTenue(bloc, dessus, sens, debutGrace, finGrace, debutAccord, position);
}

namespace {

enum : uint8_t { kLieAuSuivant = 2 }; // the element's joined-to-next flag

int32_t NbElements(PorteeHdl p) { return p ? (*p)->nbElements : 0; }
EltPortee *Elements(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

uint32_t LienA(PorteeHdl p, int32_t i, int16_t genre, Boolean debut)
{
    return debut ? GetNumeroLienDebut(p, i, nullptr, genre) : GetNumeroLienFin(p, i, nullptr, genre);
}

// The element of an entry: the note at its time and pitch, moved along the
// chord (or doubled) so that no two links of the kind share that end. -1
// when the staff has no element there.
int32_t ChoisitElement(const EntreeEnAttenteMusicXML &e, int16_t genre, Boolean debut, Boolean *double_)
{
    PorteeHdl p = e.portee;
    if (double_)
        *double_ = false;
    if (!p || !(*p)->elements || NbElements(p) <= 0)
        return -1;
    const int16_t hauteur = e.note.hauteur;
    int32_t i = GetNoteAuTempsMusicXML(p, e.temps, hauteur);
    if (i < 0 || i >= NbElements(p))
        return -1;
    while (LienA(p, i, genre, debut) && i + 1 < NbElements(p) && (Elements(p)[i + 1].drapeaux & 1) &&
           Elements(p)[i + 1].hauteur == (int8_t)hauteur)
        i++;
    // The link's own copy of the note: silent and not drawn, so that no
    // second head stands beside the note.
    if (LienA(p, i, genre, debut)) {
        const int32_t j = DedoubleNoteMusicXML(p, i, false);
        if (j >= 0 && j < NbElements(p)) {
            i = j;
            if (double_)
                *double_ = true;
        }
    }
    return i;
}

// The note of a beam entry: at its time and pitch; -1 when the staff has
// no element there.
int32_t NoteLigature(const EntreeEnAttenteMusicXML &e)
{
    PorteeHdl p = e.portee;
    if (!p || !(*p)->elements || NbElements(p) <= 0)
        return -1;
    const int32_t i = GetNoteAuTempsMusicXML(p, e.temps, e.note.hauteur);
    return i >= 0 && i < NbElements(p) ? i : -1;
}

Boolean Dessus(const EntreeEnAttenteMusicXML &e, PorteeHdl p, int32_t i, int16_t *position)
{
    *position = GetPositionNoteCleMusicXML(p, i, nullptr);
    const char *orientation = e.element ? XMLGetAttribute(e.element, "orientation") : nullptr;
    if (orientation)
        return strcmp(orientation, "over") == 0;
    return *position >= -3;
}

// The tie preset written on the arc starting at element i.
void FaconneTenue(const EntreeEnAttenteMusicXML &debut, const EntreeEnAttenteMusicXML &fin, PorteeHdl p, int32_t i)
{
    LiaisonCoulee bloc;
    if (GetLiaisonCoulee(p, i, &bloc) != 1)
        return;
    int16_t position;
    const Boolean dessus = Dessus(debut, p, i, &position);
    SetFormeLiaisonMusicXML(&bloc, dessus, GetCodeSensHampe(p, i), (debut.note.drapeaux & kEntreeGraceMusicXML) != 0,
                            (fin.note.drapeaux & kEntreeGraceMusicXML) != 0,
                            (debut.note.drapeaux & kEntreeAccordMusicXML) != 0, position);
    SetLiaisonCoulee(p, i, &bloc);
}

Boolean LieTenue(const EntreeEnAttenteMusicXML &debut, const EntreeEnAttenteMusicXML &fin)
{
    if (!debut.portee || debut.portee != fin.portee)
        return false;
    const int32_t i = ChoisitElement(debut, kLienArc, true, nullptr);
    if (i < 0)
        return false;
    const int32_t j = ChoisitElement(fin, kLienArc, false, nullptr);
    if (j < 0 || j == i)
        return false;
    if (!LieElements(debut.portee, i, fin.portee, j, kLienArc))
        return false;
    FaconneTenue(debut, fin, debut.portee, i);
    return true;
}

} // namespace

void AjouteTenuesMusicXML(PorteeHdl portee, int16_t hauteur)
{
    EntreeEnAttenteMusicXML tard, tot;
    Boolean apparie = false;
    if (RetireEntreeEnAttenteMusicXML(kListeTenuesMusicXML, portee, hauteur, nullptr, &tard)) {
        while (RetireEntreeEnAttenteMusicXML(kListeTenuesMusicXML, portee, hauteur, nullptr, &tot)) {
            apparie = true;
            LieTenue(tot, tard);
            if (strcmp(tot.nom, "start") == 0)
                break;
            tard = tot;
        }
    }
    if (!apparie)
        SignaleIncoherenceMusicXML("Orphan tie", nullptr);
}

void LieTenuesEnAttenteMusicXML(void)
{
    EntreeEnAttenteMusicXML e;
    while (RetireEntreeEnAttenteMusicXML(kListeTenuesMusicXML, nullptr, -2, nullptr, &e)) {
        PorteeHdl p = e.portee;
        if (!p || NbElements(p) <= 0)
            continue;
        const int16_t hauteur = e.note.hauteur;
        const int32_t i = GetNoteAuTempsMusicXML(p, e.temps, hauteur);
        const int64_t fin = (int64_t)e.temps + e.note.duree;
        if (i < 0 || i >= NbElements(p) || fin > INT32_MAX)
            continue;
        const int32_t j = GetNoteAuTempsMusicXML(p, (int32_t)fin, hauteur);
        if (j < 0 || j >= NbElements(p) || j == i)
            continue;
        // Only the note that really begins there, with that pitch.
        if ((int64_t)GetTempsElement(p, j) != fin || Elements(p)[j].hauteur != (int8_t)hauteur)
            continue;
        LieElements(p, i, p, j, kLienArc);
    }
}

namespace {

// Slurs the file gave no side: their start note, found again by time and
// pitch once the program has set the stems.
struct LiaisonSansCote {
    PorteeHdl portee;
    uint32_t temps;
    int16_t hauteur;
};
std::vector<LiaisonSansCote> gSansCote;

} // namespace

void OublieLiaisonsSansCoteMusicXML(void) { std::vector<LiaisonSansCote>().swap(gSansCote); }

void OrienteLiaisonsSansCoteMusicXML(void)
{
    // Every slur is shaped inside one high-resolution bracket: the score is
    // laid out once for all of them, not once a slur.
    PartitionHdl partition = nullptr;
    for (const LiaisonSansCote &l : gSansCote)
        if (l.portee && (partition = (*l.portee)->partition) != nullptr)
            break;
    const int16_t ancienne = partition ? DebutCalculHauteResolution(partition, nullptr) : 0;
    IndexeRecherchesLiens(true);
    for (const LiaisonSansCote &l : gSansCote) {
        PorteeHdl p = l.portee;
        const int32_t i = p ? GetNoteAuTempsMusicXML(p, (int32_t)l.temps, l.hauteur) : -1;
        if (i < 0 || i >= NbElements(p) || IsLiaisonTenue(p, i))
            continue;
        PorteeHdl autre = nullptr;
        const uint32_t numero = GetNumeroLienDebut(p, i, &autre, kLienArc);
        const int32_t j = numero && autre ? ChercheFinLien(autre, numero, p, kLienArc) : -1;
        if (j < 0)
            continue;
        // The side of the note heads: over stems that go down, under stems
        // that go up, over when the notes under the slur are mixed.
        int32_t bas = 0, haut = 0;
        const int32_t fin = autre == p ? j : i;
        for (int32_t k = i; k <= fin && k < NbElements(p); k++) {
            const EltPortee &e = Elements(p)[k];
            if (e.hauteur < 0)
                continue;
            if (e.drapeaux & kDrapeauHampeBas)
                bas++;
            else
                haut++;
        }
        if (autre != p && j < NbElements(autre) && Elements(autre)[j].hauteur >= 0) {
            if (Elements(autre)[j].drapeaux & kDrapeauHampeBas)
                bas++;
            else
                haut++;
        }
        const Boolean dessus = bas >= haut;
        CalculeFormeLiaisonCoulee(p, i, dessus, 1);
    }
    IndexeRecherchesLiens(false);
    if (partition)
        FinCalculHauteResolution(partition, nullptr, ancienne);
    OublieLiaisonsSansCoteMusicXML();
}

void AjouteLiaisonsMusicXML(const char *numero)
{
    EntreeEnAttenteMusicXML tard, tot;
    if (!RetireEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, nullptr, -2, numero, &tard)) {
        SignaleIncoherenceMusicXML("Orphan slur", nullptr);
        return;
    }
    while (RetireEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, nullptr, -2, numero, &tot)) {
        const EntreeEnAttenteMusicXML debut = tot, fin = tard;
        tard = tot;
        Boolean double_ = false;
        const int32_t i = ChoisitElement(debut, kLienArc, true, &double_);
        if (i < 0)
            continue;
        int32_t j = ChoisitElement(fin, kLienArc, false, nullptr);
        if (j >= 0 && double_ && debut.portee == fin.portee && j <= i)
            j = i + 1 < NbElements(fin.portee) ? i + 1 : -1;
        if (j < 0 || (debut.portee == fin.portee && j == i))
            continue;
        if (GetTempsElement(debut.portee, i) > GetTempsElement(fin.portee, j))
            continue;
        if (!LieElements(debut.portee, i, fin.portee, j, kLienArc))
            continue;
        LiaisonCoulee bloc;
        if (GetLiaisonCoulee(debut.portee, i, &bloc) != 1)
            continue;
        const char *placement = debut.element ? XMLGetAttribute(debut.element, "placement") : nullptr;
        const char *orientation = debut.element ? XMLGetAttribute(debut.element, "orientation") : nullptr;
        if (placement || orientation) {
            // The side the file gives (placement, else orientation) puts
            // both ends and the apex there; the shape follows once the
            // stems are set.
            const Boolean dessus = placement ? strcmp(placement, "above") == 0 : strcmp(orientation, "over") == 0;
            const int8_t dy = (int8_t)abs(bloc.dyDebut), dyFin = (int8_t)abs(bloc.dyFin);
            bloc.dyDebut = dessus ? (int8_t)-dy : dy;
            bloc.dyFin = dessus ? (int8_t)-dyFin : dyFin;
            const int16_t h = (int16_t)abs(bloc.hauteurSommet);
            bloc.hauteurSommet = dessus ? (int16_t)-h : h;
            SetLiaisonCoulee(debut.portee, i, &bloc);
        } else {
            gSansCote.push_back({debut.portee, (uint32_t)GetTempsElement(debut.portee, i), Elements(debut.portee)[i].hauteur});
        }
        if (debut.portee == fin.portee && IsLiaisonTenuePossible(debut.portee, i, j))
            FaconneTenue(debut, fin, debut.portee, i);
    }
}

void AjouteLigaturesMusicXML(const char *cle)
{
    const int32_t n = GetNbEntreesEnAttenteMusicXML(kListeLigaturesMusicXML);
    std::vector<EntreeEnAttenteMusicXML> l;
    for (int32_t k = 0; k < n; k++)
        if (TestEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, k, nullptr, -2, cle))
            l.push_back(*GetEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, k));
    Boolean simple = !l.empty();
    for (size_t k = 1; k < l.size() && simple; k++) {
        const EntreeEnAttenteMusicXML &a = l[k - 1], &b = l[k];
        simple = a.portee == b.portee &&
                 ((a.note.drapeaux ^ b.note.drapeaux) & kEntreeGraceMusicXML) == 0 &&
                 (b.temps == a.temps || (int64_t)b.temps == (int64_t)a.temps + a.note.duree);
    }
    if (simple) {
        int32_t pris = 0;
        while (RetireEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, nullptr, -2, cle, nullptr))
            pris++;
        PorteeHdl p = l.front().portee;
        if (pris < 2 || !p || NbElements(p) <= 0) {
            SignaleIncoherenceMusicXML("Orphan beam", nullptr);
            return;
        }
        const int32_t premier = GetNoteAuTempsMusicXML(p, l.front().temps, -2);
        const int32_t dernier = GetNoteAuTempsMusicXML(p, l.back().temps, -2);
        for (int32_t i = premier < 0 ? 0 : premier; i < dernier && i < NbElements(p); i++)
            Elements(p)[i].drapeaux |= kLieAuSuivant;
        return;
    }
    EntreeEnAttenteMusicXML tard, tot;
    if (!RetireEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, nullptr, -2, cle, &tard)) {
        SignaleIncoherenceMusicXML("Orphan beam", nullptr);
        return;
    }
    // A beam across staves is one link from note to note, whatever its
    // levels: the second and further levels of the same notes (their own
    // number, their own list) find the notes joined already and add
    // nothing. A note is never doubled for a beam.
    while (RetireEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, nullptr, -2, cle, &tot)) {
        const EntreeEnAttenteMusicXML debut = tot, fin = tard;
        tard = tot;
        const int32_t i = NoteLigature(debut);
        const int32_t j = NoteLigature(fin);
        if (i < 0 || j < 0 || (debut.portee == fin.portee && i == j))
            continue;
        if (LienA(debut.portee, i, kLienLigature, true) || LienA(fin.portee, j, kLienLigature, false))
            continue;
        LieElements(debut.portee, i, fin.portee, j, kLienLigature);
    }
}
