// The one record of state shared by the digital-track edit dialog, its
// waveform view and the import of audio into tracks: the working streams,
// the window and selection within them, the destination and a pending
// request to write the next import straight into a track. Main thread.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

struct EtatEditionPiste {
    int16_t fluxGauche, fluxDroit, fluxMono, fluxKaraoke;
    int16_t annuleGauche, annuleDroit;
    int32_t debutFenetre, finFenetre;
    int32_t debutSelection, finSelection;
    int32_t sauvegarde[4];
    int32_t decalagePiste;
    int32_t longueurFlux;
    int32_t limiteMarqueur; // -1 none
    int16_t modeCanaux;     // 0 mono mix, 1 stereo, 2 karaoke
    int32_t frequence;      // Hz
    int16_t bits;
    uint8_t outil;
    PorteeHdl destination;
    SDoc *document;
    uint8_t redessiner;
    // The waveform view of the dialog.
    DialogPtr dialogue;
    Rect rectVue;
    float zoom;              // pixels per sample
    float echelle;           // samples per scroll-bar unit
    ControlHandle ascenseur; // 0 .. at most 32000
    Handle image;            // the recorded waveform and time grid, null when not built
    int16_t colonneCurseur;  // x of the drawn play cursor, -1 none
    SDoc *documentEcoute;    // the hidden document of the preview, null when not playing
    PorteeHdl porteesEcoute[2];
    uint8_t suiviSauve;
    int16_t volumeEcoute;    // 0..127
    uint8_t arretMarqueur;   // the stop-at-marker box
    struct {
        uint8_t enAttente;
        int16_t mode;       // 0 replace, 1 insert, 2 mix
        PorteeHdl destination;
        PorteeHdl droite;
        int16_t modeCanaux;
        uint8_t arretMarqueur;
    } importDirect;
};

EtatEditionPiste *GetEtatEditionPiste(void);
// Releases the mono and karaoke streams.
void LibereFluxDerives(void);
// Writes the window of the working streams into the destination (a new
// track at the end of the score when none); true when audio was written.
Boolean EcritResultatEdition(SDoc *doc, PorteeHdl destination, PorteeHdl droite, int32_t decalage, int16_t mode,
                             Boolean arretMarqueur);
