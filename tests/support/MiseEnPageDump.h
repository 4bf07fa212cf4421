// A score's page layout read back for tests: its pages, their items, each
// system's bar range and staff entries, and the page bar table (x, width,
// starts and display state of every bar), as plain records and as JSON.
#pragma once

#include "SMISEPAG.h"

#include <string>
#include <vector>

struct EntreeDump {
    int portee, hauteur, texteSeul, teteChaine, liee;
    Rect rect;
};

struct ElementDump {
    uint32_t genre;
    Rect rect;
    int premiereMesure, finMesure;
    int premierSysteme, dernierSysteme, premierSurPage;
    std::vector<EntreeDump> portees;
};

struct PageDump {
    LongRect contenu;
    std::vector<ElementDump> elements;
    // Bar ranges of the page's systems, in order.
    std::vector<std::pair<int, int>> Systemes() const;
    int NbGenre(uint32_t genre) const;
};

struct MesureDump {
    int32_t x, largeur;
    int debutSysteme, debutPage;
    int32_t etat;
    int32_t proportionnelle;
};

struct MiseEnPageDump {
    std::vector<PageDump> pages;
    std::vector<MesureDump> mesures;
    // Every system of the score, page after page.
    std::vector<const ElementDump *> Systemes() const;
    std::string Json() const;
};

MiseEnPageDump LitMiseEnPage(PartitionHdl partition);
