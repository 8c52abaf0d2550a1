#pragma once
// TFMQBPRCanDelCstm: the list of the partners that may be deleted, with an
// empty approval column, 27 rows a B4 portrait page, and a closing block
// with the conditions; when the block no longer fits on the last page, that
// page is filled with empty rows and the block opens the next one.
#include "masters/QBDLCSTM.h"
#include "report/QBPR_0xx.h"

#include <QHash>
#include <array>

class TFMQBPRCanDelCstm : public TFMQBPR_032 {
public:
    explicit TFMQBPRCanDelCstm(TComponent* AOwner = nullptr);
    ~TFMQBPRCanDelCstm() override;

    bool Execute(bool LK_IsTokui, const QList<TDelCstm_Rec>& LK_CstmList, const QString& LK_Joken,
                 const QString& LK_SortStr);

    // Row kinds: 1 partner row, 2 empty row, 3 closing block; the plan of
    // n partners for row counters 1, 2, ... until the report ends.
    static QList<int> RowPlan(int Count, bool IsTokui);
    // Whether the closing block no longer fits on the last page.
    static bool LastBlockMoves(int Count, bool IsTokui);
    // The seven condition lines of a condition text.
    static QStringList JokenLines(const QString& Joken);

    TssQRBand* qbndColHead = nullptr;
    TssQRBand* qbndDetail = nullptr;
    TssQRChildBand* qbndDetailMain = nullptr;
    TssQRChildBand* qbndDetailLast = nullptr;
    TssQRLabel* qlbSort = nullptr;
    TssQRLabel* qlbTime = nullptr;
    std::array<TssQRLabel*, 7> qlbJoken{};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    bool FIsTokui = true;
    QList<TDelCstm_Rec> FList;
    QStringList FJokenStr;
    int FRowNo = 0;
    QList<int> FPlan;
    bool FIsPrtNomal = false, FIsPrtBrank = false, FIsPrtLast = false;
    bool FAnyHidden = false;
    QHash<QString, TssQRLabel*> FItems;
    TssQRLabel* Item(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A);
};
