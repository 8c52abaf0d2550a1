#pragma once
// The drawings of the delivery note for plain paper, recorded as pictures the
// report engine reads, in the sheet frame of documents/QBOverlayFrame.h.
//
// The fixed form's drawing ("Nouhin.EMF" in the program's overlay folder) is
// the frames and rules the pre-printed sheet carries in both of its halves
// (the table with its heading row, the total and seal boxes, the rules under
// the title, the addressee's name and the own-company block). What the fixed
// form prints itself (the column rules, the document-number box and the rules
// between the line slots, which follow each note's slot layout) is not part
// of it.
//
// A designed delivery-note layout has no form of its own to draw those, so
// its standard overlay is the whole sheet: the same drawing with the default
// layout's column rules and the rules between its line slots.
//
// An installed "Nouhin.EMF" stands for both. Without one, each drawing is
// recorded into this user's overlay folder under a name of its own, so the
// two never replace each other there.
#include <QString>

inline constexpr const char* kNohinOverlayName = "Nouhin.EMF";
// The fixed form's own recorded copy in this user's overlay folder.
inline constexpr const char* kNohinFormCopyName = "NouhinSheet.EMF";

// Records the fixed form's drawing into FileName; false when it cannot be
// written.
bool WriteNohinOverlay(const QString& FileName);
// Records the designed layouts' drawing (with the form rules) into FileName;
// false when it cannot be written.
bool WriteNohinDesignOverlay(const QString& FileName);
// The file of the fixed form's drawing: the program's installed copy when
// there is one, else its copy recorded once into this user's overlay folder
// (kNohinFormCopyName); empty when neither can be had.
QString NohinOverlayFile();
