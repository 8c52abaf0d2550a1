#pragma once
// TPSQBSLGOODS "商品一覧" and TPSQBAPGOODSHD "商品の検索" of the e-book
// viewer edition: the goods with code, initial, name and type, grouped by
// the kana row of their initial or filtered by search conditions, chosen
// by a row number of the visible page or by a goods code.
#include "masters/QBAPGOODSHD.h"
#include "inquiry/PSQBViewerList.h"
#include "masters/QBSLGOODS.h"

#include <QList>
#include <QString>
#include <functional>

class TLabel;
class TssButton;
class TssEdit;
class TssStringGrid;
class TssTabControl;

// The goods lists' frame with the viewer's own: four columns, no partner,
// prices or history, single choice only, no "選択中止" (F7 or Esc), no
// export, and "ﾌﾙﾒﾆｭｰ" always offered.
class TPSQBSLGOODS : public TPSQBViewerList<TFMQBSLGoodsListBase> {
    Q_OBJECT

public:
    explicit TPSQBSLGOODS(TComponent* AOwner = nullptr);
    ~TPSQBSLGOODS() override;

    // 13: LK_Code is the chosen goods code; 115 ended without a choice;
    // 121 "ﾌﾙﾒﾆｭｰ"; 0 closed otherwise.
    Word Execute(QString& LK_Code);

    TssTabControl* TabShohin = nullptr;
    TssStringGrid* dbgShohin = nullptr;
    // Where each column stands in the grid now (the user may move them).
    QList<int> FOrder;
    const QString SectionName = QStringLiteral("TPSQBSLGOODS/dbgShohin");

    static const QStringList& ColumnFields();
    QString BuildSql(QVariantList& Params) const;

    // The search dialog (tests answer it). Default: TPSQBAPGOODSHD.
    using TSearchFunc = std::function<Word(TPSQBSLGOODS* List, TQBSLGOODS_AP_Rec& Cond)>;
    static void SetSearchFunc(TSearchFunc Func);

protected:
    bool ReadCurrentRows() override;
    void ShowRow(int Index) override;
    void ShowColumnTitles(TssStringGrid* Grid) override;
    void ColumnsMoved(TssStringGrid* Grid) override { ShowColumnTitles(Grid); }
    void ShowOwnButtons(bool, bool) override {}
    bool OffersConditionSearch() const override { return true; }
    bool TakeConditions() override;
    Word ReviewList(QStringList&) override { return 0; }
};

// The goods search of the goods lists with the viewer's own: its caption,
// the names looked up in every row (no access group), and its own
// supplier list.
class TPSQBAPGOODSHD : public TFMQBAPGOODSHD {
    Q_OBJECT

public:
    explicit TPSQBAPGOODSHD(TComponent* AOwner = nullptr);
    ~TPSQBAPGOODSHD() override;

    // 13 with the edited values on "検索実行", 0 on "閉じる".
    Word Execute(QString& LK_Name, QString& LK_Kasira, QString& LK_Code, QString& LK_ECode, int& LK_GrCd,
                 int& LK_SireCd, QString& LK_Type);

    TssEdit* Edt_Kasira = nullptr;
    TssEdit* Edt_Code = nullptr;
    TssEdit* Edt_ECode = nullptr;
    TssEdit* Edt_GoodsName = nullptr;
    TssEdit* edtGoodsType = nullptr;
    TssEdit* edtKmiCode = nullptr;
    TLabel* lblKmiName = nullptr;
    TssButton* btnKmiList = nullptr;
    TssEdit* edtSiireCd = nullptr;
    TLabel* lblSiireName = nullptr;
    TssButton* btnSiireList = nullptr;
    TssButton* btnExec = nullptr;
    TssButton* btnClose = nullptr;

protected:
    bool GroupName(int Code, QString& Name) const override;
    bool SupplierName(int Code, QString& Name) const override;
    int PickGroup() override;
    int PickSupplier() override;

private:
    bool NameOf(const QString& Sql, int Code, QString& Name) const;
};
