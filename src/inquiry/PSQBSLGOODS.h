#pragma once
// TPSQBSLGOODS "商品一覧" and TPSQBAPGOODSHD "商品の検索" of the e-book
// viewer edition: the goods with code, initial, name and type, grouped by
// the kana row of their initial or filtered by search conditions, chosen
// by a row number of the visible page or by a goods code.
#include "shell/TFMWGPR_031.h"
#include "shell/TFMWGPR_091.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class TLabel;
class TssButton;
class TssEdit;
class TssStringGrid;
class TssTabControl;

// The search conditions of the goods list.
struct TPSGoodsCond {
    QString Name, Kasira, Code, ECode, Type;
    int GrCd = 0;
    int SireCd = 0;
};

class TPSQBSLGOODS : public TFMWGPR_091 {
    Q_OBJECT

public:
    explicit TPSQBSLGOODS(TComponent* AOwner = nullptr);
    ~TPSQBSLGOODS() override;

    // 13: LK_Code is the chosen goods code; 115 ended without a choice;
    // 121 "ﾌﾙﾒﾆｭｰ"; 0 closed otherwise.
    Word Execute(QString& LK_Code);

    TssTabControl* TabShohin = nullptr;
    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* dbgShohin = nullptr;

    struct TRow {
        QString GOODS_CD, GOODS_INI, GOODS_NM, GOODS_TYPE;
    };
    std::vector<TRow> Rows;
    QString FCode;
    Word RetKey = 0;
    int AP_Tab = 0;
    TPSGoodsCond FCond;
    QString SortName = QStringLiteral("GOODS_CD");
    bool SortFlg = true;
    QList<int> FOrder;
    const QString SectionName = QStringLiteral("TPSQBSLGOODS/dbgShohin");

    static const QStringList& ColumnFields();
    QString BuildSql(QVariantList& Params) const;
    // Reads the rows and shows them; the cursor on FCode.
    void LoadRows();
    // Enter in the number field.
    void EnterCode();
    void ChooseRow(int Index);
    void ChangeTab(int Index);
    void SortByColumn(int Col);
    void OpenConditionSearch();
    int CurrentIndex() const;

    // The search dialog (tests answer it). Default: TPSQBAPGOODSHD.
    using TSearchFunc = std::function<Word(TPSQBSLGOODS* List, TPSGoodsCond& Cond)>;
    static void SetSearchFunc(TSearchFunc Func);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    void ShowRows();
    int VisibleRows() const;
    bool FMoving = false;
};

class TPSQBAPGOODSHD : public TFMWGPR_031 {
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
    Word RetKey = 0;

    // The group or supplier code left: its name, or the value it had when
    // entered put back (false).
    bool CheckCode(TssEdit* Edit);
    void ExecSearch();

private:
    QString FEntered;
    QString NameOf(TssEdit* Edit, int Code) const;
};
