#pragma once
// Printer properties: what the current printer can do (papers, bins,
// resolutions, copies, orientation, colour, duplex, scale) and a private
// working copy of its device mode that the caller changes and then applies
// or discards.
//
// The object works on the process-wide printer object of the printer layer
// (Printer(), platform/print/Printers.h): its PrinterIndex counts every
// printer, Index only the visible ones. Hidden printers are skipped; every
// misuse raises one of the ErrPrinter exceptions with its fixed text.
//
//   TssPrinterProperty P;
//   if (P.AvailInfos().contains(avBin) && P.HasBinNumber(7)) {
//       P.SetBinNumber(7);
//       P.ApplySettings();
//   }
#include "platform/print/Printers.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <QList>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ErrPrinter : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ErrPrinter"); }
};
#define SS_PRNPROP_ERROR(Name)                                                                                        \
    class Name : public ErrPrinter {                                                                                  \
    public:                                                                                                           \
        using ErrPrinter::ErrPrinter;                                                                                 \
        QString ClassName() const override { return QStringLiteral(#Name); }                                        \
    };
SS_PRNPROP_ERROR(ErrPrinterRangeError)
SS_PRNPROP_ERROR(ErrPrinterPaperSizeError)
SS_PRNPROP_ERROR(ErrPrinterBinError)
SS_PRNPROP_ERROR(ErrPrinterNoPrinter)
SS_PRNPROP_ERROR(ErrPrinterNotSupported)
SS_PRNPROP_ERROR(ErrPrinterNoInfo)
SS_PRNPROP_ERROR(ErrPrinterIllegalIndex)
SS_PRNPROP_ERROR(ErrPrinterNoUserPaperExtent)
#undef SS_PRNPROP_ERROR

// One capability for each device-mode field flag from DM_ORIENTATION to
// DM_DITHERTYPE (skipping those between DM_SCALE and DM_COPIES and between
// DM_LOGPIXELS and DM_MEDIATYPE).
enum TssPrintCap {
    dcOrientation, dcPaperSize, dcPaperlength, dcPaperWidth, dcScale, dcCopies, dcDefaultSource, dcPrintQuality,
    dcColor, dcDuplex, dcYResolution, dcTTOption, dcCollate, dcFormName, dcLogPixels, dcMediaType, dcDitherType
};
using TssPrintCaps = QSet<TssPrintCap>;
enum TssAvailInfo { avPaperSize, avBin, avQuality, avMaxCopies };
using TssAvailInfos = QSet<TssAvailInfo>;
enum TssPaperOrientation { orPortrait, orLandScape };
enum TssDuplex { dupSimplex, dupHorizontal, dupVertical };

// The device-mode field flag of a capability.
unsigned PrintCapFlag(TssPrintCap Cap);

// The printer attribute of a hidden printer.
constexpr unsigned PRINTER_ATTRIBUTE_HIDDEN = 0x20;

// Snapshot of the installed printers: name and attribute word of each.
class TssAllPrintersInfo : public TObject {
public:
    TssAllPrintersInfo();
    int Level = 4;
    unsigned Count() const { return static_cast<unsigned>(FNames.size()); }
    QString GetName(int Index) const { return FNames.value(Index); }
    unsigned GetAttributes(int Index) const { return FAttributes.value(Index); }
    // Same count and, index by index, the same names and attributes.
    bool Compare(const TssAllPrintersInfo* Another) const;
    // The print system here has no hidden printers; the attribute word of a
    // printer comes from this function when set (tests mark printers hidden
    // with it), else 0.
    static void SetAttributesFunc(std::function<unsigned(const QString& PrinterName)> Func);

private:
    QStringList FNames;
    QList<unsigned> FAttributes;
};

class TssPrinterProperty : public TObject {
public:
    TssPrinterProperty();
    ~TssPrinterProperty() override;
    TssPrinterProperty(const TssPrinterProperty&) = delete;
    TssPrinterProperty& operator=(const TssPrinterProperty&) = delete;

    // The printer list is read again, then ForceUpdate.
    void Refresh();
    // Working copy discarded, capabilities reloaded.
    void ForceUpdate();
    // Hands the working copy to the printer when it was modified; the copy
    // is discarded and the capabilities are reloaded on next use.
    void ApplySettings();
    void DiscardModification();
    bool HasPaperSizeNumber(int SizeNumber);
    bool HasBinNumber(int BinNumber);
    int GetPaperSizeNumbers(int Index);
    int GetBinNumbers(int Index);
    QSize GetQualities(int Index);

    // Printer selection.
    int PrinterIndex() const;
    void SetPrinterIndex(int Value);
    int Index();
    void SetIndex(int Value);
    QStringList PrinterNames();
    QStringList PortNames();
    QString Port();
    void SetPort(const QString& Value);

    TssPrintCaps PrintCaps();
    TssAvailInfos AvailInfos();
    bool Modified()
    {
        CheckNoPrinter();
        return FModified;
    }

    int PaperSizeNumber();
    void SetPaperSizeNumber(int Value);
    QStringList PaperSizeNames();
    int PaperSizeIndex();
    void SetPaperSizeIndex(int Value);
    int NumPaperSizes();
    // Width and length of a user paper (code 256), tenths of a millimetre.
    QSize UserPaperExtent();
    void SetUserPaperExtent(QSize Value);
    int BinNumber();
    void SetBinNumber(int Value);
    QStringList BinNames();
    int BinIndex();
    void SetBinIndex(int Value);
    int NumBins();
    // Print quality and y resolution.
    QSize Quality();
    void SetQuality(QSize Value);
    int NumQualities();
    TssPaperOrientation Orientation();
    void SetOrientation(TssPaperOrientation Value);
    int MaxCopies();
    int Copies();
    void SetCopies(int Value);
    bool Collate();
    void SetCollate(bool Value);
    bool Color();
    void SetColor(bool Value);
    TssDuplex Duplex();
    void SetDuplex(TssDuplex Value);
    int Scale();
    void SetScale(int Value);
    int ColorBitCount();
    // Measures of the printer as applied: pixels, tenths of a millimetre,
    // pixels per inch.
    QSize PageExtent();
    QSize MMPageExtent();
    QSize DPI();
    QSize PaperExtent();
    QSize MMPaperExtent();
    QPoint Offset();

    TNotifyEvent OnSystemChanged;
    // A change of the system's printer settings: a new snapshot; when the
    // printers or the ports changed, OnSystemChanged is called. While the
    // object lives the printer layer's watch calls it when the installed
    // printers change.
    void SettingChanged();

private:
    // The working copy: the printer's device mode and the scale, which the
    // printer layer does not keep (100 unless a printer offers scaling).
    struct TssPrnPropDevMode {
        TDevMode Mode;
        int dmScale = 100;
    };
    std::unique_ptr<TssAllPrintersInfo> AllInfo;
    int FWatchId = 0;
    QList<int> pPaperNumbers;
    QStringList FPaperNames;
    QList<int> pBinNumbers;
    QStringList FBinNames;
    QList<QSize> pResolutions;
    int FNumResolutions = 0;
    QStringList FPortNames;
    int FMaxCopies = 0;
    int FIndex = -1;
    TssAvailInfos FAvailInfos;
    bool FModified = false;
    std::unique_ptr<TssPrnPropDevMode> pSettings;
    QString PortName;

    void CheckNoPrinter();
    void CheckCaps(TssPrintCap Cap, const char* Message);
    void CheckAvail(TssAvailInfo Info, const char* Message);
    void LoadCapabilities();
    void UpdateCapabilities();
    TssPrnPropDevMode& Settings();
    void SetField(int& Field, int Value);
    void SelectPrinter(int VclIndex);
    QStringList ReadPortNames() const;
};
