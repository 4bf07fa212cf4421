// The page-setup and print-job dialogs over a print record: one dialog in
// two forms. Page setup edits the printer, paper, orientation, margins,
// scale and the printer's further options; the job form edits the printer,
// copies, page range, two-sided printing, page set and order and pages per
// sheet, and can print to an EPS file or save a PDF document instead. The dialog works on a copy
// of the record and writes it back only when the user confirms. Main
// thread only.
#pragma once

#include "TeloTypes.h"
#include "Dialogs.h"

extern "C" {

enum { kWinterPrMaxOptions = 20, kWinterPrOptionNameBytes = 1024 };

struct WinterPrDialogState {
    DialogPtr dialog;
    int16_t printerList, printerScroll, ok, cancel;
    int16_t paperIcon, paperPopup, portraitCheck, portraitIcon, landscapeCheck, landscapeIcon;
    int16_t marginsIcon, marginTop, marginLeft, marginRight, marginBottom, scaleIcon, scaleField;
    int16_t setup, copiesIcon, copiesField, rangeIcon, rangeField, bothSidesCheck, bothSidesIcon;
    int16_t pageSetSwitch, pagesPerSheetSwitch, pageSetIcon, pagesPerSheetIcon, eps, pdf;
    int16_t optionLabel[kWinterPrMaxOptions]; // its pop-up is the next item
    char optionName[kWinterPrMaxOptions][kWinterPrOptionNameBytes];
    Handle record; // the working copy ('mdlg')
    int16_t pageSetup;
    int16_t optionsTop;
    int16_t okItem;
};
static_assert(sizeof(WinterPrDialogState) == 20608, "one dialog's state");

enum {
    kWinterPrDialogFailed = 0,
    kWinterPrDialogOK = 1,
    kWinterPrDialogEPS = 2,
    kWinterPrDialogPDF = 3,
    kWinterPrDialogCancel = -1
};
// The print record's print-to-file flag: the printer, an EPS file or a PDF
// document.
enum { kWinterPrToPrinter = 0, kWinterPrToEPS = 1, kWinterPrToPDF = 2 };

// True when confirmed.
Boolean WinterPrStlDialog(Handle record);
// True when confirmed with OK, "=> EPS" or "Save as PDF"; the record's
// print-to-file flag then tells which.
Boolean WinterPrJobDialog(Handle record);
int16_t WinterPrDialog(Handle record, Boolean pageSetup);

// Pieces of the job form's closing, open to the tests: copies from the
// field's text (at least 1), and the first and last page of a range ("a-b",
// "a"; empty or unreadable is 1-9999).
int16_t WinterPrCopiesFromText(const char *text);
void WinterPrRangeFromText(const char *text, int16_t *first, int16_t *last);

} // extern "C"
