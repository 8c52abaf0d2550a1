#pragma once
// TFMQBSLPartnerList: the frame the customer and supplier selection lists
// share, on the selection lists' own frame (TFMQBSLListBase): one grid of
// partners with int codes, the display kind, the partner search conditions
// of tab "検" with their statement, the review of the chosen codes, the
// corporate-number registration and the layout the user leaves.
//
// A list supplies its rows, their cells, its statement and the buttons of
// the screens it opens (the virtual members below).
#include "masters/QBSLListBase.h"

#include <QList>
#include <QStringList>
#include <functional>

class TssTabControl;
class TssStringGrid;
class TssButton;
class TStringList;
struct TCorporateInputLine;

// The tab and search conditions a caller keeps and hands in and out.
struct TQBSLPartner_AP_Rec {
    int AP_TAB = 0; // 1 "全" .. 14 "検"; 0 nothing remembered
    QString AP_Kasira;
    int AP_Code = 0;
    int AP_ECode = 0;
    QString AP_Name;
    int AP_TantoCD = 0;
    QString AP_Kana;
    int AP_CatCd = 0;
    QString AP_Tel;
    QString AP_Fax;
    QString AP_Mail;

    bool HasCondition() const;
};

class TFMQBSLPartnerList : public TFMQBSLListBase {
    Q_OBJECT

public:
    // ClassName names the layout section ("<ClassName>/<GridName>"); Widths
    // holds one width per column of Fields.
    TFMQBSLPartnerList(TComponent* AOwner, const QString& ClassName, const QString& TabName, const QString& GridName,
                       const QStringList& Fields, const QList<int>& Widths);

    TQBSLPartner_AP_Rec LK_APRecord() const;
    // Runs the partner master Master, which the list created as its owner
    // for a registration, and then disposes of it as the child-screen
    // setting of the selection lists asks: type 1 frees it at once, type 2
    // watches it and releases it, waiting for its end, any other type
    // releases it; the list then waits the setting's time. Answers what Run
    // answered; Master is gone or going either way.
    Word RunChildMaster(TFMWGPR_001* Master, const std::function<Word()>& Run);
    void SetLK_APRecord(const TQBSLPartner_AP_Rec& Value);
    bool LK_IsF10FUL = false;

    // ---- controls ----
    TssStringGrid* ListGrid = nullptr;

    // ---- state ----
    QString FDkbn;
    int FCode = 0;
    TQBSLPartner_AP_Rec FCond;
    bool FIsExecTb8 = false;
    // Where each column stands in the grid now (the user may move them).
    QList<int> FOrder;

    // The code of the current row, 0 when none.
    int CurrentCode() const;
    // "番号一括登録": the corporate numbers of the loaded partners without
    // one, through the search program.
    void RegisterCorporateNumbers();

    void FormShow(TObject* Sender) override;

    // True when the shared-master link is set up and used by the company.
    static bool UsesSharedMaster();

protected:
    // "登録": with the shared master in use its new-partner dialog, else
    // Local (the partner's own master screen, which answers the code it
    // stored last; false when there is none). Then the list shows "全"
    // with the new partner current.
    void RegisterPartner(const std::function<bool(int& Code)>& Local);
    // "修正": the shared master's dialog on the current partner, paging
    // through the list; the list then shows "全" on the partner the dialog
    // ended on.
    void EditSharedPartner();

    // ---- what each list supplies ----
    virtual const QStringList& Fields() const = 0;
    // Reads the rows of the current tab, conditions and sort.
    virtual void ReadRows() = 0;
    virtual int RowCode(int Index) const = 0;
    virtual void ShowTitles() = 0;
    // The search-condition dialog; 13 when the conditions were changed.
    virtual Word AskConditions(TQBSLPartner_AP_Rec& Conditions) = 0;
    // "T" for customers, "S" for suppliers (the review list's kind).
    virtual QString PartnerKind() const = 0;
    // The corporate-number lines of the loaded partners without a number.
    virtual QList<TCorporateInputLine> CorporateLines() const = 0;
    // Lines up the columns after their order changed (titles stay).
    virtual void AlignColumns() {}

    // ---- shared helpers for the lists ----
    using TBind = QBSLList::TBindFunc;
    // The search conditions of tab "検" on the partner table Alias (" AND ...").
    QString SearchConditions(const QString& Alias, const TBind& Bind) const;
    // " ORDER BY ..." of the sort field; Keys maps a field to its sort keys
    // (empty: Alias.field, then the code).
    QString OrderBy(const QString& Alias, const std::function<QStringList(const QString& Field)>& Keys) const;
    // The selection mode, codes and kind before a modal run.
    Word Run(bool IsRC, const QString& DispKbn, int& Code, const QString& MenuId);
    Word RunMulti(bool IsRC, const QString& DispKbn, TStringList* CodeList, bool IsDouble, const QString& MenuId);
    // The kind handed to the corporate-number update (1 customers, 0 suppliers).
    int CorporateKind = 1;
    QString LayoutSection() const;

    // ---- the frame's questions, answered for partners ----
    bool ReadCurrentRows() override;
    QString RowKey(int Index) const override { return QString::number(RowCode(Index)); }
    void ShowColumnTitles(TssStringGrid*) override { ShowTitles(); }
    void ColumnsMoved(TssStringGrid*) override { AlignColumns(); }
    void KeepCode(int Index) override { FCode = Index >= 0 ? RowCode(Index) : 0; }
    int KeptIndex() const override;
    int TypedRowNumber(const QString& Text) const override;
    int IndexOfTyped(QString& Text) override;
    bool TakeConditions() override;
    Word ReviewList(QStringList& Codes) override;
    bool OffersFullMenu() const override { return LK_IsDspF10 || LK_IsF10FUL; }

private:
    QString FLayoutSection;
};
