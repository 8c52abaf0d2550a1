#pragma once
// The drawings of the three fixed invoice forms ("SeiMei.EMF" detailed,
// "SeiGou.EMF" totals, "SeiKgm.EMF" cover): the ruled frames and fixed
// headings that plain paper needs and pre-printed paper carries, recorded
// as pictures the report engine reads, in the sheet frame of
// documents/QBOverlayFrame.h.
#include <QString>

// Records the drawing of Name into FileName; false for an unknown name or
// when the file cannot be written.
bool WriteSeikyuOverlay(const QString& Name, const QString& FileName);
// The file of form overlay Name: the program's read-only copy when it is
// installed, else a copy recorded once into this user's overlay folder;
// empty when neither can be had.
QString SeikyuOverlayFile(const QString& Name);
