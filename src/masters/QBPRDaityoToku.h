#pragma once
// TFMPRDaityoToku: the customer list "得意先一覧表" (or "削除得意先一覧表"),
// six text lines per customer on the B4 landscape list base. The layout
// part both partner lists share is TFMPRDaityoFirmBase; the texts of the
// items follow the rules of DaityoFmt.
#include "core/QBMasterRecords.h"
#include "report/QBPR_011.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <functional>

namespace DaityoFmt {
// Closing and payment days: "" for 0, "末日" for 99, else n + "日".
QString Day(int D);
// Month offsets: "当月", "翌月", "２か月後" .. "６か月後", else "".
QString Sight(int S);
// Tax shift, tax rounding and line rounding; 0 takes the company's value.
QString CmtxShift(int V, int Company);
QString CmtxHasu(int V, int Company);
QString LineHasu(int V, int Company);
// "#,0.####" with blanks trimmed.
QString Amount(double V);
// "%以上" of the rate in hundredths, or the amount + "円以上".
QString BillCond(int IsDrfRit, int DrfRit, double MaxDrfGak);
// 'gze"."zm"."zd' (Era true) or 'ze"."zm"."zd'; "" below 1 or for a date
// that does not exist.
QString EraDate(int Ymd, bool Era);
// Code with Digits digits, ":" and the name; "" for the none code.
QString CodeName(int Code, int Digits, const QString& Name, int NoneCode);
QString TradeKinds(int Kake, int Genkin);
// KIND 1..6, else the company's kind on the working date.
QString Kind(int V, int CompanyKind);
} // namespace DaityoFmt

class TFMPRDaityoFirmBase : public TFMQBPR_011 {
public:
    explicit TFMPRDaityoFirmBase(TComponent* AOwner = nullptr);
    ~TFMPRDaityoFirmBase() override;

    // Set before Execute: the deletion-list title.
    bool IsDel = false;
    // LK_SetSQL: the statement of the condition dialog; LK_SortTtl: the
    // order caption. Prints through PrintReport; its answer.
    bool Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl);

    using TRow = QHash<QString, QVariant>;
    QList<TRow> Rows;
    void LoadRows(const TQBSqlText& Sql);
    // The printed texts of one row by item name.
    virtual QHash<QString, QString> Texts(const TRow& R) const = 0;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* dtlMain = nullptr;
    TssQRLabel* qlaSortTtl = nullptr;
    QHash<QString, TssQRLabel*> Items, Heads;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

protected:
    struct TItem {
        const char* Name;
        const char16_t* Heading; // nullptr: the category name
        int Width;
        TAlignment Align;
    };
    // Lines of items, left to right.
    void BuildLayout(const QList<QList<TItem>>& Lines);
    virtual QString BaseTitle() const = 0;
    int CompanyInt(const QString& Column) const;
    int FIndex = -1;
};

class TFMPRDaityoToku : public TFMPRDaityoFirmBase {
public:
    explicit TFMPRDaityoToku(TComponent* AOwner = nullptr);
    QHash<QString, QString> Texts(const TRow& R) const override;

protected:
    QString BaseTitle() const override { return QStringLiteral("得意先一覧表"); }
};
