#pragma once
// TFMQBMCSEIKYUSUMI: the inquiry of issued invoices. "KAKUNIN" (A4_7, and
// A4_4 for reference only) asks the conditions, lists and opens invoices
// with reprint, replacement print and cancellation; "TOIAWASE" (A4_6) lists
// the past invoices of one customer; "RIREKI" (G4_1) lists the history from
// its own conditions; "INSATU" (G4_2) prints the office copies of the
// history. The controller owns one invoice engine for the whole flow.
#include "shell/TFMWGPR_041.h"

#include <QPointer>
#include <functional>

class TDMQBDMSEIKYU;
class TFMQBAPSEIKYUSUMI;
class TFMQBAPSEIKYURIREKI;
class TFMQBSLSeikyu;
class TFMQBSLSeikyuToku;
class TFMQBCFSeikyu;

class TFMQBMCSEIKYUSUMI : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCSEIKYUSUMI(TComponent* AOwner = nullptr);
    ~TFMQBMCSEIKYUSUMI() override;

    // LK_MENU: "KAKUNIN", "TOIAWASE", "RIREKI" or "INSATU".
    void Execute(const QString& LK_MENU);

    TDMQBDMSEIKYU* DMSEIKYU = nullptr;
    bool bExecuteJoken = false;
    bool FEnded = false;
    QPointer<TFMQBAPSEIKYUSUMI> FMQBAPSEIKYUSUMI;
    QPointer<TFMQBAPSEIKYURIREKI> FMQBAPSEIKYURIREKI;
    QPointer<TFMQBSLSeikyu> FMQBSLSeikyu;
    QPointer<TFMQBSLSeikyuToku> FMQBSLSeikyuToku;
    QPointer<TFMQBCFSeikyu> FMQBCFSeikyu;

    void OpenJoken();
    void OpenPrintJoken();
    void OpenList();
    void OpenTokuList();
    void OpenDetail();

    // The customer selection at the start of "TOIAWASE" (tests replace it):
    // 13 with Code chosen.
    using TCustomerFunc = std::function<Word(TComponent* Owner, int& Code)>;
    static void SetCustomerFunc(TCustomerFunc Func);

private:
    void End();
};
