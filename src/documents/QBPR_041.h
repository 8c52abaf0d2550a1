#pragma once
// TFMQBPR_041: the fixed delivery-note form. An A4 portrait sheet holds two
// copy pages of 148.2 mm, one above the other; each copy page is one band
// of the report (the heading block, the line slots and the footer of one
// copy of one page of a note), so two bands fill a sheet and the third
// starts the next.
//
// The page's left and top margins are 5 mm; every position is given in
// millimetres from the top-left corner of the copy page's band (for the
// upper copy 5 mm in from the sheet's left and top edges), and moved and
// stretched by the print offset and stretch of the layout (SetOffset) when the form
// prints on pre-printed paper. On blank paper the drawing of the sheet (the
// form overlay file, documents/QBNohinOverlay.h) prints behind the page
// (qimgNohin), and the rules between the line slots with it.
#include "documents/QBFormPlacement.h"
#include "report/QBPR_001.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

class TFMQBPR_041 : public TFMQBPR_001 {
public:
    explicit TFMQBPR_041(TComponent* AOwner = nullptr);
    ~TFMQBPR_041() override;

    static constexpr double kCopyHeight = 148.2;
    // The page's left and top margins, mm.
    static constexpr double kPageLeft = 5.0;
    static constexpr double kPageTop = 5.0;
    static constexpr double kHeaderHeight = 69.3;
    static constexpr double kSlotsTop = kHeaderHeight;
    static constexpr double kFooterHeight = 25.9;
    static constexpr int kMaxSlots = 10;
    // Where the goods name and its type (規格) end (clear of the quantity
    // column's rule), and where the line remark and the tax rate (or the
    // external-tax total) start in the remarks column, with their widths, mm.
    static constexpr double kNameRight = 87.5;
    static constexpr double kRemarkX = 155.0;
    static constexpr double kRemarkW = 24.1;
    static constexpr double kRateX = 155.3;
    static constexpr double kRateW = 12.2;

    // The band of one copy page.
    TssQRBand* qbndCopy;
    // The background of the page: the form overlay on plain paper.
    TssQRImage* qimgNohin;

    // ---- header ----
    TssQRLabel *lbTitle, *lbNouDay, *lbDenNo, *lbPage, *lbCYubin, *lbCJyusyo1, *lbCJyusyo2, *lbCJyusyo3, *lbCSyogo,
        *lbCjigyosyo, *lbCKeisyo, *lbCTel, *lbCstmcd, *lbJName1, *lbJName2, *lbJKatagaki, *lbJDaihyo, *lbJYubin,
        *lbJJyusyo1, *lbJJyusyo2, *lbJTel, *lbJFax, *lbJTan, *lbKubun, *lbSyohinCD, *lbSyouhin, *lbSuryo, *lbTani,
        *lbTanka, *lbJyuryouin, *lbKingaku, *lbBikou;
    // ---- line slots ----
    struct TSlot {
        TssQRLabel *lbM_Kubun, *lbM_Syohincd, *lbM_Syohin, *lbM_Kikaku, *lbM_Suryo, *lbM_Tani, *lbM_Zei,
            *lbM_Tanka, *lbM_Kingaku, *lbM_Tekiyou, *lbM_Syouhizei;
    };
    std::array<TSlot, kMaxSlots> Slots;
    // ---- footer ----
    TssQRLabel *lbAnnai, *lbTekiyou, *lbMessage, *lbGoukei, *lbF_Total, *lbUtizeihin, *lbUtizeihin_Total, *lbUtizei,
        *lbUtizei_Total, *lbSyohyoNo, *lbOuin;
    // ---- form lines (column rules) and the document-number box ----
    std::array<TssQRShape*, 7> qshpVert;
    // The lower half's column rules on a sheet whose lower half holds no
    // copy page: the upper copy's band draws them where the lower copy's
    // own would stand, so every sheet shows the rules of both halves.
    std::array<TssQRShape*, 7> qshpVertBelow;
    TssQRShape* qshpShohyo;
    // The rules between the line slots (blank paper only); they follow the
    // slot layout of the note, which one drawing of the sheet cannot.
    std::vector<TssQRShape*> SlotRules;

    // ---- layout helpers ----
    void ClearHeaderCaptions();
    void ClearMeisaiCaptions();
    void ClearFooterCaptions();
    // Every label but lbTitle and lbCYubin.
    void SetLabelsFontName(const QString& Name);
    // 0 leaves a group as it is.
    void SetMeisaiFontSizes(int Quantity, int Line, int Other);
    // One or two own-company name lines.
    void ArrangeJisyaBlock(bool TwoLines);
    // Selects an installed printer of that name (nothing when none).
    void SelectPrinterByName(const QString& Name);
    // Offset (tenths of a millimetre) and stretch (tenths of a millimetre
    // across and down) of everything printed.
    void SetOffset(int PositionX, int PositionY, int StretchH, int StretchV);
    // The page's margins: 5 mm left and top.
    void SetPageMargins();
    // The form lines for the upper (true) or lower copy page.
    void SetFormPositions(bool Upper);
    // The lower half's column rules drawn by the upper copy page (its lower
    // half stays empty) or not; the goods-code rule as the upper copy's.
    void ShowEmptyLowerHalf(bool Value);
    // Slot height and the two rows in it (mm).
    void SetSlotLayout(int Count, double Height, double NameRow, double LowerRow);
    // The form overlay file printed behind the page (empty: none).
    void SetFormOverlay(const QString& FileName);
    // The rules between the line slots shown (blank paper) or not.
    void ShowSlotRules(bool Value, TColor Colour);
    // Colour of the form lines.
    void SetFormLineColour(TColor Colour);

    // Moves a printable to X, Y (mm on the copy band), keeping its size.
    void MoveTo(TssQRPrintable* P, double X, double Y);
    // Places a printable at X, Y with width W and height H (mm).
    void Place(TssQRPrintable* P, double X, double Y, double W, double H);
    // A label whose right edge stays at Right.
    void PlaceRight(TssQRPrintable* P, double Right, double Y, double W, double H);

    int SlotCount() const { return FSlotCount; }
    double SlotHeight() const { return FSlotHeight; }
    double NameRow() const { return FNameRow; }
    double LowerRow() const { return FLowerRow; }
    double FooterTop() const { return kSlotsTop + FSlotCount * FSlotHeight; }

protected:
    TssQRLabel* Lbl(const char* Name, double X, double Y, double W, int Size, TAlignment Align, bool Gothic = false);
    TssQRShape* Line(TssQRShapeType Kind, double X, double Y, double W, double H);
    std::vector<TssQRLabel*> HeaderLabels() const;
    std::vector<TssQRLabel*> FooterLabels() const;

    using TDesignRect = TQBFormPlacement::TRect;
    // Where each printable stands before offset and stretch; the printed
    // area (about 200 mm across, both copy pages of the sheet down) grows by
    // the stretch, and the copy band's height with it.
    TQBFormPlacement FPlace{200.0, 2 * kCopyHeight};
    bool FSlotRulesShown = false;
    int FSlotCount = 5;
    double FSlotHeight = 10.6, FNameRow = 1.3, FLowerRow = 6.3;
};
