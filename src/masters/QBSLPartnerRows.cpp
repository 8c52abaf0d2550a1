/*
 * Turns partner records into grid cells and corporate-number request lines. ReadRow fills a
 * TQBSLPartnerRow from the query's current record, ShowCells formats it for one grid row, and
 * CorporateLine takes the request's values from the same row. The grid functions count columns in
 * field order and use Order to find where each one stands now, so Order needs an entry for every
 * column they write.
 */
#include "masters/QBSLPartnerRows.h"

#include "controls/ssStringGrid.h"
#include "masters/QBSLListParts.h"
#include "util/ssStrUtils.h"

#include <QLocale>

namespace QBSLPartnerRows {

void ReadNames(TFDQuery& Query, TQBSLPartnerRow& Row)
{
    auto field = [&Query](const char* Name) { return Query.FieldByName(QString::fromLatin1(Name)); };
    Row.CSTM_CD = field("CSTM_CD")->AsInteger();
    Row.INITIAL_WORD = field("INITIAL_WORD")->AsString();
    // A null is kept apart from an empty text: ShowCells leaves the cell empty for a null but pads
    // an empty text to two blanks.
    Row.IniNull = field("INITIAL_WORD")->IsNull;
    Row.CSTM_NM = field("CSTM_NM")->AsString();
    Row.BRANCH_NM = field("BRANCH_NM")->AsString();
}

void ReadRow(TFDQuery& Query, const TTermColumns& Terms, TQBSLPartnerRow& Row)
{
    auto field = [&Query](const QString& Name) { return Query.FieldByName(Name); };
    auto str = [&field](const char* Name) { return field(QString::fromLatin1(Name))->AsString(); };
    auto amount = [&field](const char* Name) { return field(QString::fromLatin1(Name))->AsFloat(); };
    ReadNames(Query, Row);
    Row.TANTO_NM = str("TANTO_NM");
    Row.CSTM_CAT_NM = str("CSTM_CAT_NM");
    // The terms' column names come from the caller, while the other names are fixed, so the
    // statement must select those under exactly these names.
    Row.CloseDay = field(Terms.CloseDay)->AsInteger();
    Row.Sight = field(Terms.Sight)->AsInteger();
    Row.PayDay = field(Terms.PayDay)->AsInteger();
    Row.TODAY_ZAN = amount("TODAY_ZAN");
    Row.TODAY_DRF_ZAN = amount("TODAY_DRF_ZAN");
    Row.POSTNO = str("POSTNO");
    Row.ADDRESS1 = str("ADDRESS1");
    Row.ADDRESS2 = str("ADDRESS2");
    Row.ADDRESS3 = str("ADDRESS3");
    Row.CORPORATE_NO = str("CORPORATE_NO");
}

QString CodeText(int Code)
{
    // 123 becomes "000123"; a code of more than six digits is shown in full, not cut.
    return QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0'));
}

QString InitialText(const QString& Initial)
{
    return Initial.leftJustified(2, QLatin1Char(' '));
}

QString Amount(double Value)
{
    // The English locale is fixed so that the separators do not depend on the computer's settings:
    // 1234567 gives "1,234,567".
    return QLocale(QLocale::English).toString(Value, 'f', 0);
}

void ShowCells(TssStringGrid* Grid, const QList<int>& Order, int GridRow, const TQBSLPartnerRow& Row, bool Balances)
{
    const TQBSLPartnerRow& r = Row;
    // The position in this array is the column's field index, so a change of order here must be
    // matched in the titles and in AlignColumns. If Order[2] is 0, the name stands in the first
    // grid column.
    const QString cells[] = {
        r.CSTM_CD == 0 ? QString() : CodeText(r.CSTM_CD),
        r.IniNull ? QString() : InitialText(r.INITIAL_WORD),
        r.BRANCH_NM.isEmpty() ? r.CSTM_NM : r.CSTM_NM + QStringLiteral("／") + r.BRANCH_NM,
        r.TANTO_NM,
        r.CSTM_CAT_NM,
        QBSLList::DayText(r.CloseDay),
        QBSLList::TermText(r.Sight, r.PayDay),
        Balances ? Amount(r.TODAY_ZAN) : QString(),
        Balances ? Amount(r.TODAY_DRF_ZAN) : QString(),
    };
    for (int c = 0; c < int(std::size(cells)); ++c)
        Grid->SetCells(Order[c], GridRow, cells[c]);
}

void ShowTitles(TssStringGrid* Grid, const QList<int>& Order, const QStringList& Titles)
{
    for (int c = 0; c < Titles.size(); ++c)
        Grid->SetCells(Order[c], 0, Titles.at(c));
}

void AlignColumns(TssStringGrid* Grid, const QList<int>& Order, int Columns)
{
    // Columns 2 to 4 fall through to the left. Everything from 7 on goes right, including any
    // columns a list adds after the balances.
    for (int c = 0; c < Columns; ++c)
        Grid->SetColAlignment(Order[c], c <= 1 || c == 5 || c == 6 ? TAlignment::taCenter
                                        : c >= 7                   ? TAlignment::taRightJustify
                                                                   : TAlignment::taLeftJustify);
}

TCorporateInputLine CorporateLine(const TQBSLPartnerRow& Row, bool Leading)
{
    TCorporateInputLine l;
    l.Code = Row.CSTM_CD;
    // The search program gets each value, each address part before they are
    // joined, without its leading blanks (half- and full-width) for the
    // customers, without its trailing ones for the suppliers.
    const auto trim = [Leading](const QString& Value) { return Leading ? TrimLeftZen(Value) : TrimRightZen(Value); };
    // The name is sent without the branch that ShowCells appends to it.
    l.Name = trim(Row.CSTM_NM);
    l.Address = trim(Row.ADDRESS1) + trim(Row.ADDRESS2) + trim(Row.ADDRESS3);
    l.PostNo = trim(Row.POSTNO);
    return l;
}

} // namespace QBSLPartnerRows
