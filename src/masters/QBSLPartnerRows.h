#pragma once
// TQBSLPartnerRowList: the rows the customer and the supplier selection
// lists (the e-book viewer's supplier list too) hold alike, on their
// partner frame (TFMQBSLPartnerList): one row a partner read from the
// list's statement, its cells, the columns' titles and alignment and the
// lines of the corporate-number request.
//
// The grid's columns stand in the same order in the customer and the
// supplier list: code, initial letters, name, staff, category, closing
// day, terms and the two balances; a list may show more after them. A list
// of fewer columns reads and shows its rows itself (ReadRow, ShowRow,
// AlignColumns).
#include "core/QBCorporateInfo.h"
#include "masters/QBSLPartnerList.h"
#include "platform/db/FDQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

// What a row of either list holds.
struct TQBSLPartnerRow {
    int CSTM_CD = 0;
    QString INITIAL_WORD, CSTM_NM, BRANCH_NM, TANTO_NM, CSTM_CAT_NM;
    bool IniNull = false;
    // The terms: closing day, months to the payment and its day.
    int CloseDay = 0, Sight = 0, PayDay = 0;
    double TODAY_ZAN = 0, TODAY_DRF_ZAN = 0;
    QString POSTNO, ADDRESS1, ADDRESS2, ADDRESS3, CORPORATE_NO;
};

namespace QBSLPartnerRows {

// The columns of the terms in the partner table (the closing day and the
// months to the payment are the grid's sixth and seventh fields).
struct TTermColumns {
    QString CloseDay, Sight, PayDay;
};

// Reads the current row of Query into Row.
void ReadRow(TFDQuery& Query, const TTermColumns& Terms, TQBSLPartnerRow& Row);
// Reads the code, initial letters, name and branch of the current row, the
// columns every partner statement selects.
void ReadNames(TFDQuery& Query, TQBSLPartnerRow& Row);
// A code as six digits, initial letters padded to two characters.
QString CodeText(int Code);
QString InitialText(const QString& Initial);
// Writes the cells of Row into grid row GridRow at the columns' places;
// Balances false leaves the balances empty.
void ShowCells(TssStringGrid* Grid, const QList<int>& Order, int GridRow, const TQBSLPartnerRow& Row, bool Balances);
// A balance with thousands separators, no decimals.
QString Amount(double Value);
// Titles into row 0 at the columns' places.
void ShowTitles(TssStringGrid* Grid, const QList<int>& Order, const QStringList& Titles);
// Code, initials, closing day and terms centred, balances to the right.
void AlignColumns(TssStringGrid* Grid, const QList<int>& Order, int Columns);
// The line of the corporate-number request for a partner without a number:
// each value (each address line before they are joined) with its leading
// half- and full-width blanks removed when Leading, else its trailing ones.
TCorporateInputLine CorporateLine(const TQBSLPartnerRow& Row, bool Leading);

} // namespace QBSLPartnerRows

// TRow derives from TQBSLPartnerRow and holds what the list reads more.
template <class TRow>
class TQBSLPartnerRowList : public TFMQBSLPartnerList {
public:
    std::vector<TRow> Rows;

protected:
    TQBSLPartnerRowList(TComponent* AOwner, const QString& ClassName, const QString& TabName, const QString& GridName,
                        const QStringList& Fields, const QList<int>& Widths)
        : TFMQBSLPartnerList(AOwner, ClassName, TabName, GridName, Fields, Widths)
    {
    }

    // ---- what each list supplies ----
    // The statement of the current tab, conditions and sort, and its values.
    virtual QString RowQuery(QVariantList& Params) const = 0;
    // The columns of the terms; none for a list that reads less (ReadRow).
    virtual QBSLPartnerRows::TTermColumns TermColumns() const { return {}; }
    virtual QStringList Titles() const = 0;
    // The list's own values of the current row of Query.
    virtual void ReadOwnValues(TFDQuery& /*Query*/, TRow& /*Row*/) const {}
    // Reads the current row of Query: the partner's values and the list's
    // own.
    virtual void ReadRow(TFDQuery& Query, const QBSLPartnerRows::TTermColumns& Terms, TRow& Row) const
    {
        QBSLPartnerRows::ReadRow(Query, Terms, Row);
        ReadOwnValues(Query, Row);
    }
    // Whether a row shows its balances.
    virtual bool ShowsBalances(const TRow& /*Row*/) const { return true; }
    // The list's own cells after the shared ones.
    virtual void ShowOwnCells(const TRow& /*Row*/, int /*GridRow*/) {}
    // Whether the corporate-number request drops the leading blanks of
    // each value too (the trailing ones always go).
    virtual bool CorporateTrimsLeading() const { return true; }

    // ---- the partner frame's questions ----
    void ReadRows() override
    {
        TFDQuery q(nullptr);
        QVariantList params;
        OpenListQuery(q, RowQuery(params), params);
        const QBSLPartnerRows::TTermColumns terms = TermColumns();
        Rows.clear();
        for (; !q.Eof(); q.Next()) {
            TRow r;
            ReadRow(q, terms, r);
            Rows.push_back(r);
        }
        q.Close();
    }
    int RowCount() const override { return int(Rows.size()); }
    int RowCode(int Index) const override { return Rows[std::size_t(Index)].CSTM_CD; }
    void ShowRow(int Index) override
    {
        const TRow& r = Rows[std::size_t(Index)];
        QBSLPartnerRows::ShowCells(ListGrid, FOrder, Index + 1, r, ShowsBalances(r));
        ShowOwnCells(r, Index + 1);
    }
    void ShowTitles() override
    {
        QBSLPartnerRows::ShowTitles(ListGrid, FOrder, Titles());
        AlignColumns();
    }
    void AlignColumns() override { QBSLPartnerRows::AlignColumns(ListGrid, FOrder, int(Fields().size())); }
    QList<TCorporateInputLine> CorporateLines() const override
    {
        QList<TCorporateInputLine> lines;
        for (const TRow& r : Rows)
            if (r.CORPORATE_NO.trimmed().isEmpty())
                lines << QBSLPartnerRows::CorporateLine(r, CorporateTrimsLeading());
        return lines;
    }
};
