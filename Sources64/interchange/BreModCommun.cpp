// The shared parts of the tracker module imports; see the header.
#include "BreModCommun.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreFiles.h"
#include "BreImportAjustement.h"
#include "BreTempo.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "BreMetronome.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <cstring>
#include <new>

// Brings a tracker module into a new score, leaving what differs between formats to the callbacks
// of a FormatModule. ChargeFichierModule runs the passes in a fixed order: bytes into memory,
// parsing through the bounded LecteurModule, tempo range, new score, instruments and staves, then
// the song played into notes. While a song is played, RangeeSuivanteModule picks the next row from
// the channels' commands; its loop state lives in the VoieModule array and in two variables the
// caller keeps between calls. Notes and tempo changes enter the score through the small helpers,
// and FinitPartitionModule brings it up to date at the end.
const char kModuleLectureImpossible[] = "Lecture d'octet impossible\n";
const char kModuleAllocationImpossible[] = "Allocation de m_moire impossible\n";

Boolean EchecModule(const char *message)
{
    RapportAvertissement(true, "%s", message);
    return false;
}

static const OSType kTagEchantillonModule = TELO_FOURCC('M', 'o', 'd', 'E');
// 16.16 fixed point: the high half 0x5622 is 22050, the fraction is zero.
static const uint32_t kFrequence22050 = 0x56220000;

Boolean LitFichierModule(std::vector<uint8_t> *octets)
{
    const int32_t taille = SonavelFileSize();
    // A negative size gets the same message as one above the limit. An empty file passes, so a
    // parser can be handed a reader of size 0.
    if (taille < 0 || taille > kTailleMaxModule) {
        RapportAvertissement(true, "%s", kModuleLectureImpossible);
        return false;
    }
    octets->clear();
    octets->reserve((size_t)taille);
    SetPos(0);
    for (int32_t i = 0; i < taille; i++) {
        const int c = ReadCar();
        // A read that ends early is not an error here: the bytes obtained are kept, and the
        // reader's bound is later taken from the vector's size, not from the size asked for.
        if (c < 0)
            break;
        octets->push_back((uint8_t)c);
    }
    return true;
}

uint32_t LecteurModule::Octet(size_t position)
{
    // The flag is only ever set by these readers, not cleared, so a parser can read a whole group
    // of fields and test `erreur` once afterwards.
    if (position >= taille) {
        erreur = true;
        return 0;
    }
    return octets[position];
}

uint32_t LecteurModule::Mot16LE(size_t position)
{
    if (!Contient(position, 2)) {
        erreur = true;
        return 0;
    }
    return (uint32_t)octets[position] | (uint32_t)octets[position + 1] << 8;
}

uint32_t LecteurModule::Mot32LE(size_t position)
{
    // All four bytes are checked first, so a value cut by the end of the file gives 0 and not its
    // low half.
    if (!Contient(position, 4)) {
        erreur = true;
        return 0;
    }
    return Mot16LE(position) | Mot16LE(position + 2) << 16;
}

uint32_t LecteurModule::Mot16BE(size_t position)
{
    if (!Contient(position, 2)) {
        erreur = true;
        return 0;
    }
    return (uint32_t)octets[position] << 8 | (uint32_t)octets[position + 1];
}

Boolean LecteurModule::Contient(size_t position, size_t longueur) const
{
    // Written as a subtraction so that a huge `longueur` cannot wrap the sum. With 100 bytes,
    // position 98 and length 4 give 4 <= 2, false; length 0 at position 100 is inside.
    return position <= taille && longueur <= taille - position;
}

void InitVoiesModule(VoieModule *voies, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        memset(&voies[i], 0, sizeof voies[i]);
        // Zero is a usable value for these two fields (row 0, for one), so "none" has to be -1
        // after the clearing.
        voies[i].hauteur = -1;
        voies[i].fin = -1;
    }
}

namespace {

// Forgets the counts and the loop in progress, but leaves each channel's `debutBoucle` as it was.
void RemetBouclesModule(VoieModule *voies, int32_t n, int32_t *rangeeBoucle, int32_t *canalBoucle)
{
    for (int32_t k = 0; k < n; k++)
        voies[k].compteurBoucle = 0;
    *rangeeBoucle = *canalBoucle = -1;
}

// The pattern loop of the row: true when it sends the song back to the
// loop's start row.
Boolean BoucleModule(VoieModule *voies, int32_t n, int32_t rupture, ProcBoucleModule boucle, int32_t *rangee,
                     int32_t *rangeeBoucle, int32_t *canalBoucle)
{
    // While a loop is running, only the row that started it is examined; loop commands on the rows
    // being repeated are passed over.
    if (*rangeeBoucle >= 0 && *rangeeBoucle != *rangee)
        return false;
    int32_t depart = 0;
    for (int32_t k = n - 1; k >= 0; k--)
        if (voies[k].commande == rupture) {
            depart = k;
            break;
        }
    int32_t trouve = -1;
    for (int32_t k = depart; k < n && trouve < 0; k++)
        if (boucle(voies[k]) != 0)
            trouve = k;
    if (trouve < 0)
        return false;
    // A loop in progress keeps its channel; otherwise the first channel found takes it. The row is
    // noted before `rangee` is overwritten by the jump, since the test at the top compares against
    // it.
    const int32_t canal = *canalBoucle >= 0 ? *canalBoucle : trouve;
    if (*canalBoucle < 0)
        *rangeeBoucle = *rangee;
    const int32_t x = boucle(voies[canal]);
    // The counter holds the jumps already made. With parameter 2 it goes 0 to 1 and 1 to 2,
    // jumping each time, and the third arrival finds 2 and goes on: the rows are heard three
    // times.
    if (x != 0 && voies[canal].compteurBoucle != x) {
        *canalBoucle = canal;
        voies[canal].compteurBoucle++;
        *rangee = voies[canal].debutBoucle;
        return true;
    }
    // This channel has done its repeats, so the next one to the right with repeats left on the
    // same row takes over, with its own counter and start row.
    for (int32_t k = canal + 1; k < n; k++)
        if (boucle(voies[k]) != 0 && voies[k].compteurBoucle != boucle(voies[k])) {
            *canalBoucle = k;
            voies[k].compteurBoucle++;
            *rangee = voies[k].debutBoucle;
            return true;
        }
    // Every loop of the row is used up. Clearing the counts lets the same row loop afresh if the
    // song comes back to it.
    RemetBouclesModule(voies, n, rangeeBoucle, canalBoucle);
    return false;
}

void AvanceRangeeModule(VoieModule *voies, int32_t n, int32_t saut, int32_t rupture, int32_t nbRangees,
                        size_t *ordre, int32_t *rangee, int32_t *rangeeBoucle, int32_t *canalBoucle)
{
    // Position jump, only forward: the last channel's jump counts.
    for (int32_t k = n - 1; k >= 0; k--) {
        if (voies[k].commande != saut)
            continue;
        const size_t p = (size_t)voies[k].info;
        if (p > *ordre) {
            RemetBouclesModule(voies, n, rangeeBoucle, canalBoucle);
            *ordre = p;
            *rangee = 0;
            return;
        }
        // A jump to the same or an earlier order is ignored, and the lower channels' jumps are not
        // tried in its place; the pattern break is looked at next.
        break;
    }

    // Pattern break.
    if (*canalBoucle < 0)
        for (int32_t k = n - 1; k >= 0; k--)
            if (voies[k].commande == rupture) {
                // Reached only when no loop is in progress, so a break cannot leave a loop
                // halfway. A parameter above 63 starts the next order at row 0.
                RemetBouclesModule(voies, n, rangeeBoucle, canalBoucle);
                (*ordre)++;
                *rangee = voies[k].info <= 63 ? voies[k].info : 0;
                return;
            }

    // With 64 rows, row 63 becomes 64 and wraps to row 0 of the next order.
    if (++*rangee >= nbRangees) {
        *rangee = 0;
        (*ordre)++;
        RemetBouclesModule(voies, n, rangeeBoucle, canalBoucle);
    }
}

} // namespace

void RangeeSuivanteModule(VoieModule *voies, int32_t n, int32_t saut, int32_t rupture, ProcBoucleModule boucle,
                          int32_t nbRangees, size_t *ordre, int32_t *rangee, int32_t *rangeeBoucle,
                          int32_t *canalBoucle)
{
    // A loop has already set `rangee` to its start; advancing as well would skip that row.
    if (!BoucleModule(voies, n, rupture, boucle, rangee, rangeeBoucle, canalBoucle))
        AvanceRangeeModule(voies, n, saut, rupture, nbRangees, ordre, rangee, rangeeBoucle, canalBoucle);
}

PartitionHdl NouvellePartitionModule(DocumentModele *doc)
{
    // The old score is detached before the new one is made, so it is not put back when the
    // creation fails.
    if (doc->partitionCourante)
        DetachePartitionDocument(doc, doc->partitionCourante);
    PartitionHdl partition = NouvellePartition(doc);
    if (!partition) {
        RapportIncoherence("%s", "Plus de place memoire");
        return nullptr;
    }
    return partition;
}

int32_t TempoDeBaseModule(int32_t haut, int32_t bas)
{
    int32_t t = haut < 1 ? 1 : haut;
    // 500 with a slowest part of 100 goes 250, 125 and stops, as 125 / 4 = 31. 200 with 40 is
    // halved once, because 50 exceeds 40. The test on 1 ends the loop even for a `bas` below zero.
    while (t > 1 && (t >= 209 || t / 4 > bas))
        t = (t + 1) / 2;
    return t;
}

PorteeHdl CreeInstrumentModule(PartitionHdl partition, const char *nom, size_t tailleNom, const uint8_t *donnees,
                               uint32_t longueur, uint32_t debutBoucle, uint32_t finBoucle, uint32_t frequence,
                               uint8_t noteBase, Boolean convertit)
{
    if (longueur == 0)
        return nullptr;
    // A loop that reaches past the data is cut to them; one that holds
    // nothing is no loop.
    if (finBoucle > longueur)
        finBoucle = longueur;
    if (debutBoucle >= finBoucle)
        debutBoucle = finBoucle = 0;
    // A loop ending on the last byte or one before it gets an extra byte, a copy of the last: 1000
    // bytes with a loop end of 999 or 1000 are stored as 1001, with a loop end of 998 as 1000.
    const uint32_t nb = finBoucle != 0 && finBoucle + 1 >= longueur ? longueur + 1 : longueur;
    // The surplus has to cover both the header and the two zero bytes written after the data.
    Handle h = NewHandleMem((Size)(nb + kSurplusEchantillonDgit), kTagEchantillonModule);
    if (!h) {
        RapportAvertissement(true, "%s", kModuleAllocationImpossible);
        return nullptr;
    }
    EchantillonDgit e;
    memset(&e, 0, sizeof e);
    e.compactage = 0;
    e.nbBits = 8;
    e.frequence = frequence;
    e.noteRacine = noteBase;
    e.noteHaute = 127;
    e.debutBoucle = (int32_t)debutBoucle;
    e.finBoucle = finBoucle;
    e.longueur = nb;
    uint8_t *p = (uint8_t *)*h;
    memcpy(p, &e, sizeof e);
    memcpy(p + kEnteteEchantillonDgit, donnees, longueur);
    if (nb > longueur)
        p[kEnteteEchantillonDgit + longueur] = donnees[longueur - 1];
    p[kEnteteEchantillonDgit + nb] = p[kEnteteEchantillonDgit + nb + 1] = 0;
    if (convertit && frequence != kFrequence22050) {
        Handle c = CvtBuffDugit(h, 8, kFrequence22050, 0);
        if (c) {
            // The original is freed only once the converted copy exists, so `h` stays a valid
            // handle on both branches.
            DisposeHandleMem(h);
            h = c;
        } else {
            e.frequence = kFrequence22050;
            memcpy(*h, &e, sizeof e);
        }
    }

    const int16_t i = AlloueInstrument(partition);
    // No slot holds the sample yet, so it must be freed here.
    if (i < 0) {
        DisposeHandleMem(h);
        return nullptr;
    }
    char court[kLongueurNomInstrument];
    snprintf(court, sizeof court, "%s", nom);
    SetNomInstrument(partition, i, court);
    Instrument *slot = &(*partition)->instruments[i];
    slot->sortie = kSortieObsn;
    slot->sonBase = 0;
    slot->numeroSon = 0;
    slot->batterie = 0;
    slot->echantillonsCharges = 1;
    slot->modele.sourceEchantillons = -1;
    // One zone from key 0, with the sample's top note at 127, covers the whole keyboard.
    slot->modele.nbZones = 1;
    slot->modele.zones[0].cle = 0;
    slot->modele.zones[0].couche = 0;
    slot->modele.echantillons[0][0] = h;

    PorteeHdl portee = CreePortee(partition, kPorteeStandard, 1, 0);
    // The slot already refers to the sample, so it is not disposed of: the instrument stays in the
    // score without a staff.
    if (!portee)
        return nullptr;
    AppliqueHauteurParDefautPortee(portee);
    // The size includes the terminator and is the smaller of the caller's limit and the staff's
    // name field.
    const size_t n = tailleNom < sizeof((*portee)->nom) ? tailleNom : sizeof((*portee)->nom);
    snprintf((*portee)->nom, n, "%s", nom);
    (*portee)->indexInstrument = i;
    return portee;
}

PorteeHdl PorteesCanauxModule::Portee(PartitionHdl partition, PorteeHdl echantillon, int32_t canal)
{
    if (!echantillon)
        return nullptr;
    const auto cle = std::make_pair(echantillon, canal);
    const auto trouve = portees.find(cle);
    if (trouve != portees.end())
        return trouve->second;
    PorteeHdl portee = echantillon;
    // `emplace` succeeds only for the first channel seen with this sample, which thereby claims
    // the sample's own staff.
    if (premierCanal.emplace(echantillon, canal).second) {
        portees[cle] = portee;
        return portee;
    }
    PorteeHdl autre = CreePortee(partition, kPorteeStandard, 1, 0);
    if (autre) {
        AppliqueHauteurParDefautPortee(autre);
        // Channels count from 1 in the name: channel 2 gives ", channel 3".
        const std::string nom = std::string((*echantillon)->nom) + ", channel " + std::to_string(canal + 1);
        const size_t n = std::min(nom.size(), sizeof((*autre)->nom) - 1);
        memcpy((*autre)->nom, nom.data(), n);
        (*autre)->nom[n] = 0;
        (*autre)->indexInstrument = (*echantillon)->indexInstrument;
        portee = autre;
    }
    // The fallback is stored too, so a pair whose staff could not be made keeps the sample's staff
    // and does not try again on its next note.
    portees[cle] = portee;
    return portee;
}

Boolean InsereNoteModule(PorteeHdl portee, uint32_t debut, uint32_t duree, int32_t hauteur, int32_t velocite,
                         float pourcentJoue, float decalage)
{
    // A note with nothing to play counts as success, so that it does not look like a failed
    // insertion to the caller.
    if (!portee || duree == 0 || hauteur < 0 || hauteur > 127)
        return true;
    EltPortee e;
    InitElement(&e, (int8_t)hauteur, duree);
    e.velocite = (uint8_t)(velocite < 1 ? 1 : velocite > 127 ? 127 : velocite);
    e.longueurJouee = pourcentJoue < 1.0f ? 1.0f : pourcentJoue > 100.0f ? 100.0f : pourcentJoue;
    if (decalage > 0.0f)
        e.decalageArpege = decalage;
    const int32_t r = InsereNote(portee, &e, debut, 1);
    return r >= 0;
}

void AjouteTempoModule(PartitionHdl partition, uint32_t t, int32_t bpm)
{
    if (bpm < 1)
        return;
    // Time 0 has no mark: it is the score's own tempo, held in 16 bits and therefore capped.
    if (t == 0) {
        (*partition)->tempo = (uint16_t)(bpm > 65535 ? 65535 : bpm);
        (*partition)->tempoFraction = 0;
        return;
    }
    AjouteMarqueTempo(partition, nullptr, t, (float)bpm);
}

void FinitPartitionModule(DocumentModele *doc)
{
    // Runs after a failed import as well, hence the tests for a missing document or score.
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    RecalculeTableTempos(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    AjusteLargeursMesures(partition, 500, 3000);
}

void NomEchantillonModule(const char *nom, int32_t numero, char *sortie, size_t taille)
{
    if (nom && nom[0])
        snprintf(sortie, taille, "%s", nom);
    else
        snprintf(sortie, taille, "Instr%d", (int)numero);
}

Boolean ChargeFichierModule(DocumentModele *doc, const FormatModule &format)
{
    if (!doc)
        return false;
    std::vector<uint8_t> octets;
    if (!LitFichierModule(&octets))
        return false;
    // The reader points into `octets`, so the vector must stay alive and unchanged while the
    // passes run.
    LecteurModule l = {octets.data(), octets.size(), false};
    void *etat = format.cree();
    if (!etat) {
        RapportAvertissement(true, "%s", kModuleAllocationImpossible);
        return false;
    }
    // Parsing comes before the new score is made, so a file that is refused does not cost the
    // document its current score. From here on there is no early return, which guarantees that
    // `libere` runs.
    Boolean ok = format.litFichier(etat, l);
    PartitionHdl partition = nullptr;
    if (ok) {
        int32_t haut = 0, bas = 0;
        format.releveTempos(etat, &haut, &bas);
        partition = NouvellePartitionModule(doc);
        ok = partition != nullptr;
        if (ok) {
            // Very fast songs are written a row a 32nd note.
            const int32_t f = haut > 831 ? 2 : 1;
            if (f == 2)
                bas /= 2;
            format.prepare(etat, partition, f, TempoDeBaseModule(haut, bas));
            // The bar table reaches past the last staff element before the
            // notes go in.
            ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
            format.joue(etat);
            AjouteInstrumentMetronome(partition);
        }
    }
    format.libere(etat);
    FinitPartitionModule(doc);
    return ok;
}
