#pragma once
// Detection of the PDF writer's virtual printer and access to the writer's
// own options inside its device mode.
//
// The writer is an outside product that prints to its own virtual printer,
// recognised by its driver and port name. It is not installed here: the
// printer list has no such printer, so GetSkyPDFPrinterName answers empty,
// IsInstalled false and ChangeSkyPDFPrinter changes nothing, which is what
// the callers expect of a PC without the writer (the PDF route of the
// system writes its files itself). The detection still follows the
// writer's rules, so a printer list that does have the writer (the tests
// install one) is recognised as it was.
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TssPrinterProperty;

struct TSKYPDF_INF {
    QString DriverName;
    QString PortName;
};

// The standard edition and the edition made for the maker.
extern const TSKYPDF_INF SkyPDFProInf;
extern const TSKYPDF_INF SkyPDFOemInf;

enum TssSkyPDFVersion { spt252, spt2010_32, spt2010_64, sptUnknown };

class EUnknownSkyPDFType : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EUnknownSkyPDFType"); }
};

class TssSkyPDFInf : public TObject {
public:
    // Clears PriorityToSkyPDF252 (for every object).
    TssSkyPDFInf();
    ~TssSkyPDFInf() override;
    TssSkyPDFInf(const TssSkyPDFInf&) = delete;
    TssSkyPDFInf& operator=(const TssSkyPDFInf&) = delete;

    // The writer's printer is among the visible printers; any error gives
    // false.
    bool IsInstalled();
    // Makes the writer's printer current (its device mode freshly loaded),
    // remembering the previous one; nothing when it is not installed.
    void ChangeSkyPDFPrinter();
    // Makes the remembered printer current again.
    void ChangeOrgPrinter();
    // The user's documents folder followed by "/SkyPDF".
    QString DefaultPDFFolder();
    // The writer's printer name (empty when none) and, as a side effect,
    // the detected type.
    QString GetSkyPDFPrinterName();
    TssSkyPDFVersion GetSkyPDFType() const;

    // Class-wide: prefer the maker's edition when both are installed.
    static bool PriorityToSkyPDF252();
    static void SetPriorityToSkyPDF252(bool Value);
    // Class-wide detected type (starts as spt252).
    static void SetSkyPDFType(TssSkyPDFVersion Value);

    // The writer's options at fixed byte offsets of its whole device mode
    // (public part and driver part), per type. Every option of sptUnknown
    // raises EUnknownSkyPDFType "Unknown SkyPDF Version"; a device mode too
    // short for the offset raises ERangeError.
    short GetPrintQuality(const QByteArray& pDevMode) const;
    short GetExPreview(const QByteArray& pDevMode) const;
    short GetExSaveDialogFlg(const QByteArray& pDevMode) const;
    short GetExDayNameFlg(const QByteArray& pDevMode) const;
    short GetExOverWriteFlg(const QByteArray& pDevMode) const;
    short GetExPasswdFlg(const QByteArray& pDevMode) const;
    void SetPrintQuality(QByteArray& pDevMode, short Value) const;
    void SetExPreview(QByteArray& pDevMode, short Value) const;
    void SetExSaveDialogFlg(QByteArray& pDevMode, short Value) const;
    void SetExDayNameFlg(QByteArray& pDevMode, short Value) const;
    void SetExOverWriteFlg(QByteArray& pDevMode, short Value) const;
    void SetExPasswdFlg(QByteArray& pDevMode, short Value) const;
    // The text as wide characters with a terminating zero in a field of 261
    // characters (the rest of the field zeroed). A text of more than 260
    // characters does not fit and raises ERangeError: a cut name would make
    // the writer save under another name.
    void SetExPdfFileName(QByteArray& pDevMode, const QString& Value) const;
    void SetExPdfSaveFilePath(QByteArray& pDevMode, const QString& Value) const;
    void FillNullExPdfFileName(QByteArray& pDevMode) const;
    void FillNullExPdfSaveFilePath(QByteArray& pDevMode) const;

    // The printer of the record (driver and port, any case); empty when
    // none.
    static QString FindPrinterByDriverPort(const TSKYPDF_INF& Inf);
    // The version text is listed under the supported versions.
    static bool IsSkyPDFTargetVersion(const QString& Version);

private:
    int FOrgPrinterIndex = -1;
    std::unique_ptr<TssPrinterProperty> FPrnProp;
};
