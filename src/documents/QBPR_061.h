#pragma once
// TFMQBPR_061: the report skeleton of designed layouts. One report on A4
// portrait with an overlay image on the page (qimgFormOverlay), a page-copy
// header (bndPageHeader), the detail rows (bndDetail, a sub-detail of the
// report whose header and footer are the two other bands) and a page-copy
// footer (bndPageFooter). All sizes come from the layout; lengths of the
// page are millimetres.
#include "documents/QBXMLCMNREC.h"
#include "report/QBPR_001.h"

class TFMQBPR_061 : public TFMQBPR_001 {
public:
    explicit TFMQBPR_061(TComponent* AOwner = nullptr);
    ~TFMQBPR_061() override;

    TssQRImage* qimgFormOverlay;
    TssQRCustomBand* bndPageHeader;
    TssQRSubDetail* bndDetail;
    TssQRCustomBand* bndPageFooter;

    // Selects the job's printer (when installed), prepares the overlay and
    // the offsets for print or preview and sets the report title; answers
    // the printer index selected before.
    int SetPrintInfo(const TPrtInfoRec& PRec, const TQrpInfoRec& QRec);
    // Moves the page by POSITION_X / POSITION_Y and stretches it by
    // STRETCH_H / STRETCH_V (tenths of a millimetre).
    void ProcQRMargin(const TPrtInfoRec& PRec);
    // The overlay file of this job (empty when the job has none).
    const QString& OverlayInUse() const { return FOverlayInUse; }

protected:
    QString FOverlayInUse;
};
