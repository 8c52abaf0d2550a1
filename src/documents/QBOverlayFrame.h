#pragma once
// The frame the fixed forms' drawings ("*.emf" overlays) are recorded in.
// The report engine reads a recorded picture in screen pixels (96 per
// inch) and stretches it over the page by that frame, so every drawing
// covers the whole A4 sheet in screen pixels.
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

// Screen pixels in a tenth of a millimetre, for forms laid out in 0.1 mm.
inline constexpr double kOverlayPixelsPer01mm = 96.0 / 254.0;

// The whole A4 sheet in screen pixels.
QRect OverlaySheetFrame();
// Records what Draw paints (in screen pixels, from the sheet's top left)
// into FileName in the sheet frame; false when Draw declines (returns
// false) or the file cannot be written. A file that holds that drawing
// already is not written again; one that holds another (an earlier
// version's) is replaced, so the program's own overlays follow the program.
bool RecordOverlay(const QString& FileName, const std::function<bool(QPainter&)>& Draw);
// True when FileName holds a drawing recorded in the sheet frame. A copy
// recorded in another frame (an earlier version's) would print at the
// wrong size and is to be recorded again.
bool IsOverlayInSheetFrame(const QString& FileName);
// The file of the fixed form overlay Name: the program's installed copy
// (its name compared without regard to case) when there is one, else the
// program's own drawing, which Record writes into the file it is given in
// this user's overlay folder (named OwnName, or Name when that is empty);
// empty when neither can be had.
QString FormOverlayFile(const QString& Name, const std::function<bool(const QString&)>& Record,
                        const QString& OwnName = QString());
