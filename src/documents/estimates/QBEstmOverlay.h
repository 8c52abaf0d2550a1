#pragma once
// The drawing of the fixed estimate form ("Mitumori.emf"): the ruled frame
// of the fifteen estimate lines with its column heading, the box of the
// estimate total and of the own company, recorded as a picture the report
// engine reads (in the sheet frame of documents/QBOverlayFrame.h), so that
// plain paper carries the form.
#include <QString>

inline constexpr const char* kEstmOverlayName = "Mitumori.emf";

// Records the drawing into FileName; false when it cannot be written.
bool WriteEstmOverlay(const QString& FileName);
// The file of the drawing: the program's read-only copy when it is
// installed, else a copy recorded once into this user's overlay folder;
// empty when neither can be had.
QString EstmOverlayFile();
