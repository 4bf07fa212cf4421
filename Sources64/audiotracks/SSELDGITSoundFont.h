// SoundFont 2 banks into sample sets: the instrument level of a bank
// (instruments, zones, generators, sample headers) read into tables, its
// zones listed, one zone loaded into the current sample of the edition,
// the zone choice of the sample import (dialog 1128), and the conversion
// of a whole bank into instrument files (".mui"). Every index a file gives
// is checked against its table before use. Main thread.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <cstdio>
#include <vector>

struct InstrumentSF2 {
    char nom[20]; // cut to 19 characters
    uint16_t premiereZone;
};

struct GenerateurSF2 {
    uint16_t numero;
    int16_t valeur; // signed amount; ranges: low byte, high byte
};

struct EnteteSampleSF2 {
    char nom[20];
    uint32_t debut, fin, debutBoucle, finBoucle, frequence;
    uint8_t cleOriginale;
};

// The tables of the "pdta" list, each holding its terminal record (the
// counts leave it out), and where the 16-bit sample data lie.
struct TablesSoundFont {
    std::vector<InstrumentSF2> inst;
    std::vector<uint16_t> ibag;
    std::vector<GenerateurSF2> igen;
    std::vector<EnteteSampleSF2> shdr;
    int32_t nbImod = 0;
    bool aInst = false, aIbag = false, aIgen = false, aImod = false, aShdr = false;
    long positionSmpl = -1;
    uint32_t octetsSmpl = 0;
    int32_t NbInstruments() const { return inst.empty() ? 0 : (int32_t)inst.size() - 1; }
    int32_t NbSamples() const { return shdr.empty() ? 0 : (int32_t)shdr.size() - 1; }
};

struct ZoneSF2 {
    char libelle[128];
    uint16_t premiere; // 1 for its instrument's first listed zone
    int16_t instrument, sample, racine;
    int16_t toucheBasse, toucheHaute, velociteBasse, velociteHaute;
    int32_t decalageDebut, decalageFin, decalageDebutBoucle, decalageFinBoucle;
    int16_t modeSample, declin, maintien, relache, accordGrossier, accordFin;
};

// The zone list: the records in list order, which are selected, and the
// dialog's list when there is one.
struct ListeZonesSF2 {
    std::vector<ZoneSF2> zones;
    std::vector<uint8_t> selection;
    ListHandle liste = nullptr;
    int32_t NbSelectionnees() const;
};

// Reads the tables from the start of the file: true for a SoundFont;
// false (the file closed) otherwise.
Boolean LitTablesSoundFont(FILE *fichier, TablesSoundFont *tables);
// All five tables present, so that zones can be listed.
Boolean TablesSoundFontCompletes(const TablesSoundFont *tables);
// Lists the zones of the instruments 0..nbInstruments - 1: every zone
// (detailed) or the first of each instrument; the zones of `choisi` (-1:
// none) selected. With a dialog the rows go into its item 3.
void ConstruitListeZonesSF2(DialogPtr dialogue, Boolean detaille, int16_t choisi, int32_t nbInstruments,
                            const TablesSoundFont *tables, ListeZonesSF2 *liste);
// Loads one zone into the current sample of the edition; false when its
// samples could not be read (warned) or nothing was installed.
Boolean ChargeZoneSF2(const ZoneSF2 *zone, DialogPtr dialogue, FILE *fichier, long positionSmpl,
                      const TablesSoundFont *tables);
// The zone choice of the sample import over an accepted file; true when at
// least one zone was loaded.
Boolean ChoixZonesSoundFont(DialogPtr dialogue, FILE *fichier, const TablesSoundFont *tables);
// The envelope rate of a time in timecents: 163.84 / 2^(t / 1200) up to
// 9000.
int16_t TauxEnveloppeSF2(int16_t timecents);
// The name an instrument file gets: separators and dots leading the name
// replaced, an empty name "Instrument".
void NomFichierInstrumentSF2(const char *nom, char *sortie, size_t taille);

// Converts the SoundFont `nom` of the current folder into instrument files
// in the Sounds folder's folder of the bank's name.
void ImporteSoundFontDossier(const char *nom);
