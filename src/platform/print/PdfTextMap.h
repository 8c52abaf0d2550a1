#pragma once
// The text map of a written PDF. Qt's PDF writer gives each glyph of an
// embedded font the lowest code point that the font draws with it, so
// kanji whose glyph the font shares with a radical come out of copy and
// search as the radical (自 as ⾃, 月 as ⽉), and the space as a tab. The
// writer cannot be told otherwise; the map is mended in the written file
// instead, value by value, each to the character that a document prints.
#include <QByteArray>
#include <QString>

// The character a document prints for a code point the map gave a glyph:
// the kanji the fonts draw with a radical's glyph (黒 for ⿊, not the 黑 of
// its decomposition), the ideographic space of an em space, the space of a
// tab; Code otherwise.
char32_t PdfPrintedCodePoint(char32_t Code);

// Mends the ToUnicode maps of Pdf in place (every value keeps its length,
// so offsets stay right); answers how many values changed.
int MendPdfTextMaps(QByteArray& Pdf);

// The same on a file; false (with Error) when it cannot be read or written.
bool MendPdfTextMapsOfFile(const QString& File, QString* Error = nullptr);
