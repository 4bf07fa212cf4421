// The room the notes of a bar need, so that no head runs into the next.
//
// A bar's note area is spread by time: its width is its natural width (the
// durations) times its note-spacing factor, and a time maps to x linearly
// inside it. That leaves a short note little room: a sixteenth before a
// half note, or grace notes drawn in front of a note that follows its
// neighbour closely. Here each bar gets the factor its content needs, at
// least 1: for every two notes that follow one another on a staff, the
// width of the first (head, flag, dots) and of what the second puts in
// front of it (its grace notes) must fit in the natural width of the step
// between them. The bar layout multiplies the bar's factor by it, the same
// for the whole bar, so positions stay linear in time inside the bar and
// justification scales every bar alike. Grace notes before a bar's first
// note widen the space after the bar's header instead.
//
// The words of a staff's lyrics line count the same way: two neighbours
// need their widths, as the line places them on their notes, and a space
// between them, measured at the size the layout being made draws them
// (the scrolling view's, or the page's on paper), so that the words of a
// squeezed bar neither touch nor leave their notes.
//
// This is the one place where the content of a bar widens it; anything
// else that needs room between the notes belongs here.
#pragma once

#include "TeloTypes.h"

#include <vector>

struct Partition;
typedef Partition **PartitionHdl;

// The needs of every bar of a score, found in one walk over the staves'
// elements. While one exists for a score, the bar layout reads it rather
// than walking the staves again: the page layout holds one for all its
// passes. Scoped: the innermost for a score answers.
struct IndexEspaceNotes {
    explicit IndexEspaceNotes(PartitionHdl partition);
    ~IndexEspaceNotes();
    IndexEspaceNotes(const IndexEspaceNotes &) = delete;
    IndexEspaceNotes &operator=(const IndexEspaceNotes &) = delete;

    PartitionHdl partition;
    // Per bar: the factor the content needs (at least 1), and the room in
    // front of the bar's first note, in units at 72 per inch at the
    // standard staff size (0 when nothing stands in front of it).
    std::vector<float> facteur;
    std::vector<int32_t> avance;
    IndexEspaceNotes *precedent;
};

Boolean IndexEspaceNotesActif(PartitionHdl partition);

// While one is alive for a score, the notes' part of its indexes (what the
// notes alone need, with the spelling settings it was found with) is found
// once and kept for the indexes made after it; the words are measured
// anew by each, at its layout's scale. For a run that lays the same score
// out again and again, changing nothing in it (a search of the pages'
// scale). Scoped.
struct GardeEspaceNotes {
    explicit GardeEspaceNotes(PartitionHdl partition);
    ~GardeEspaceNotes();
    GardeEspaceNotes(const GardeEspaceNotes &) = delete;
    GardeEspaceNotes &operator=(const GardeEspaceNotes &) = delete;

    PartitionHdl partition;
    bool rempli = false;
    uint8_t reglages = 0;
    std::vector<float> facteur;
    std::vector<int32_t> avance;
    GardeEspaceNotes *precedent;
};

// The factor bar i's content needs (1 when it needs nothing more than its
// natural width, or without an index for the score).
float GetFacteurContenuMesure(PartitionHdl partition, int32_t i);
// The room in front of bar i's first note (72-per-inch units, unscaled).
int32_t GetAvanceContenuMesure(PartitionHdl partition, int32_t i);
struct EltMesure;
// The note-spacing factor of a bar (thousandths of its natural width): its
// own spacing less its end space, or, when its content needs more than its
// own spacing gives, what the content needs. The end space then comes on
// top: a bar whose end space eats its small spacing keeps its notes apart.
float FacteurNotesContenuMesure(PartitionHdl partition, const EltMesure *mesure, int32_t i);
