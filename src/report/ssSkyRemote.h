#pragma once
// Remote printing through the PDF writer's remote-print driver "SkyPDF
// RemotePrint": on a terminal server the report prints on the redirected
// remote-print printer, and the writer's property object hands the user's
// printer settings and save requests to the user's own PC.
//
// The writer and its COM objects are not installed here. Without them the
// remote-print printer index is whatever the printer list shows (normally
// -1), no device context is given out (RdpHdc 0, so the engine opens no
// remote output), and every request answers false: nothing was handed on.
// A factory for the two objects can be installed (tests do), and then the
// requests go to them as they went to the writer.
#include "platform/print/Printers.h"
#include "platform/vcl/Classes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The writer's registry object (only its initialisation is used).
class TPDFRegistry {
public:
    virtual ~TPDFRegistry() = default;
    virtual void Init(const QString& PrinterName) = 0;
};

// The writer's property object: the calls the remote printing makes.
class TPDFProperty {
public:
    virtual ~TPDFProperty() = default;
    virtual void Init(const QString& PrinterName) = 0;
    virtual std::intptr_t getHDC() = 0;
    virtual void SetDeleteBlankPage(short Value) = 0;
    // Printer name, copies, copies unit, fit page, auto rotation, PDF size
    // applies, size of the device mode, the public device mode's bytes.
    virtual void SetRemotePrinterInfo(const QString& PrinterName, short Copies, short CopiesUnit, short FitPage,
                                      short AutoRotation, short PdfSizeApplies, int DevModeSize,
                                      const QByteArray& DevMode) = 0;
    // The property object's own device mode.
    virtual TDevMode& DevMode() = 0;
    virtual void Reset(std::intptr_t Hdc) = 0;
    virtual void SetRemoteSaveDoc(short SaveFlag, const QString& FolderPath, const QString& FileName,
                                  short OptionFlag) = 0;
    virtual void SetEmbedAll(short FontAll) = 0;
    virtual void SetRemoteSaveDocServer(const QString& FolderPath, const QString& FileName) = 0;
};

// Makes the two COM objects; unset (the writer is absent) makes none.
using TssSkyRemoteComFactory =
    std::function<void(std::unique_ptr<TPDFRegistry>& Registry, std::unique_ptr<TPDFProperty>& Property)>;

// The 220 bytes of the public device mode in the system's layout
// (dmDeviceName at 0, dmFields at 72, dmPrintQuality at 90, dmFormName at
// 102 ...).
QByteArray SkyRemotePublicDevMode(const TDevMode& Mode);

class TssSkyRemote : public TObject {
public:
    TssSkyRemote();
    ~TssSkyRemote() override;
    TssSkyRemote(const TssSkyRemote&) = delete;
    TssSkyRemote& operator=(const TssSkyRemote&) = delete;

    // Hands the report's settings (pDevA) and the user's printer at
    // SvPrtIdxForSkyRemote, through the saved device mode saveDev, to the
    // remote print. False when the writer's objects are absent.
    bool SkyRemoteSetDevMode(const TDevMode& pDevA, int SvPrtIdxForSkyRemote, TDevMode* saveDev);
    // Printer-side save request.
    bool SkyRemoteSetRemoteSaveDoc(short SaveFlag, const QString& FolderPath, const QString& FileName,
                                   short OptionFlag, short FontAll);
    // Server-side save request.
    bool SkyRemoteSetRemoteSaveDocServer(const QString& FolderPath, const QString& FileName, short FontAll);

    // The printer-list index of the first redirected remote-print printer,
    // -1 when none.
    static int FindSkyRemotePrinterIndex();
    static void SetComFactory(TssSkyRemoteComFactory Factory);

    int PdfRemotePrtIdx() const { return FPdfRemotePrtIdx; }
    std::intptr_t RdpHdc() const { return FRdpHdc; }

private:
    std::unique_ptr<TPDFRegistry> FPdfReg;
    std::unique_ptr<TPDFProperty> FPdfProp;
    int FPdfRemotePrtIdx = -1;
    std::intptr_t FRdpHdc = 0;
};
