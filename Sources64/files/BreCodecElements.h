// Element records, their attachment records and the attachment's mark list
// in the native score format. Every field is read only when the read
// version carries it and otherwise takes its default; the writers produce
// the layout of the write version. Reads go through the bounded reader: a
// caller checks DonneesEpuisees() afterwards and then owns nothing half
// built (a mark list read into a record is freed by the reader that fails).
// Main thread only, like the current file.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct AttributsElement;

enum {
    // Attachment index of an element whose attachment the file marks as
    // kept elsewhere (attachment flag 2).
    kAttributExterne = 0xFFFE
};

// Reads element `i` (of `portee`, or of no staff) into `element` and its
// attachment record, when the file holds one, into `attributs` (which the
// caller zero-fills; its mark list then belongs to the caller). The
// element's attachment index is 0 when a record was read, 0xFFFE for flag
// 2, 0xFFFF otherwise. With a staff, element i of its list (when the list
// reaches it) stands for the element in the edits that files before the
// attachment record make through the staff. Always 1.
int32_t ReadElement(PorteeHdl portee, int32_t i, EltPortee *element, AttributsElement *attributs);
// ReadElement for an element of a staff: an attachment read goes to a new
// slot of the staff's attachment table. Always 1; on a failed read
// (DonneesEpuisees()) nothing is added to the table.
int32_t ReadElementPortee(PorteeHdl portee, int32_t i, EltPortee *element);
// ReadElement for an element held outside a staff: an attachment read goes
// to a new slot of the given table (created when null), or is dropped when
// no table is given.
int32_t ReadElementLibre(int32_t i, EltPortee *element, Handle *table, int16_t *nbAttributs);
// Writes an element; its attachment, when it has one in `table` (first
// `nbAttributs` slots), follows it.
int32_t WriteElement(const EltPortee *element, Handle table, int16_t nbAttributs);

// One attachment record: creation values first (InitAttributsElement), then
// the fields the read version carries. The record's mark list is new and
// belongs to the caller, also after a failed read.
int32_t ReadParamEffet(PorteeHdl portee, AttributsElement *attributs);
int32_t WriteParamEffet(const AttributsElement *attributs);

// The mark list of an attachment: `nombre` records, those of kind 0
// dropped; null when none is kept, when the data end or memory runs out.
Handle LitListeMarques(int32_t nombre);
// A u16 count, then the marks.
Boolean EcritListeMarques(Handle marques, int16_t nombre);
