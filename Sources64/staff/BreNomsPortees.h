// Staff and staff-group names that come from staff models: default names
// in the interface language, equal names numbered (Violin 1, Violin 2),
// and abbreviations built from full names by a fixed rule with a table of
// exceptions (string list 1106: "word=abbreviation").
//
// A staff's collection keeps what the models gave it: 'Snam' the name as
// it came from its model, 'Usnm' one byte when the user named the staff
// (default naming then leaves it alone), 'Sgrp' on a group's first staff
// the group's name from its model.
#pragma once

#include "BREPOBJ.h"
#include "Portees.h"

enum : uint32_t {
    kTagNomModele = 0x536E616D,     // 'Snam'
    kTagLibelleModele = 0x4E616D65, // 'Name'
    kTagGroupeModele = 0x53677270,  // 'Sgrp'
    kTagNomUtilisateur = 0x5573706D // 'Usnm'
};
enum { kListeAbreviations = 1106, kLongueurMotAbrege = 5 };

// The abbreviation of a name (UTF-8) into sortie (256 bytes): the words
// that begin with a capital, a digit or a sign, each replaced by its
// exception or cut to longueurMot - 1 characters and "." when longer.
void AbregeNom(const char *nom, int16_t longueurMot, char *sortie);
// The exception of list 1106 for the word nom[debut, fin), appended at
// sortie; false when the list has none.
Boolean ChercheAbreviation(const char *nom, int32_t debut, int32_t fin, char *sortie);

void NommePorteeDefaut(PartitionHdl partition, PorteeHdl portee);
void NumeroteNomsPortees(PartitionHdl partition);
void NumeroteNomsGroupes(PartitionHdl partition);

// A staff's collection item as text (empty when missing), and setting one.
Boolean LitTexteCollectionPortee(PorteeHdl portee, uint32_t tag, char *texte, size_t taille);
Boolean EcritTexteCollectionPortee(PorteeHdl portee, uint32_t tag, const char *texte);
void RetireItemCollectionPortee(PorteeHdl portee, uint32_t tag);
