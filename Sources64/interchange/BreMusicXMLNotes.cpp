// The MusicXML note pass. The measure pass has written on every note its
// place ("hapos"), length ("hadur"), tuplet ratio ("hatuplet") and the
// divisions in force ("curdiv"); this pass walks the parts again and makes
// the elements, queueing ties, slurs and beams for pairing.
#include "BreMusicXMLNotes.h"
#include "BreMusicXMLMesures.h"

#include "BreMusicXMLAlterations.h"
#include "BreMusicXMLBasseChiffree.h"
#include "BreMusicXMLDirections.h"
#include "BreMusicXMLInstruments.h"
#include "BreMusicXMLLiaisons.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLNotations.h"
#include "BreMusicXMLOrnements.h"
#include "BreMusicXMLParoles.h"
#include "BreMusicXMLParties.h"
#include "BreXMLArbre.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "Portees.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentModele.h"
#include "BreLignesTexte.h"
#include "MesuresPortee.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "TempsElements.h"

#include <algorithm>
#include <map>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <string>
#include <vector>

namespace {

// Turns the "note" elements of the parts into staff elements, working from the times and lengths
// the measure pass left on them. AjouteNotesMusicXML walks the part list and hands each score-part
// to TraitePartie, which goes bar by bar and gives the notes to LitNote. What needs a later
// partner (ties, slurs, beams, grace notes) goes to pending lists, while lyrics and written rests
// wait in the module's vectors. Once the parts are read, voices sharing a staff are separated,
// then lyrics and grace notes are attached and the lists freed. The state is module-wide, so one
// import must finish before another begins.
uint32_t sDrapeaux = 0;
int32_t sNbOmis = 0;

// Null text, or text that does not start with a number, gives the default. Whatever follows the
// number is ignored, so "3.5" reads as 3, and the result is held within 100000 either side of
// zero.
int32_t EntierTexte(const char *t, int32_t defaut)
{
    if (!t)
        return defaut;
    char *fin = nullptr;
    const long v = strtol(t, &fin, 10);
    if (fin == t)
        return defaut;
    return v < -100000 ? -100000 : v > 100000 ? 100000 : (int32_t)v;
}

int32_t EnfantEntier(XMLNode *e, const char *nom, int32_t defaut)
{
    return EntierTexte(XMLGetText(XMLGetChild(e, nom, 0)), defaut);
}

int32_t Arrondi(double v) { return (int32_t)(v < 0 ? v - 0.5 : v + 0.5); }

// Semitones above C. Only the first character counts, and a null or unknown step is taken as C.
int32_t PasLettre(const char *step)
{
    switch (step ? step[0] : 0) {
    case 'A': return 9;
    case 'B': return 11;
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    default: return 0;
    }
}

// Gives -1 when there is no text or no such name; 0 is a real code ("so"), so callers test for >=
// 0. `syllabe` is written only on a match and must be initialised by the caller.
int16_t TeteNote(const char *texte, Boolean *syllabe)
{
    static const struct {
        const char *nom;
        uint8_t code;
        Boolean syllabe;
    } kTetes[] = {{"slash", 6, false}, {"cross", 4, false}, {"triangle", 1, false}, {"diamond", 2, false},
                  {"square", 5, false}, {"x", 3, false},   {"circle-x", 22, false}, {"none", 7, false},
                  {"do", 1, true},     {"re", 9, true},    {"mi", 2, true},        {"fa", 8, true},
                  {"so", 0, true},     {"la", 5, true},    {"ti", 10, true}};
    for (const auto &t : kTetes)
        if (texte && strcmp(texte, t.nom) == 0) {
            *syllabe = t.syllabe;
            return t.code;
        }
    return -1;
}

// The measure-style settings that last from bar to bar. TraitePartie makes a new one for each
// part, so a slash or repeat left open does not reach the next part.
struct EtatPartie {
    uint32_t partie;
    // Bit s stands for staff s, counted from 0; LitNote skips the notes and rests of a staff whose
    // bit is set.
    uint16_t masqueSlash = 0;
    Boolean repetition = false;
    // The bar where a repeat of more than one bar began, or -1 when each bar carries its own sign.
    int32_t premiereRepetition = -1;
    int32_t nbRepetition = 0;
};

// True between a tuplet's "start" and its "stop", in the order the notes are read. Rests and notes
// share it, and TraitePartie clears it before each part.
Boolean gNoletContinue = false;
// Lyrics gathered while the notes are made and handed over in one go after the last part. The
// entries point into the XML tree, which must stay alive until then.
std::vector<ParoleMusicXML> gParoles;

// The rests the file wrote, by staff and time: the others on a second
// voice's staff only complete its bars.
struct SilenceEcrit {
    PorteeHdl portee;
    uint32_t t;
};
// A rest is remembered by staff and time, not by element index, because later insertions shift the
// indexes.
std::vector<SilenceEcrit> gSilencesEcrits;

// In a part with lyrics, the notes of a staff number all go to its first voice, whatever their
// voice or instrument. Otherwise the staff of the voice and instrument is looked for. The last
// resort is the first staff of the part; null means there is none, and LitNote then drops the
// note.
PorteeHdl PorteeNote(uint32_t partie, int32_t s, int32_t v, int32_t slot, Boolean paroles)
{
    const int32_t sb = BornePorteePartieMusicXML(partie, s);
    PorteeHdl p = paroles ? GetPorteeVoixMusicXML(partie, (uint32_t)sb, 0, -1)
                          : GetPorteeVoixMusicXML(partie, (uint32_t)sb, BorneVoixPartieMusicXML(partie, sb, v), slot);
    // The instrument may have no staff of its own for this staff and voice, so the search is
    // repeated without it.
    if (!p && slot >= 0 && !paroles)
        p = GetPorteeVoixMusicXML(partie, (uint32_t)sb, BorneVoixPartieMusicXML(partie, sb, v), -1);
    if (!p)
        p = GetPorteeVoixMusicXML(partie, 0, 0, -1);
    return p;
}

// The measure-repeat and slash settings of a measure's measure-style.
void LitStyleMesure(XMLNode *mesure, EtatPartie *etat, int32_t b, Boolean *lire)
{
    uint32_t n = 0;
    XMLNode **styles = XMLFindNodes(mesure, "attributes/@measure-style", &n);
    for (uint32_t k = 0; k < n; k++) {
        XMLNode *ms = styles[k];
        XMLNode *slash = XMLGetChild(ms, "slash", 0);
        if (slash) {
            const int32_t numero = XMLGetAttributeInt(ms, "number");
            // Staff number 2 gives bit 1, the value 2. A number outside 1 to 16 gives no bits, so
            // the setting changes nothing.
            const uint16_t bits = numero == kXMLAbsentInt ? 0x7FFF
                                  : numero >= 1 && numero <= 16 ? (uint16_t)(1u << (numero - 1))
                                                                : 0;
            const char *type = XMLGetAttribute(slash, "type");
            if (type && strcmp(type, "start") == 0)
                etat->masqueSlash |= bits;
            else
                etat->masqueSlash &= (uint16_t)~bits;
        }
        XMLNode *rep = XMLGetChild(ms, "measure-repeat", 0);
        if (rep) {
            const char *type = XMLGetAttribute(rep, "type");
            if (type && strcmp(type, "start") == 0) {
                const int32_t nb = EntierTexte(XMLGetText(rep), 1);
                etat->repetition = true;
                etat->nbRepetition = nb;
                // Only a longer repeat needs its first bar: InsereRepetition counts from it to
                // find the bars that carry a sign.
                etat->premiereRepetition = nb <= 1 ? -1 : b;
            } else if (type && strcmp(type, "stop") == 0) {
                etat->repetition = false;
                *lire = true;
            }
        }
    }
    XMLFreeNodeList(styles);
}

// Puts one element in the part's first staff to stand for the repeated bar or bars. Nothing is
// added when the part has no staff, the bar is out of range or its length is not positive.
void InsereRepetition(PartitionHdl partition, const EtatPartie &etat, int32_t b)
{
    PorteeHdl p = GetPorteeVoixMusicXML(etat.partie, 0, 0, -1);
    if (!p || b < 0 || b >= (*partition)->nbMesures)
        return;
    int32_t duree = GetDureeMesure(partition, (int16_t)b);
    if (etat.premiereRepetition >= 0) {
        // With a two-bar repeat begun at bar 4, bars 4 and 6 get a sign that lasts two bars, while
        // bars 5 and 7 are already covered and get none.
        if ((b - etat.premiereRepetition) % 2 != 0)
            return;
        // In the last bar there is no following one to add, so the sign keeps that bar's length
        // alone.
        if (b + 1 < (*partition)->nbMesures)
            duree += GetDureeMesure(partition, (int16_t)(b + 1));
    }
    if (duree <= 0)
        return;
    EltPortee e;
    InitElement(&e, 1, (uint32_t)duree);
    const int32_t i = InsereNote(p, &e, GetDebutMesure(partition, b), true);
    // The element goes in with pitch 1 and gets its sign value afterwards: -5 for a four-bar
    // repeat, -4 for the others. Being negative, these values are not counted as notes when the
    // voices are separated.
    if (i >= 0 && i < (*p)->nbElements)
        ((EltPortee *)*(*p)->elements)[i].hauteur = (int8_t)(etat.nbRepetition == 4 ? 251 - 256 : 252 - 256);
}

void LitNolet(XMLNode *note, EltPortee *e)
{
    const int32_t h = XMLGetAttributeInt(note, "hatuplet");
    if (h != kXMLAbsentInt)
        e->nolet[0] = RatioNoletMusicXML(h);
}

// A "tuplet" of a note's notations: its bracket (bit 2, bit 4 curved) on
// the element's tuplet flags byte, and whether the tuplet goes on after it.
void LitCrochetNolet(XMLNode *tuplet, EltPortee *e)
{
    const char *crochet = XMLGetAttribute(tuplet, "bracket");
    // A missing "bracket" attribute counts as "yes"; any other value removes the bracket.
    if (!crochet || strcmp(crochet, "yes") == 0) {
        const char *forme = XMLGetAttribute(tuplet, "line-shape");
        const uint8_t bits = forme && strcmp(forme, "straight") != 0 ? 4 : 2;
        // Both shape bits are cleared before one is set, so straight and curved never stand
        // together.
        e->nolet[1] = (uint8_t)((e->nolet[1] & ~6) | bits);
    } else {
        e->nolet[1] &= (uint8_t)~6;
    }
    // A tuplet with another type, or with none, leaves the open state as it was.
    const char *type = XMLGetAttribute(tuplet, "type");
    if (type && strcmp(type, "start") == 0)
        gNoletContinue = true;
    else if (type && strcmp(type, "stop") == 0)
        gNoletContinue = false;
}

// print-object="no": the element is not drawn (it still plays).
Boolean NonImprime(XMLNode *note)
{
    const char *imprime = XMLGetAttribute(note, "print-object");
    return imprime && strcmp(imprime, "no") == 0;
}

// Makes a rest from a note whose staff and time LitNote has already worked out. A rest without
// length is dropped silently; one that the insertion refuses is counted as omitted.
void Rest(DocumentModele *doc, PorteeHdl portee, XMLNode *note, int32_t t)
{
    (void)doc;
    const int32_t hadur = XMLGetAttributeInt(note, "hadur");
    if (hadur <= 0)
        return;
    EltPortee e;
    InitElement(&e, kHauteurSilence, (uint32_t)hadur);
    LitNolet(note, &e);
    XMLNode *notations = XMLGetChild(note, "notations", 0);
    // A tuplet may open or close on a rest.
    if (XMLNode *tuplet = notations ? XMLGetChild(notations, "tuplet", 0) : nullptr)
        LitCrochetNolet(tuplet, &e);
    // Tested after the rest's own "tuplet" is read, so a rest that opens a tuplet is marked as
    // continuing and one that closes it is not.
    if (gNoletContinue)
        e.drapeaux |= 2;
    if (NonImprime(note))
        e.drapeaux |= 8; // hidden
    // Inserted as a note is: where the staff holds the rest that completed
    // the bar after the voice's last note, the written rest takes its
    // place (or its start) instead of sounding beside it as a chord.
    const int32_t i = InsereElementAuTempsGeneral(portee, &e, (uint32_t)t, 1, 1);
    if (i < 0 || i >= (*portee)->nbElements) {
        sNbOmis++;
        return;
    }
    // Recorded only once the rest is really in the staff. Without this entry the voice separation
    // could take it for a rest that merely completes a bar, and hide it.
    gSilencesEcrits.push_back({portee, (uint32_t)t});
    for (int32_t k = 0; notations && k < notations->nbChildren; k++)
        if (strcmp(notations->children[k]->name, "fermata") == 0)
            AjouteFermataMusicXML(notations->children[k], portee, i);
}

// Reads the ties, slurs, tuplet, dynamics and wedges of one "notations". `copie` is the note as it
// stood once inserted, `d` the divisions in force, and `i` may be out of range when the note was
// not found again.
void LitLiens(DocumentModele *doc, XMLNode *note, XMLNode *notations, PorteeHdl portee, int32_t i, int32_t t, int32_t d,
              const EltPortee &copie)
{
    XMLNode *tuplet = XMLGetChild(notations, "tuplet", 0);
    if (tuplet) {
        // When the note was not found, the bracket goes to a throwaway copy: the call is still
        // needed, as it keeps gNoletContinue in step with the file.
        EltPortee perdu = copie;
        LitCrochetNolet(tuplet, i >= 0 && i < (*portee)->nbElements ? &((EltPortee *)*(*portee)->elements)[i] : &perdu);
    }
    // Ties.
    int32_t nbTied = 0;
    XMLNode *tied = nullptr;
    for (int32_t k = 0; k < notations->nbChildren; k++)
        if (strcmp(notations->children[k]->name, "tied") == 0) {
            nbTied++;
            if (!tied)
                tied = notations->children[k];
        }
    // Two "tied" on one note mean that it ends one tie and begins the next. It is queued once as a
    // middle note (1), where 0 is a start and 2 a stop.
    if (nbTied >= 2) {
        EmpileEntreeEnAttenteMusicXML(kListeTenuesMusicXML, 1, tied, portee, d, t, &copie, "");
    } else if (tied) {
        const char *type = XMLGetAttribute(tied, "type");
        if (type && strcasecmp(type, "start") == 0) {
            EmpileEntreeEnAttenteMusicXML(kListeTenuesMusicXML, 0, tied, portee, d, t, &copie, "start");
        } else if (type && strcasecmp(type, "stop") == 0) {
            EmpileEntreeEnAttenteMusicXML(kListeTenuesMusicXML, 2, tied, portee, d, t, &copie, "stop");
            // The stop has to be in the list before this call, which looks for ties at the note's
            // pitch.
            AjouteTenuesMusicXML(portee, copie.hauteur);
        } else {
            EmpileEntreeEnAttenteMusicXML(kListeTenuesMusicXML, 1, tied, portee, d, t, &copie, "cont");
        }
    }
    // Slurs.
    for (int32_t k = 0; k < notations->nbChildren; k++) {
        XMLNode *slur = notations->children[k];
        if (strcmp(slur->name, "slur") != 0)
            continue;
        const char *type = XMLGetAttribute(slur, "type");
        if (!type)
            continue;
        const char *numero = XMLGetAttribute(slur, "number");
        const char *nom = numero ? numero : "";
        const int32_t enAttente = GetNbEntreesEnAttenteMusicXML(kListeLiaisonsMusicXML);
        Boolean existe = false;
        // A slur without a number matches whatever slur is pending; a numbered one matches only
        // its own number.
        for (int32_t j = 0; j < enAttente && !existe; j++)
            existe = !numero || TestEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, j, nullptr, -2, nom);
        if (strcasecmp(type, "start") == 0) {
            // A start while the same slur is still pending first settles the old entries, so that
            // the new slur does not join them.
            if (existe) {
                SignaleIncoherenceMusicXML("Malformed/nested slur", nullptr);
                AjouteLiaisonsMusicXML(numero ? nom : nullptr);
            }
            EmpileEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 0, slur, portee, d, t, &copie, nom);
        } else if (strcasecmp(type, "continue") == 0) {
            if (!existe)
                SignaleIncoherenceMusicXML("Slur continue w/out start", nullptr);
            EmpileEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 1, slur, portee, d, t, &copie, nom);
        } else if (strcasecmp(type, "stop") == 0) {
            EmpileEntreeEnAttenteMusicXML(kListeLiaisonsMusicXML, 2, slur, portee, d, t, &copie, nom);
            // As for ties, the stop is queued first. Null in place of a name stands for a slur
            // without a number.
            AjouteLiaisonsMusicXML(numero ? nom : nullptr);
        }
    }
    // Dynamics and wedges among the notations.
    for (int32_t k = 0; k < notations->nbChildren; k++) {
        XMLNode *e = notations->children[k];
        if (strcmp(e->name, "dynamics") == 0)
            AjouteNuanceMusicXML(doc, e, portee, t, i, d, GetPlacementMusicXML(e));
        else if (strcmp(e->name, "wedge") == 0)
            AjouteSouffletMusicXML(doc, e, portee, t, i, d, GetPlacementMusicXML(e));
    }
    (void)note;
}

// Queues each "beam" of the note and joins a beam when its "end" arrives. Other texts, such as
// "forward hook", are not queued.
void LitLigatures(XMLNode *note, PorteeHdl portee, int32_t t, int32_t d, const EltPortee &copie, uint32_t partie,
                  int32_t v)
{
    for (int32_t k = 0; k < note->nbChildren; k++) {
        XMLNode *beam = note->children[k];
        if (strcmp(beam->name, "beam") != 0)
            continue;
        sDrapeaux |= kImportLigaturesMusicXML;
        const char *numero = XMLGetAttribute(beam, "number");
        char cle[300];
        // The key joins part, voice and beam number: part 0, voice 1, beam "2" gives "0-1-2", so
        // equal numbers in two voices stay apart. The staff is left out on purpose of matching,
        // which lets a beam cross from one staff to another.
        snprintf(cle, sizeof cle, "%u-%d-%s", partie, v, numero ? numero : "");
        const char *texte = XMLGetText(beam);
        const int32_t n = GetNbEntreesEnAttenteMusicXML(kListeLigaturesMusicXML);
        Boolean existe = false;
        for (int32_t j = 0; j < n && !existe; j++)
            existe = TestEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, j, nullptr, -2, cle);
        if (!texte || strcmp(texte, "begin") == 0) {
            if (existe) {
                SignaleIncoherenceMusicXML("Malformed/nested beam", nullptr);
                // Unlike an interrupted slur, an interrupted beam is thrown away: its entries are
                // removed one by one until none has this key.
                while (RetireEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, nullptr, -2, cle, nullptr))
                    ;
            }
            EmpileEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, 0, beam, portee, d, t, &copie, cle);
        } else if (strcmp(texte, "continue") == 0) {
            if (!existe)
                SignaleIncoherenceMusicXML("Beam continue w/out start", nullptr);
            EmpileEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, 1, beam, portee, d, t, &copie, cle);
        } else if (strcmp(texte, "end") == 0) {
            EmpileEntreeEnAttenteMusicXML(kListeLigaturesMusicXML, 2, beam, portee, d, t, &copie, cle);
            AjouteLigaturesMusicXML(cle);
        }
    }
}

// Makes one element from one "note". The order matters: staff and time first, then rests and grace
// notes leave early, then the note is inserted, given its real pitch and sorted into its chord.
// Only after that are marks, stem, lyrics and links added, as they need its settled place.
void LitNote(DocumentModele *doc, XMLNode *note, const EtatPartie &etat, Boolean paroles, int32_t debutMesure)
{
    int32_t s = EnfantEntier(note, "staff", 1) - 1;
    if (s < 0)
        s = 0;
    if (s < 16 && (etat.masqueSlash & (1u << s)))
        return;
    XMLNode *instrument = XMLGetChild(note, "instrument", 0);
    const char *id = XMLGetAttribute(instrument, "id");
    const int32_t slot = id ? GetPorteeInstrumentMusicXML(id) : -1;
    int32_t v = EnfantEntier(note, "voice", 1) - 1;
    if (v < 0)
        v = 0;
    const int32_t hadur = XMLGetAttributeInt(note, "hadur");
    // The measure pass gave this note no length, so it has no place in time either and is skipped.
    if (hadur == kXMLAbsentInt)
        return;
    PorteeHdl portee = PorteeNote(etat.partie, s, v, slot, paroles);
    if (!portee)
        return;
    const int32_t hapos = XMLGetAttributeInt(note, "hapos");
    // Added in 64 bits, because the bar's start plus the offset may pass the 32-bit limit tested
    // next.
    const int64_t t64 = (int64_t)debutMesure + (hapos == kXMLAbsentInt ? 0 : hapos);
    if (t64 < 0 || t64 > 0x7FFFFFFF)
        return;
    const int32_t t = (int32_t)t64;
    if (XMLGetChild(note, "rest", 0)) {
        Rest(doc, portee, note, t);
        return;
    }
    uint8_t orthographe = 2;
    int16_t hauteur;
    XMLNode *unpitched = XMLGetChild(note, "unpitched", 0);
    if (unpitched) {
        // An unpitched note only has a display position, which serves as its pitch, without any
        // alteration.
        hauteur = HauteurNoteMusicXML(XMLGetText(XMLGetChild(unpitched, "display-step", 0)),
                                      EnfantEntier(unpitched, "display-octave", 3), 0, false, &orthographe);
    } else {
        XMLNode *pitch = XMLGetChild(note, "pitch", 0);
        XMLNode *alter = XMLGetChild(pitch, "alter", 0);
        hauteur = HauteurNoteMusicXML(XMLGetText(XMLGetChild(pitch, "step", 0)), EnfantEntier(pitch, "octave", 3),
                                      alter ? EntierTexte(XMLGetText(alter), 0) : 0, alter != nullptr, &orthographe);
    }
    // Also catches the -1 of HauteurNoteMusicXML. An A in octave 9 gives 9 + 120 = 129 and is left
    // out.
    if (hauteur < 0 || hauteur > 127)
        return;
    const int32_t curdiv = XMLGetAttributeInt(note, "curdiv");
    if (hadur <= 0) {
        // A grace note: queued for its principal note, after the last part.
        EltPortee g;
        InitElement(&g, (int8_t)hauteur, 0);
        // The note node goes with the entry, since nothing below this block runs for a grace note.
        EmpileEntreeEnAttenteMusicXML(kListeAppoggiaturesMusicXML, 3, note, portee,
                                      curdiv == kXMLAbsentInt ? 8 : curdiv, t, &g, "");
        return;
    }
    EltPortee e;
    InitElement(&e, 1, (uint32_t)hadur);
    LitNolet(note, &e);
    e.orthographe = orthographe;
    const float dynamique = XMLGetAttributeFloat(note, "dynamics");
    // The percentage is scaled to 0-127: 80 gives 101.6, rounded to 102, and anything above 100
    // stops at 127. Without the attribute the element keeps its initial velocity.
    if (dynamique < kXMLSeuilAbsentFloat && dynamique >= 0)
        e.velocite = (uint8_t)std::min(127, Arrondi(dynamique * 1.27));
    // Accidentals: the program's own extended child first.
    XMLNode *acc = XMLGetChild(note, "extended-accidental", 0);
    if (!acc)
        acc = XMLGetChild(note, "accidental", 0);
    int16_t code = kAlterationAucune;
    if (acc && XMLGetText(acc))
        code = GetCodeAlterationMusicXML(XMLGetText(acc));
    // Codes below 50 share the spelling byte with bit 16, which marks an editorial or bracketed
    // accidental: code 3 in parentheses gives 19. With no code, the spelling taken from "alter"
    // stays.
    if (code < 50) {
        const char *ed = XMLGetAttribute(acc, "editorial");
        const char *pa = XMLGetAttribute(acc, "parentheses");
        uint8_t extra = ((ed && strcasecmp(ed, "yes") == 0) || (pa && strcasecmp(pa, "yes") == 0)) ? 16 : 0;
        if (code != kAlterationAucune)
            e.orthographe = (uint8_t)(code | extra);
        else
            e.orthographe |= extra;
    }
    Boolean syllabe = false;
    const int16_t tete = TeteNote(XMLGetText(XMLGetChild(note, "notehead", 0)), &syllabe);
    if (tete >= 0)
        e.styleTete = (uint8_t)tete;
    int32_t i = InsereNote(portee, &e, (uint32_t)t, 1);
    if (i < 0 || i >= (*portee)->nbElements) {
        sNbOmis++;
        return;
    }
    EltPortee *elts = (EltPortee *)*(*portee)->elements;
    elts[i].hauteur = (int8_t)hauteur;
    elts[i].hauteurCreation = (int8_t)hauteur; // the pitch played
    if (NonImprime(note))
        elts[i].octet5 = 0; // not drawn, still played
    // The chord is put back in pitch order with its real pitch.
    i = TrieAccord(portee, i, false);
    // Sorting may have moved the note, so from here on only the index TrieAccord returned is
    // valid.
    if (i < 0 || i >= (*portee)->nbElements)
        return;
    // A code of 50 or more is kept as a mark of kind code + 1000 instead of in the spelling byte,
    // so 50 gives kind 1050.
    if (code >= 50)
        AjouteMarqueElement(portee, i, (uint16_t)(code + 1000), 0, 0, 0, 0);
    // Stem.
    XMLNode *stem = XMLGetChild(note, "stem", 0);
    const char *sens = XMLGetText(stem);
    if (sens) {
        // The elements live in a handle, whose block may move when memory is allocated, so the
        // pointer is taken again after the calls above.
        elts = (EltPortee *)*(*portee)->elements;
        if (strcmp(sens, "down") == 0) {
            elts[i].drapeaux |= 4;
            // 1 forces the stem down and 2 forces it up. SepareVoixPortee leaves any stem with a
            // nonzero value alone, so the file's choice wins over the voice's.
            elts[i].hampeForcee = 1;
        } else if (strcmp(sens, "up") == 0 || strcmp(sens, "double") == 0) {
            elts[i].drapeaux &= (uint8_t)~4;
            elts[i].hampeForcee = 2;
        }
        const float dy = XMLGetAttributeFloat(stem, "default-y");
        if (dy < kXMLSeuilAbsentFloat && strcmp(sens, "double") != 0) {
            const int16_t position = GetPositionNoteCleMusicXML(portee, i, nullptr);
            // The stem's end less the note's position, in units of a sixth of a line space. A stem
            // up to 5 tenths from a note at position -7 gives 3 + 21 = 24, four line spaces. The
            // sign is turned for a stem down, and the result is held within 0 to 127.
            double l = dy * 0.6 - 3.0 * position;
            if (strcmp(sens, "down") == 0)
                l = -l;
            const int32_t li = (int32_t)l;
            ((EltPortee *)*(*portee)->elements)[i].longueurHampe = (uint8_t)(li < 0 ? 0 : li > 127 ? 127 : li);
            sDrapeaux |= kImportHampesMusicXML;
        }
        if (strcmp(sens, "double") == 0) {
            // A double stem takes two elements at the same pitch: this one keeps its stem up, the
            // second gets a stem down.
            const int32_t j = DedoubleNoteMusicXML(portee, i, true);
            if (j >= 0 && j < (*portee)->nbElements) {
                EltPortee *d = &((EltPortee *)*(*portee)->elements)[j];
                d->drapeaux |= 4;
                d->hampeForcee = 1;
            }
        }
    }
    // Taken once pitch, head and stem are settled. The pending lists carry this copy with the
    // staff and time rather than an index, which later notes would make wrong.
    const EltPortee copie = ((EltPortee *)*(*portee)->elements)[i];
    const int32_t divisions = XMLGetAttributeInt(note, "curdiv") == kXMLAbsentInt ? 8 : XMLGetAttributeInt(note, "curdiv");
    // Lyrics.
    for (int32_t k = 0; k < note->nbChildren; k++)
        if (strcmp(note->children[k]->name, "lyric") == 0)
            gParoles.push_back({portee, t, note->children[k]});
    // Notations.
    AjouteNotationsMusicXML(note, portee, i);
    for (int32_t k = 0; k < note->nbChildren; k++) {
        XMLNode *notations = note->children[k];
        if (strcmp(notations->name, "notations") != 0)
            continue;
        // Looked up again by time and pitch, as the index may have changed since the note was
        // sorted.
        const int32_t ii = GetNoteAuTempsMusicXML(portee, t, hauteur);
        LitLiens(doc, note, notations, portee, ii, t, divisions, copie);
    }
    // Comes after the notations, so in a triplet the first two notes get the bit and the third,
    // whose "stop" has just cleared the flag, does not.
    if (gNoletContinue) {
        const int32_t ii = GetNoteAuTempsMusicXML(portee, t, hauteur);
        if (ii >= 0 && ii < (*portee)->nbElements)
            ((EltPortee *)*(*portee)->elements)[ii].drapeaux |= 2;
    }
    LitLigatures(note, portee, t, divisions, copie, etat.partie, v);
}

// Reads the bars of one part. A score-part without an id, or with one too long for the path
// buffer, is skipped but still uses up its part number.
void TraitePartie(DocumentModele *doc, XMLDocument *arbre, Handle mesures, XMLNode *scorePart, uint32_t partie)
{
    PartitionHdl partition = doc->partitionCourante;
    const char *id = XMLGetAttribute(scorePart, "id");
    if (!id)
        return;
    char chemin[300];
    if (snprintf(chemin, sizeof chemin, "part<id=%s>/@measure", id) >= (int)sizeof chemin)
        return;
    uint32_t nb = 0;
    XMLNode **liste = XMLFindInDocument(arbre, chemin, &nb);
    uint32_t nbParoles = 0;
    XMLNode **lyr = XMLFindInNodes(liste, nb, "note/@lyric", &nbParoles);
    XMLFreeNodeList(lyr);
    // One lyric anywhere in the part is enough: PorteeNote then puts the voices of each staff
    // together.
    const Boolean paroles = nbParoles > 0;
    EtatPartie etat;
    etat.partie = partie;
    gNoletContinue = false;
    const int32_t nbRecords = (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML));
    for (uint32_t m = 0; m < nb; m++) {
        XMLNode *mesure = liste[m];
        const int32_t r = RecordMesureMusicXML(mesures, mesure, (int32_t)m);
        if (r < 0 || r >= nbRecords)
            continue;
        // A copy, not a reference: inserting notes may move the handle's block.
        const MesureMusicXML rec = ((MesureMusicXML *)*mesures)[r];
        // The bar is found from its time, because one measure of the file need not be the bar of
        // the same index in the score.
        const int32_t b = GetMesureAuTemps(partition, (uint32_t)rec.debut);
        Boolean lire = false;
        LitStyleMesure(mesure, &etat, b, &lire);
        // Under a repeat the sign replaces whatever notes the file wrote in the bar, including the
        // bar where the repeat starts.
        if (etat.repetition && !lire) {
            InsereRepetition(partition, etat, b);
            continue;
        }
        for (int32_t k = 0; k < mesure->nbChildren; k++)
            if (strcmp(mesure->children[k]->name, "note") == 0)
                LitNote(doc, mesure->children[k], etat, paroles, rec.debut);
    }
    XMLFreeNodeList(liste);
    XMLApplyFiguredBass(doc, (int32_t)partie, paroles);
}

Boolean EstSilenceEcrit(PorteeHdl portee, uint32_t t)
{
    for (const auto &r : gSilencesEcrits)
        if (r.portee == portee && r.t == t)
            return true;
    return false;
}

// The voices of one staff number share its lines (their staves are
// drawn over the first): in every bar where two of them hold notes, the
// first voice's stems go up and the others' down, unless the file gave a
// stem, and their written rests move off the other voice's notes (up for
// the first voice, down for the others). The rests that only complete a
// later voice's bars are hidden, as no voice was written there.
void SepareVoixPortee(PartitionHdl partition, PorteeHdl *voix, int32_t nbVoix)
{
    const int32_t nbMesures = (*partition)->nbMesures;
    if (nbVoix < 2 || nbMesures <= 0)
        return;
    // One row of bars per voice, set to 1 where the voice has a note: with 200 bars, voice 1 at
    // bar 5 is cell 205. It must be complete before the second loop, which compares the voices bar
    // by bar.
    std::vector<uint8_t> notes((size_t)nbVoix * (size_t)nbMesures, 0);
    for (int32_t v = 0; v < nbVoix; v++) {
        PorteeHdl p = voix[v];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
            if (e.hauteur < 0)
                continue;
            const int32_t b = GetMesureAuTemps(partition, GetTempsElement(p, i));
            if (b >= 0 && b < nbMesures)
                notes[(size_t)v * (size_t)nbMesures + (size_t)b] = 1;
        }
    }
    for (int32_t v = 0; v < nbVoix; v++) {
        PorteeHdl p = voix[v];
        // Twice the staff's line spacing, or 12 when the spacing is not set.
        const int32_t ecart = (int32_t)lroundf(2.0f * ((*p)->interligneNonEchelle > 0 ? (*p)->interligneNonEchelle : 6.0f));
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const uint32_t t = GetTempsElement(p, i);
            EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
            const int32_t b = GetMesureAuTemps(partition, t);
            if (b < 0 || b >= nbMesures)
                continue;
            int32_t avecNotes = 0;
            for (int32_t w = 0; w < nbVoix; w++)
                avecNotes += notes[(size_t)w * (size_t)nbMesures + (size_t)b];
            if (e.hauteur == kHauteurSilence) {
                // A written rest moves only if another voice has notes in the bar: with notes in
                // both voices 2 > 1 holds, with notes in its own voice alone 1 > 1 does not. An
                // offset already present is kept. Completing rests are hidden in the later voices
                // only, so the first voice still shows its own.
                const Boolean ecrit = EstSilenceEcrit(p, t);
                if (v > 0 && !ecrit)
                    e.drapeaux |= 8;
                else if (ecrit && avecNotes > (notes[(size_t)v * (size_t)nbMesures + (size_t)b] ? 1 : 0) &&
                         e.octet2 == 0)
                    e.octet2 = (uint8_t)(int8_t)std::max(-127, std::min(127, v == 0 ? ecart : -ecart));
                continue;
            }
            if (e.hauteur < 0 || avecNotes < 2 || e.hampeForcee)
                continue;
            e.hampeForcee = v == 0 ? 2 : 1;
            if (v == 0)
                e.drapeaux &= (uint8_t)~4;
            else
                e.drapeaux |= 4;
        }
    }
}

// A voice whose notes cross to another staff of its part (a beam from the
// bass to the treble) left the staff it came from for that time: the rests
// that only complete its bar there, under notes of the same voice on the
// other staff, are hidden, as the voice goes on over there.
static void CacheSilencesVoixTraversante(PorteeHdl p, PorteeHdl autre)
{
    std::vector<uint32_t> debuts;
    for (int32_t i = 0; i < (*autre)->nbElements; i++)
        if (((const EltPortee *)*(*autre)->elements)[i].hauteur >= 0)
            debuts.push_back(GetTempsElement(autre, i));
    if (debuts.empty())
        return;
    // lower_bound below needs the start times in ascending order.
    std::sort(debuts.begin(), debuts.end());
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const uint32_t t = GetTempsElement(p, i);
        EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
        if (e.hauteur != kHauteurSilence || e.duree == 0 || EstSilenceEcrit(p, t))
            continue;
        const auto k = std::lower_bound(debuts.begin(), debuts.end(), t);
        // The first note at or after the rest's start must begin before its end: a rest at 0
        // lasting 960 is hidden by a note at 959 but not by one at 960. A note begun before the
        // rest does not count.
        if (k != debuts.end() && *k < t + e.duree)
            e.drapeaux |= 8;
    }
}

// Runs two passes over the finished parts: first the rests of voices that cross between staves,
// then the voices that share a staff. It needs gSilencesEcrits still filled, or written rests
// would be treated as completing ones.
void SepareVoixMusicXML(PartitionHdl partition, uint32_t nbParties)
{
    for (uint32_t partie = 0; partie < nbParties; partie++)
        for (int32_t v = 0; v < kMaxVoixPartieMusicXML; v++)
            for (int32_t s = 0; s < kMaxPorteesPartieMusicXML; s++) {
                if (!VoixSurPorteePartieMusicXML(partie, s, v))
                    continue;
                PorteeHdl p = GetPorteeVoixMusicXML(partie, (uint32_t)s, BorneVoixPartieMusicXML(partie, s, v), -1);
                if (!p || !(*p)->elements)
                    continue;
                for (int32_t s2 = 0; s2 < kMaxPorteesPartieMusicXML; s2++) {
                    if (s2 == s || !VoixSurPorteePartieMusicXML(partie, s2, v))
                        continue;
                    PorteeHdl autre =
                        GetPorteeVoixMusicXML(partie, (uint32_t)s2, BorneVoixPartieMusicXML(partie, s2, v), -1);
                    // Two staff numbers may lead to the same staff, which must not be compared
                    // with itself.
                    if (autre && autre != p && (*autre)->elements)
                        CacheSilencesVoixTraversante(p, autre);
                }
            }
    for (uint32_t partie = 0; partie < nbParties; partie++)
        for (uint32_t s = 0; s < kMaxPorteesPartieMusicXML; s++) {
            PorteeHdl voix[kMaxVoixPartieMusicXML + 1];
            int32_t n = 0;
            for (int32_t v = 0; v <= kMaxVoixPartieMusicXML; v++) {
                PorteeHdl p = GetPorteeVoixMusicXML(partie, s, v, -1);
                Boolean vue = !p || !(*p)->elements;
                // Several voice numbers may lead to one staff. Each is kept once, otherwise a
                // single voice would be taken for two and have its stems forced.
                for (int32_t k = 0; k < n && !vue; k++)
                    vue = voix[k] == p;
                if (!vue)
                    voix[n++] = p;
            }
            SepareVoixPortee(partition, voix, n);
        }
}

} // namespace

uint32_t GetDrapeauxNotesMusicXML(void) { return sDrapeaux; }
// AjouteNotesMusicXML does not reset these two values itself, so they add up from one call to the
// next until this is called.
void RemetDrapeauxNotesMusicXML(void)
{
    sDrapeaux = 0;
    sNbOmis = 0;
}
// Counts the notes and rests the staff refused on insertion, not those skipped for want of a
// staff, a length or a valid pitch.
int32_t GetNbElementsOmisMusicXML(void) { return sNbOmis; }

// Packs a tuplet ratio written as 100 * actual + normal into one byte, normal in the high half:
// 302, three in the time of two, gives 0x23. Zero, negative or incomplete values give 0x11, the
// plain one-to-one ratio.
uint8_t RatioNoletMusicXML(int32_t h)
{
    if (h <= 0)
        return 0x11;
    int32_t a = (int16_t)(h / 100), n = (int16_t)(h % 100);
    if (a <= 0 || n <= 0)
        return 0x11;
    // Each number has only four bits. Common factors 2 and 3 are taken out first, which keeps the
    // ratio exact: 2416 goes from 24:16 to 3:2.
    if (!(a < 16 && n < 16)) {
        while (a % 2 == 0 && n % 2 == 0) {
            a /= 2;
            n /= 2;
        }
        if (a % 3 == 0 && n % 3 == 0)
            while (a % 3 == 0 && n % 3 == 0) {
                a /= 3;
                n /= 3;
            }
        // What is still too large is halved with truncation, so the ratio becomes approximate:
        // 17:16 ends as 8:8. A side that falls to zero, as in 20:1, gives 0x11.
        while (a >= 16 || n >= 16) {
            a /= 2;
            n /= 2;
        }
        if (a <= 0 || n <= 0)
            return 0x11;
    }
    return (uint8_t)(n * 16 + a);
}

// C in octave 4 gives 0 + 12 * 5 = 60, and F sharp above it 5 + 60 + 1 = 66 with spelling 1. An
// octave or alteration out of range gives -1 and leaves `orthographe` untouched. The result may
// pass 127, which the caller has to check.
int16_t HauteurNoteMusicXML(const char *step, int32_t octave, int32_t alter, Boolean avecAlter, uint8_t *orthographe)
{
    if (octave < -2 || octave > 12)
        return -1;
    int32_t h = PasLettre(step) + 12 * (octave + 1);
    uint8_t o = 2;
    if (avecAlter) {
        switch (alter) {
        case 1: o = 1; break;
        case 2: o = 4; break;
        case -1: o = 3; break;
        case -2: o = 5; break;
        // A larger alteration, such as 3, still moves the pitch but has no spelling of its own.
        default: o = 2; break;
        }
        if (alter < -12 || alter > 12)
            return -1;
        h += alter;
    }
    if (orthographe)
        *orthographe = o;
    return (int16_t)h;
}

void AjouteNotesMusicXML(XMLDocument *arbre, DocumentModele *doc, Handle mesures, Boolean partwise)
{
    (void)partwise;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!arbre || !partition || !mesures)
        return;
    gParoles.clear();
    gSilencesEcrits.clear();
    OublieLiaisonsSansCoteMusicXML();
    XMLNode *liste = nullptr;
    for (int32_t i = 0; i < arbre->nbElements && !liste; i++)
        if (strcmp(arbre->elements[i]->name, "part-list") == 0)
            liste = arbre->elements[i];
    // Counts score-parts only, in the order of the part list; a part-group receives the number of
    // the part that follows it.
    uint32_t partie = 0;
    for (int32_t k = 0; liste && k < liste->nbChildren; k++) {
        XMLNode *c = liste->children[k];
        // A group opens before the part that follows it and closes after
        // the part before it.
        if (strcasecmp(c->name, "part-group") == 0)
            TraiteGroupePartiesMusicXML(doc, c, partie);
        else if (strcasecmp(c->name, "score-part") == 0)
            TraitePartie(doc, arbre, mesures, c, partie++);
        LieTenuesEnAttenteMusicXML();
    }
    LibereBassesChiffreesMusicXML();
    // SepareVoixMusicXML finds bars from times, so the bar starts are brought up to date before it
    // runs.
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    SepareVoixMusicXML(partition, partie);
    // Swapping with an empty vector gives the memory back, which clear() alone would not do.
    std::vector<SilenceEcrit>().swap(gSilencesEcrits);
    AjouteParoleMusicXML(doc, gParoles.data(), (int32_t)gParoles.size());
    std::vector<ParoleMusicXML>().swap(gParoles);
    AttacheAppoggiaturesMusicXML();
    // Rolled chords are played rolled: the arpeggio mark's settings spread
    // the starts of its chord's notes.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        for (int32_t i = 0; (*p)->elements && i < (*p)->nbElements; i++) {
            const AttributsElement *a = GetAttributsElementIndex(p, i);
            // PoseArpegeAccord leaves one arpeggio mark per chord, on its highest note, so each
            // chord is spread once.
            if (!a || GetIndexMarque(a, 98) < 0)
                continue;
            const int16_t debut = a->arpegeDebut, pas = a->arpegePas;
            const Boolean descendant = a->arpegeInverse != 0;
            AppliqueArpegeAccord((EltPortee *)*(*p)->elements, i, (*p)->nbElements, debut, pas, descendant);
        }
    }
    // Comes after the grace notes are attached, since they are read from these same lists.
    LibereListesEnAttenteMusicXML();
    AppliqueOctaviationsMusicXML(partition);
}
