#pragma once
// The drawing of the fixed delivery-note form for plain paper ("Nouhin.EMF"
// in the program's overlay folder): the frames and rules the pre-printed
// sheet carries in both of its halves (the table with its heading row, the
// total and seal boxes, the rules under the title, the addressee's name and
// the own-company block), recorded as a picture the report engine reads, in
// the sheet frame of documents/QBOverlayFrame.h. What the form prints itself
// (the column rules, the document-number box and the rules between the line
// slots, which follow each note's slot layout) is not part of it.
#include <QString>

inline constexpr const char* kNohinOverlayName = "Nouhin.EMF";

// Records the drawing into FileName; false when it cannot be written.
bool WriteNohinOverlay(const QString& FileName);
// The file of the drawing: the program's installed copy when there is one,
// else a copy recorded once into this user's overlay folder; empty when
// neither can be had.
QString NohinOverlayFile();
