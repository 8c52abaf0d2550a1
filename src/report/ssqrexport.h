#pragma once
// Export filters: the registry of filter classes that the preview window's
// save dialog offers, and the one filter of the system, the text export,
// which lays the texts of each page out on a grid of character cells and
// writes the page's non-empty lines to a text file (code page 932, CR LF).
//
// The report run drives a filter (TssQuickRep::ExportToFilter): Start once,
// NewPage and EndPage around every page, TextOut for every text printed,
// Finish at the end. Positions and paper sizes are tenths of a millimetre.
//
// The filter base with the run's calls, the file name, the owner and the
// describing getters is TssQRExportFilter in ssquickrpt.h.
#include "platform/rtl/AtomicFile.h"
#include "report/ssquickrpt.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QFile;

// ---------------------------------------------------------------------------
// The text export

class TssQRAsciiExportFilter : public TssQRExportFilter {
public:
    // Rows a page can hold (0..200).
    static constexpr int MaxLines = 201;

    explicit TssQRAsciiExportFilter(const QString& AFilename);
    ~TssQRAsciiExportFilter() override;

    QString GetDescription() const override;   // "Text export (ASCII) filter"
    QString GetFileExtension() const override; // "TXT"
    QString GetName() const override;          // "Text file"
    QString GetVendor() const override;        // the engine's vendor text

    // Creates (replaces) the file; the cell is the font's point size in
    // tenths of a millimetre both ways. Raises EInOutError when the file
    // cannot be created.
    void Start(int PaperWidth, int PaperHeight, const TFont& Font) override;
    void NewPage() override;
    // Writes rows 0..LineCount-1 that are not empty, each ending in CR LF.
    // Raises EInOutError when the file cannot be written.
    void EndPage() override;
    void Finish() override;
    // A later text overwrites an earlier one where they overlap; font and
    // background colour are not used.
    void TextOut(double X, double Y, const TFont& Font, TColor BGColor, TAlignment Alignment,
                 const QString& Text) override;

    int LineCount = 0;
    QStringList Lines;
    double XFactor = 0;
    double YFactor = 0;

private:
    // Put in place only when the whole report is written.
    std::unique_ptr<TAtomicFile> FFile;
};

// ---------------------------------------------------------------------------
// The registry of filter classes

// Stands for a filter class: creates a filter for the given file name.
using TssQRExportFilterClass = std::function<TssQRExportFilter*(const QString& Filename)>;

struct TssQRExportFilterLibraryEntry {
    TssQRExportFilterClass ExportFilterClass;
    QString FilterName;
    QString Extension;
};

class TssQRExportFilterLibrary : public TObject {
public:
    // Registers a filter class: a throw-away instance with an empty file
    // name gives its Name and FileExtension (the file is only opened by
    // Start, so nothing is touched on disk).
    template <class TFilter> void AddFilter()
    {
        TFilter probe{QString()};
        AddEntry([](const QString& fn) -> TssQRExportFilter* { return new TFilter(fn); }, probe.Name(),
                 probe.FileExtension());
    }
    void AddEntry(TssQRExportFilterClass AClass, const QString& AFilterName, const QString& AExtension);

    const std::vector<TssQRExportFilterLibraryEntry>& Filters() const { return FFilters; }
    // "<page-file text> (*.QRP)|*.QRP" then "|<name> (*.<ext>)|*.<ext>" for
    // each filter in registration order.
    QString SaveDialogFilterString() const;

private:
    std::vector<TssQRExportFilterLibraryEntry> FFilters;
};

// The page-file entry's description in the save dialog's filter string.
extern const char* const QRPageFileDescription;

// The one library of the program; the text export is registered when the
// library is first reached.
TssQRExportFilterLibrary* QRExportFilterLibrary();
