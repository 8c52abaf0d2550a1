#pragma once
// TFMQBPRKinohani: "機能範囲一覧表", the company's basic choices of the
// control row - feature switches, rounding, data entry, code numbering,
// ledger and invoice printing, stock valuation, trade-data import - as
// seventeen numbered items on one fixed B4 landscape page. Every caption
// and value label carries its row (0..20) in Tag; rows that do not apply
// close their gap by moving the rows below them up, once per Execute.
#include "report/QBPR_011.h"

#include <QMap>
#include <functional>
#include <vector>

class TFMQBPRKinohani : public TFMQBPR_011 {
public:
    explicit TFMQBPRKinohani(TComponent* AOwner = nullptr);
    ~TFMQBPRKinohani() override;

    // Prints the page; answers RetKey (always 0).
    Word Execute();

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

    // A label of the page by its name ("qlblHasu", "qlblStock_T" ...);
    // null for an unknown name.
    TssQRLabel* Label(const QString& Name) const { return FLabels.value(Name); }
    // The top of a label in pixels at 96 per inch.
    static int Top96(TssQRPrintable* P);

    // The import folder of this computer (edition 2). Empty function: no
    // import module is available and the folder prints empty.
    using TImportFolderFunc = std::function<QString()>;
    static TImportFolderFunc SetImportFolderFunc(TImportFolderFunc Func);

private:
    TssQRLabel* Add(const QString& Name, const QString& Caption, int Left, int Row, int Width = 280);
    void Set(const QString& Name, const QString& Text);
    void ShiftLabelsUp(int Tag, int Distance);
    void HideImportRows();

    Word RetKey = 0;
    bool FIsChangedLabelPosition = false;
    QMap<QString, TssQRLabel*> FLabels;
    std::vector<TssQRLabel*> FAll;
};
