/*
 * Turns a numeric report mode into titles, key names and sort captions, fills condition records
 * with defaults, and gives the condition dialogs shared code for formatting, name look-ups,
 * selection lists and panels. The monthly helpers reduce a mode to an index into GeppoTitles, and
 * the report group, row key name and sort captions follow from that index, so the table order and
 * the index ranges must change together. Settings, months and names come from DM_CTRLINFO,
 * DM_MOSINFO and DMQB_MASTER, which are tested for null before use. Several text results are
 * reference parameters left untouched when a mode has no match, so callers should start them with
 * a known value. The pickers go through the hook QBReportCondsPickList, which must be set before a
 * list can be opened.
 */
#include "report/QBReportConds.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "util/ssRound.h"
#include "util/ssWareki.h"

#include <QRegularExpression>
#include <cmath>

// Indexed by GetGeppoTitleIndex. The last key named before 別 decides the row kind, and
// GetReportGroup and GetReportKeyName rely on these positions, so a new title goes at the end with
// its own case. The patterns already hold 先 after the partner place, so the word filled in is 得意
// or 仕入 alone. These const tables have external linkage only because the header declares them
// extern.
const QString GeppoTitles[27] = {
    QStringLiteral("%s先別%s月報"),
    QStringLiteral("商品・%s先別%s月報"),
    QStringLiteral("商品組・%s先別%s月報"),
    QStringLiteral("商品別%s月報"),
    QStringLiteral("%s先・商品別%s月報"),
    QStringLiteral("担当者・商品別%s月報"),
    QStringLiteral("部門・商品別%s月報"),
    QStringLiteral("%s・商品別%s月報"),
    QStringLiteral("担当者別%s月報"),
    QStringLiteral("商品・担当者別%s月報"),
    QStringLiteral("商品組・担当者別%s月報"),
    QStringLiteral("部門別%s月報"),
    QStringLiteral("商品・部門別%s月報"),
    QStringLiteral("商品組・部門別%s月報"),
    QStringLiteral("%s別%s月報"),
    QStringLiteral("商品・%s別%s月報"),
    QStringLiteral("商品組・%s別%s月報"),
    QStringLiteral("商品組別%s月報"),
    QStringLiteral("%s先・商品組別%s月報"),
    QStringLiteral("担当者・商品組別%s月報"),
    QStringLiteral("部門・商品組別%s月報"),
    QStringLiteral("%s・商品組別%s月報"),
    QStringLiteral("担当者・%s先別%s月報"),
    QStringLiteral("部門・%s先別%s月報"),
    QStringLiteral("%s・%s先別%s月報"),
    QStringLiteral("商品組・商品別%s月報"),
    QStringLiteral("部門・担当者別%s月報"),
};
// Here the partner place takes the full word with 先, from PartnerWords, unlike GeppoTitles. Entry
// 4 has the same pattern as entry 0 but is filled with the customer-category caption.
const QString NippoTitles[6] = {
    QStringLiteral("%s別%s日報"), QStringLiteral("商品別%s日報"), QStringLiteral("担当者別%s日報"),
    QStringLiteral("部門別%s日報"), QStringLiteral("%s別%s日報"), QStringLiteral("商品組別%s日報"),
};
// Indexed by Mode - 151. Entries 0 to 10 are the sales trends and 11 to 21 the gross profit trends
// with the same keys in the same order, so an entry and its counterpart lie 11 apart.
const QString SuiiTitles[22] = {
    QStringLiteral("%S先別%S推移表"),
    QStringLiteral("担当者・%S先別%S推移表"),
    QStringLiteral("部門・%S先別%S推移表"),
    QStringLiteral("%S・%S先別%S推移表"),
    QStringLiteral("商品別%S推移表"),
    QStringLiteral("商品組・商品別%S推移表"),
    QStringLiteral("商品組別%S推移表"),
    QStringLiteral("担当者別%S推移表"),
    QStringLiteral("部門・担当者別%S推移表"),
    QStringLiteral("部門別%S推移表"),
    QStringLiteral("%S別%S推移表"),
    QStringLiteral("得意先別粗利推移表"),
    QStringLiteral("担当者・得意先別粗利推移表"),
    QStringLiteral("部門・得意先別粗利推移表"),
    QStringLiteral("%S・得意先別粗利推移表"),
    QStringLiteral("商品別粗利推移表"),
    QStringLiteral("商品組・商品別粗利推移表"),
    QStringLiteral("商品組別粗利推移表"),
    QStringLiteral("担当者別粗利推移表"),
    QStringLiteral("部門・担当者別粗利推移表"),
    QStringLiteral("部門別粗利推移表"),
    QStringLiteral("%S別粗利推移表"),
};
// Index 1 is the sales side and index 0 the purchase side, in this table and the next.
const QString PartnerWords[2] = {QStringLiteral("仕入先"), QStringLiteral("得意先")};
const QString TradeWords[2] = {QStringLiteral("仕入"), QStringLiteral("売上")};
// Indexed directly by TGeppoSortMode, for the partner and goods groups. The purchase table below
// stops after four entries because it has no gross profit orders.
const QString GeppoSortCaptionsUri[6] = {
    QStringLiteral("%sコード順"), QStringLiteral("頭文字順"), QStringLiteral("当月純売上高順"),
    QStringLiteral("当期純売上高順"), QStringLiteral("当月粗利益額順"), QStringLiteral("当期粗利益額順"),
};
const QString GeppoSortCaptionsSire[4] = {
    QStringLiteral("%sコード順"), QStringLiteral("頭文字順"), QStringLiteral("当月純仕入高順"),
    QStringLiteral("当期純仕入高順"),
};
// For the report groups without an initial-letter order. Entries after the first sit one place
// lower than their TGeppoSortMode value, which GetGeppoSortCaption makes up for.
const QString GeppoSortCaptionsUri2[5] = {
    QStringLiteral("%sコード順"), QStringLiteral("当月純売上高順"), QStringLiteral("当期純売上高順"),
    QStringLiteral("当月粗利益額順"), QStringLiteral("当期粗利益額順"),
};
const QString GeppoSortCaptionsSire2[3] = {
    QStringLiteral("%sコード順"), QStringLiteral("当月純仕入高順"), QStringLiteral("当期純仕入高順"),
};
const QString NippoSortCaptions[2] = {QStringLiteral("コード順"), QStringLiteral("頭文字順")};
// The first caption still holds a %s for the partner word, so it must be filled before it is
// shown; the balance captions below are complete texts, one table for each side.
const QString YoteiSortCaptions[3] = {QStringLiteral("%sコード順"), QStringLiteral("頭文字順"), QStringLiteral("約定順")};
const QString KakekinSortCaptionsUri[3] = {QStringLiteral("得意先コード順"), QStringLiteral("頭文字順"),
                                           QStringLiteral("売掛金残高順")};
const QString KakekinSortCaptionsSire[3] = {QStringLiteral("仕入先コード順"), QStringLiteral("頭文字順"),
                                            QStringLiteral("買掛金残高順")};
const QString ZaikoSortCaptions[2] = {QStringLiteral("商品コード順"), QStringLiteral("月末在庫数量順")};
const QString MikeijyoSortCaptions[2] = {QStringLiteral("得意先コード順"), QStringLiteral("頭文字順")};
// Indexed by TDecimalFormat, whose values 0 to 4 are the number of decimals.
const QString DecimalFormatCaptions[5] = {
    QStringLiteral("小数点以下は表示しない"), QStringLiteral("小数第１位まで表示"), QStringLiteral("小数第２位まで表示"),
    QStringLiteral("小数第３位まで表示"), QStringLiteral("小数第４位まで表示"),
};
const QString PayMonthCaptions[7] = {
    QStringLiteral(" 当 月 "), QStringLiteral(" 翌 月 "), QStringLiteral("2か月後"), QStringLiteral("3か月後"),
    QStringLiteral("4か月後"), QStringLiteral("5か月後"), QStringLiteral("6か月後"),
};

namespace {

// Fills the "%s" / "%S" places of a pattern in order, as the runtime's
// Format does (the letter case of the conversion does not matter).
QString QBReportCondsFill(const QString& Pattern, std::initializer_list<QString> Args)
{
    // Builds the result in one pass and never rescans inserted text, so a category name that
    // itself contains "%s" comes out as it is.
    QString out;
    auto it = Args.begin();
    for (int i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] == u'%' && i + 1 < Pattern.size() && (Pattern[i + 1] == u's' || Pattern[i + 1] == u'S')) {
            // With too few arguments the place is dropped and nothing put in; surplus arguments
            // are ignored. A % followed by another character is copied unchanged.
            if (it != Args.end())
                out += *it++;
            ++i;
        } else {
            out += Pattern[i];
        }
    }
    return out;
}

// The customer-category caption of the control row, read fresh; empty
// when no company is open.
QString QBReportCondsCatNm()
{
    if (!DM_CTRLINFO)
        return QString();
    // Refreshing on each call lets a caption changed in the control row show in the next title, at
    // the cost of a refresh for every title that needs it.
    DM_CTRLINFO->Refresh();
    return DM_CTRLINFO->CatNm();
}

bool QBReportCondsCtrlSwitch(const char* Column)
{
    // With no control row a switch counts as off, and so does a column value other than 1.
    if (!DM_CTRLINFO)
        return false;
    DM_CTRLINFO->Refresh();
    return DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)) == 1;
}

int QBReportCondsSideSubMode(int Mode)
{
    // Takes the side off by subtraction, not by remainder, so a mode far out of range gives a
    // large number that matches no case: 305 gives 105 here, where ReportSubMode would give 5.
    return IsSalesMode(Mode) ? Mode - 100 : Mode - 200;
}

} // namespace

bool IsSalesMode(int Mode)
{
    // Only the upper limit is tested, so the trend modes 151 to 172 count as sales, and so does
    // the bare 100 that InitAPZaikoRec passes.
    return Mode < 200;
}

int ReportSubMode(int Mode)
{
    // Drops the side, so 103 and 203 both give 3. The daily titles use it, their reports having
    // the same numbers on both sides.
    return Mode % 100;
}

int GetGeppoTitleIndex(int Mode)
{
    // Modes 31 to 33 share the partner title and 34 and 35 the goods and person titles, because
    // the key they add is not part of the title. Modes 40 to 44 map to the entries at the end of
    // the table.
    const int sub = QBReportCondsSideSubMode(Mode);
    switch (sub) {
    case 1: case 31: case 32: case 33: return 0;
    case 34: return 3;
    case 35: return 8;
    case 40: return 22;
    case 41: return 23;
    case 42: return 24;
    case 43: return 25;
    case 44: return 26;
    default: break;
    }
    // For the ordinary reports the title is the sub-mode less one: 105 and 205 both give 4, the
    // partner and goods title.
    if (sub >= 2 && sub <= 22)
        return sub - 1;
    // One past the last entry, meaning no monthly title. Callers must test for it before indexing
    // GeppoTitles.
    return 27;
}

int GetReportGroup(int Mode)
{
    // Groups the titles by their last key, the one the rows are listed by: 0 partner, 1 goods, 2
    // goods group, 3 person in charge, 4 department, 5 customer category, 6 none. Mode 144,
    // department and person, has title 26 and so falls in group 3.
    const int ix = GetGeppoTitleIndex(Mode);
    if ((ix >= 0 && ix <= 2) || (ix >= 22 && ix <= 24))
        return 0;
    if ((ix >= 3 && ix <= 7) || ix == 25)
        return 1;
    if (ix >= 17 && ix <= 21)
        return 2;
    if ((ix >= 8 && ix <= 10) || ix == 26)
        return 3;
    if (ix >= 11 && ix <= 13)
        return 4;
    if (ix >= 14 && ix <= 16)
        return 5;
    return 6;
}

void MakeGeppoTitle(int Mode, QString& Title)
{
    // The cases below differ only in which words the pattern takes and in what order, so each must
    // agree with the %s places of its GeppoTitles entry. Mode 205 has index 4 and gives
    // 仕入先・商品別仕入月報.
    const int ix = GetGeppoTitleIndex(Mode);
    if (ix >= 27)
        return; // no monthly title for this mode
    const bool sales = IsSalesMode(Mode);
    const QString partner = sales ? QStringLiteral("得意") : QStringLiteral("仕入");
    const QString trade = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
    const QString& pattern = GeppoTitles[ix];
    switch (ix) {
    // These patterns begin with, or consist of, the customer-category caption, which is read only
    // when it is needed.
    case 7: case 14: case 15: case 16: case 21:
        Title = QBReportCondsFill(pattern, {QBReportCondsCatNm(), trade});
        break;
    case 24:
        Title = QBReportCondsFill(pattern, {QBReportCondsCatNm(), partner, trade});
        break;
    case 0: case 1: case 2: case 4: case 18: case 22: case 23:
        Title = QBReportCondsFill(pattern, {partner, trade});
        break;
    default:
        Title = QBReportCondsFill(pattern, {trade});
        break;
    }
}

void MakeNippoTitle(int Mode, QString& Title)
{
    // Title is left as it was for a sub-mode outside 1 to 7.
    const int sub = ReportSubMode(Mode);
    const bool sales = IsSalesMode(Mode);
    const QString& partner = PartnerWords[sales ? 1 : 0];
    const QString& trade = TradeWords[sales ? 1 : 0];
    switch (sub) {
    case 1:
        Title = QBReportCondsFill(NippoTitles[0], {partner, trade});
        break;
    // For these sub-modes the table position is one less than the number. Sub-mode 5 needs the
    // category caption, and 7 is the goods title with a suffix, so they have cases of their own.
    case 2: case 3: case 4: case 6:
        Title = QBReportCondsFill(NippoTitles[sub - 1], {trade});
        break;
    case 5:
        Title = QBReportCondsFill(NippoTitles[4], {QBReportCondsCatNm(), trade});
        break;
    case 7:
        Title = QBReportCondsFill(NippoTitles[1], {trade}) + QStringLiteral("(商品組ごと)");
        break;
    default:
        break;
    }
}

int GetSuiiTitleIndex(int Mode)
{
    // The upper limit keeps the index inside the 22 entries of SuiiTitles; 22 itself means no
    // trend title.
    if (Mode >= 151 && Mode <= 172)
        return Mode - 151;
    return 22;
}

void MakeSuiiTitle(int Mode, bool& IsSingleKey, QString& Title)
{
    // The single-key modes are those whose title names one key. The second line of cases is the
    // first plus 11, the gross profit reports with the same keys. IsSingleKey is set for every
    // mode, even one without a title.
    switch (Mode) {
    case 151: case 155: case 157: case 158: case 160: case 161:
    case 162: case 166: case 168: case 169: case 171: case 172:
        IsSingleKey = true;
        break;
    default:
        IsSingleKey = false;
        break;
    }
    const int ix = GetSuiiTitleIndex(Mode);
    // Title stays as the caller passed it, while IsSingleKey has already been set.
    if (ix >= 22)
        return;
    const QString partner = QStringLiteral("得意");
    const QString trade = QStringLiteral("売上");
    const QString cat = QBReportCondsCatNm();
    const QString& pattern = SuiiTitles[ix];
    // The branches follow the %S places of SuiiTitles. From index 11 on the word 粗利 is part of the
    // pattern, so there is no trade word, and only 14 and 21 have a place left, for the category
    // caption.
    if (ix <= 2)
        Title = QBReportCondsFill(pattern, {partner, trade});
    else if (ix == 3)
        Title = QBReportCondsFill(pattern, {cat, partner, trade});
    else if (ix <= 9)
        Title = QBReportCondsFill(pattern, {trade});
    else if (ix == 10)
        Title = QBReportCondsFill(pattern, {cat, trade});
    else if (ix == 14 || ix == 21)
        Title = QBReportCondsFill(pattern, {cat});
    else
        Title = pattern;
}

int GetReportKeyKind(int Mode)
{
    // Answers the leading key, the one a heading or selection goes by, where GetReportKeyName
    // names the last one. Mode 152, person and customer, gives 0 for the person; its second key
    // comes from GetTrendKeyKind. The numbers are those of TMasterKind.
    switch (Mode) {
    // Trend reports.
    case 151: case 162: return 1;
    case 152: case 158: case 163: case 169: return 0;
    case 153: case 159: case 160: case 164: case 170: case 171: return 4;
    case 155: case 166: return 3;
    case 156: case 157: case 167: case 168: return 6;
    case 154: case 161: case 165: case 172: return 5;
    default: break;
    }
    // Modes outside both monthly ranges get the customer category, the same answer as the default
    // case below.
    if (!((Mode >= 101 && Mode <= 144) || (Mode >= 201 && Mode <= 244)))
        return 5;
    const bool sales = IsSalesMode(Mode);
    // Sub-modes 31 to 35 are told apart here and not by their titles: 101 and 131 share title 0,
    // yet 101 gives the customer and 131 the person in charge.
    switch (QBReportCondsSideSubMode(Mode)) {
    case 1: case 5: case 19: return sales ? 1 : 2;
    case 31: case 6: case 9: case 20: case 40: return 0;
    case 32: case 7: case 35: case 12: case 21: case 41: case 44: return 4;
    case 33: case 8: case 15: case 22: case 42: return 5;
    case 2: case 4: case 10: case 13: case 16: return 3;
    case 3: case 34: case 11: case 14: case 17: case 18: case 43: return 6;
    default: return 5;
    }
}

int GetTrendKeyKind(int Mode)
{
    // The second key of the two-key trends: customer for 152 to 154, goods for 156, and the same
    // 11 higher. The 0 at the end is the person in charge, right for 159 and 170 but also returned
    // for single-key modes, so check IsSingleKey from MakeSuiiTitle first.
    if ((Mode >= 152 && Mode <= 154) || (Mode >= 163 && Mode <= 165))
        return 1;
    if (Mode == 156 || Mode == 167)
        return 3;
    return 0;
}

void GetReportKeyName(int Mode, QString& Name)
{
    // Names the last key of the title, using the same index ranges as GetReportGroup; change both
    // together. Name is not touched when the mode has no monthly title.
    const int ix = GetGeppoTitleIndex(Mode);
    if ((ix >= 0 && ix <= 2) || (ix >= 22 && ix <= 24))
        Name = PartnerWords[IsSalesMode(Mode) ? 1 : 0];
    else if ((ix >= 3 && ix <= 7) || ix == 25)
        Name = QStringLiteral("商品");
    else if ((ix >= 8 && ix <= 10) || ix == 26)
        Name = QStringLiteral("担当者");
    else if (ix >= 11 && ix <= 13)
        Name = QStringLiteral("部門");
    else if (ix >= 14 && ix <= 16)
        Name = QBReportCondsCatNm();
    else if (ix >= 17 && ix <= 21)
        Name = QStringLiteral("商品組");
}

void GetKeyKindName(int Kind, QString& Name)
{
    // Kind is a TMasterKind value as answered by GetReportKeyKind or GetTrendKeyKind. Another
    // number leaves Name as it was.
    switch (Kind) {
    case 0: Name = QStringLiteral("担当者"); break;
    case 1: Name = QStringLiteral("得意先"); break;
    case 2: Name = QStringLiteral("仕入先"); break;
    case 3: Name = QStringLiteral("商品"); break;
    case 4: Name = QStringLiteral("部門"); break;
    case 5: Name = QBReportCondsCatNm(); break;
    case 6: Name = QStringLiteral("商品組"); break;
    default: break;
    }
}

void GetGeppoSortCaption(int Mode, TGeppoSortMode SortMode, QString& Caption)
{
    const bool sales = IsSalesMode(Mode);
    const int m = static_cast<int>(SortMode);
    const int group = GetReportGroup(Mode);
    QString c;
    // Partner and goods reports can be sorted by initial letter, so their tables line up with the
    // enumeration and m is the index.
    if (group <= 1) {
        if (sales && m >= 0 && m < 6)
            c = GeppoSortCaptionsUri[m];
        else if (!sales && m >= 0 && m < 4)
            c = GeppoSortCaptionsSire[m];
    } else {
        // No initial-letter order in these groups: the list skips it.
        const int ix = m == 0 ? 0 : m - 1;
        // For a person report on the sales side, gsmTogetuJunGaku is 2, so ix is 1 and the caption
        // 当月純売上高順. The initial-letter order has to be refused by its own test, since its ix would
        // be 0 and would pick the code caption.
        if (m != 1 && sales && ix >= 0 && ix < 5)
            c = GeppoSortCaptionsUri2[ix];
        else if (m != 1 && !sales && ix >= 0 && ix < 3)
            c = GeppoSortCaptionsSire2[ix];
    }
    // Only the code order has a place to fill. Without a monthly title key stays empty and the
    // caption is just コード順.
    if (m == 0) {
        QString key;
        GetReportKeyName(Mode, key);
        c = QBReportCondsFill(c, {key});
    }
    // Assigned in every case, so a sort mode the side or group does not offer, such as gross
    // profit on the purchase side, clears the caller's caption.
    Caption = c;
}

void GetSuiiSortCaption(TSuiiSortMode SortMode, int Mode, bool IsPeriod, QString& Caption)
{
    const QString prefix = IsPeriod ? QStringLiteral("期間") : QStringLiteral("当期");
    switch (SortMode) {
    case ssmCode: {
        // MakeSuiiTitle is called here only for its single-key flag; the title is thrown away. A
        // two-key report sorts by its second key, so mode 156 gives 商品コード順 and not 商品組コード順.
        bool single = false;
        QString title;
        MakeSuiiTitle(Mode, single, title);
        QString name;
        GetKeyKindName(single ? GetReportKeyKind(Mode) : GetTrendKeyKind(Mode), name);
        Caption = name + QStringLiteral("コード順");
        break;
    }
    case ssmInitial: Caption = QStringLiteral("頭文字順"); break;
    case ssmGaku: Caption = prefix + QStringLiteral("売上高順"); break;
    case ssmArariGaku: Caption = prefix + QStringLiteral("粗利益額順"); break;
    case ssmArariRitsu: Caption = prefix + QStringLiteral("粗利率順"); break;
    case ssmRuikeiHi:
        // This order has a different word for the non-period case, 期首 in place of 当期, so the
        // shared prefix serves only the period form.
        Caption = IsPeriod ? prefix + QStringLiteral("累計比順") : QStringLiteral("期首累計比順");
        break;
    }
}

bool IsGeppo2SpecialMode(int Mode)
{
    // The modes whose title leaves out their leading key; see GetReportKeyKind.
    return (Mode >= 131 && Mode <= 135) || (Mode >= 231 && Mode <= 235);
}

TDecimalFormat GetSuuKetaOfMode(int Mode)
{
    if (!DM_CTRLINFO)
        return dfNone;
    DM_CTRLINFO->Refresh();
    const int keta = DM_CTRLINFO->AsInteger(IsSalesMode(Mode) ? QStringLiteral("UR_SU_KETA") : QStringLiteral("SI_SU_KETA"));
    // Clamped to 0 to 4 before the cast, because the value is used as a TDecimalFormat, and
    // FormatByDecimals and DecimalFormatCaptions have entries for that range alone.
    return static_cast<TDecimalFormat>(keta < 0 ? 0 : (keta > 4 ? 4 : keta));
}

bool GetTokuNameOrClear(int Code, QString& Name)
{
    QString branch;
    // The null test comes first, so without the master module the look-up counts as not found and
    // the name is emptied, as in the look-ups below. The branch name is asked for by the interface
    // and dropped here.
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_TOKUMSTR(Code, Name, branch, true);
    if (!found)
        Name.clear();
    return found;
}

bool GetSireNameOrClear(int Code, QString& Name)
{
    QString branch;
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_SIREMSTR(Code, Name, branch, true);
    if (!found)
        Name.clear();
    return found;
}

bool GetGoodsNameOrClear(const QString& Code, QString& Name, int& GoodsSeq)
{
    QString type;
    // Only Name is cleared on a miss. GoodsSeq has no reset of its own here, so go by the return
    // value before using it.
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_GODSMSTR(Code, GoodsSeq, Name, type, true);
    if (!found)
        Name.clear();
    return found;
}

bool GetGoodsGrNameOrClear(int Code, QString& Name, bool DoCheckLinkCD)
{
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_GODSGRUP(Code, Name, DoCheckLinkCD);
    if (!found)
        Name.clear();
    return found;
}

bool GetTantoNameOrClear(int Code, QString& Name, bool DoCheckLinkCD)
{
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_TANTMSTR(Code, Name, DoCheckLinkCD);
    if (!found)
        Name.clear();
    return found;
}

bool GetClssNameOrClear(int Code, QString& Name, bool DoCheckLinkCD)
{
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_CLSSMSTR(Code, Name, DoCheckLinkCD);
    if (!found)
        Name.clear();
    return found;
}

bool GetCategoryNameOrClear(int Code, QString& Name, bool DoCheckLinkCD)
{
    const bool found = DMQB_MASTER && DMQB_MASTER->GetName_CATEMSTR(Code, Name, DoCheckLinkCD);
    if (!found)
        Name.clear();
    return found;
}

void FormatClosingDays(int Day1, int MonthIndex, int Day2, QString& Text)
{
    auto day = [](int d) {
        const QString s = (d == 0 || d == 99) ? QStringLiteral("末") : QString::number(d);
        return PadText(s, 2, false);
    };
    // An index outside 0 to 6 gives an empty month, and the two separating spaces remain. Day 20,
    // index 1 and day 99 give 20, then 翌 月, then 末.
    const QString month = (MonthIndex >= 0 && MonthIndex < 7) ? PayMonthCaptions[MonthIndex] : QString();
    Text = day(Day1) + u' ' + month + u' ' + day(Day2);
}

void JoinWithSpace(const QString& A, const QString& B, QString& Text)
{
    Text = A + u' ' + B;
}

void IndentText(const QString& A, QString& Text)
{
    Text = QStringLiteral("  ") + A;
}

void JoinWithLineBreak(const QString& A, const QString& B, QString& Text)
{
    Text = A + QStringLiteral("\r\n") + B;
}

QString EraDateText(const QString& Pattern, int Ymd)
{
    // Zero or a negative number stands for no date and is answered before a conversion is tried.
    if (Ymd <= 0)
        return QString();
    try {
        return FormatWareki(Pattern, YmdToDate(Ymd));
    } catch (...) {
        // A date that cannot be converted or shown becomes an empty text, so one bad value does
        // not stop a report.
        return QString();
    }
}

void FormatQtyByKeta(int Decimals, Currency Value, QString& Text)
{
    // Value counts ten-thousandths, so 15000 is the quantity 1.5. The master module formats it
    // when present; otherwise FormatByDecimals gets the unscaled Value, as it divides by 10,000
    // itself.
    const double v = Value.ToDouble() / 10000.0;
    if (DMQB_MASTER)
        Text = DMQB_MASTER->SyousuDisp(Decimals, v);
    else
        FormatByDecimals(Decimals, Value, Text);
}

void FormatByDecimals(int Decimals, Currency Value, QString& Text)
{
    static const char* const patterns[5] = {"#0", "#0.0", "#0.00", "#0.000", "#0.0000"};
    // Guards the patterns array; a number of decimals outside 0 to 4 gives an empty text.
    if (Decimals < 0 || Decimals > 4) {
        Text.clear();
        return;
    }
    // The digit place is counted as in FormatRatio, where -2 means tenths, so two decimals pass
    // -3. Digits are cut before formatting so that FormatFloat has none left to round up: 19999
    // with two decimals is 1.9999 and should read 1.99.
    const double v = RoundDown(-(Decimals + 1), Value.ToDouble() / 10000.0);
    Text = FormatFloat(QString::fromLatin1(patterns[Decimals]), v);
}

void FormatCurrencyComma(Currency Value, QString& Text)
{
    // Shows Value itself, without the division by 10,000 that the neighbouring functions make:
    // 1234567 gives 1,234,567. Raw carries the four decimals of Currency, hence the 4, and 0 asks
    // for none in the text.
    Text = FormatGroupedFixed(Value.Raw(), 4, 0);
    // A null text, not merely an empty one, means the fixed-point formatter gave no result, and
    // the floating-point one takes over.
    if (Text.isNull())
        Text = FormatFloat(QStringLiteral("#,##0"), Value.ToDouble());
}

void FormatCurrency1Dec(Currency Value, QString& Text)
{
    // Value is in ten-thousandths here, so 12345000 gives 1,234.5.
    Text = FormatFloat(QStringLiteral("#,##0.0"), Value.ToDouble() / 10000.0);
}

void FormatRatio(int MaxLen, QString& Text, double A, double B)
{
    // The * returned for a zero divisor skips the length check below.
    if (B == 0) {
        Text = QStringLiteral("*");
        return;
    }
    // With A 1 and B 3 the ratio 33.333 is rounded to 33.3, passed on as 333 tenths and shown as
    // 33.3. The 1e13 limit keeps r * 10 well within the 64-bit integer llround returns, and also
    // shuts out infinity and NaN.
    const double r = RoundOff(-2, A * 100.0 / B);
    // The rounded ratio is the double nearest a count of tenths.
    if (std::isfinite(r) && std::fabs(r) < 1e13)
        Text = FormatGroupedFixed(std::llround(r * 10.0), 1, 1);
    else
        Text.clear();
    // QString::clear leaves a null string, so ratios too large for the integer path arrive here
    // too.
    if (Text.isNull())
        Text = FormatFloat(QStringLiteral("#,##0.0"), r);
    // The length includes commas, sign and decimal point. A MaxLen below 1 turns the check off.
    if (MaxLen >= 1 && Text.size() > MaxLen)
        Text = QStringLiteral("****");
}

bool IsUseTanto()
{
    return QBReportCondsCtrlSwitch("IS_USE_TANTO");
}

bool IsUseClss()
{
    return QBReportCondsCtrlSwitch("IS_USE_CLSS");
}

bool IsUseCategory()
{
    return QBReportCondsCtrlSwitch("IS_USE_CAT");
}

bool IsUseGoodsGr()
{
    return QBReportCondsCtrlSwitch("IS_USE_GR");
}

bool IsRangeInOrder(const QString& Start, const QString& End, bool IsNumeric)
{
    // An empty bound is an open one, so there is nothing to compare.
    if (Start.isEmpty() || End.isEmpty())
        return true;
    // Numeric codes must be compared as numbers: from 9 to 12 is in order, but as text "12" comes
    // before "9".
    if (IsNumeric) {
        bool ok1 = false;
        bool ok2 = false;
        qlonglong s = Start.trimmed().toLongLong(&ok1);
        qlonglong e = End.trimmed().toLongLong(&ok2);
        if (!ok1)
            s = 0;
        if (!ok2)
            e = 0;
        return e >= s;
    }
    return QString::compare(Start, End, Qt::CaseSensitive) <= 0;
}

void InitAPGeppoRecSort(TAPGeppoRec& Rec, int Mode)
{
    // No zero-fill: the month, kind name and goods sequences stay.
    StrToFixed(Rec.LK_CodeStart, 16, QString());
    StrToFixed(Rec.LK_CodeEnd, 16, QString());
    StrToFixed(Rec.LK_KindCode, 16, QString());
    Rec.LK_SortMode = gsmCode;
    Rec.LK_AscendSort = true;
    Rec.LK_RankingStart = 0;
    Rec.LK_RankingEnd = 0;
    Rec.LK_TogetuZeroDataVisible = false;
    Rec.LK_TokiZeroDataVisible = false;
    // Reads the control row, so a company should be open when the defaults are made; otherwise no
    // decimals are set.
    Rec.LK_DecimalFormat = GetSuuKetaOfMode(Mode);
    Rec.LK_PrtSummary = false;
    Rec.LK_KouseihiALL = false;
}

void InitAPNippoRec(TAPNippoRec& Rec, int Mode)
{
    // The fill empties the fixed text fields and must come before the assignments, which it would
    // wipe out. The cast to void* tells the compiler that writing over the record's bytes is
    // intended.
    std::memset(static_cast<void*>(&Rec), 0, sizeof(Rec));
    Rec.YYYYMMDD = 0;
    Rec.GroupVisible = false;
    Rec.SortMode = nsmCode;
    Rec.AscendSort = true;
    Rec.NoTradeVisible = true;
    Rec.DecimalFormat = GetSuuKetaOfMode(Mode);
}

namespace {

// The balance conditions (balances, due amounts, collections) start
// zeroed, over every person in charge and every customer, ascending, zero
// balances shown; each report then sets its own sort and extras.
template <class R>
void InitBalanceRangeRec(R& Rec)
{
    // Zero would be taken as a code, so the bounds have to be set to -1 after the fill. R can be a
    // record type that has these field names; YYYYMM stays 0 until the caller sets it.
    std::memset(static_cast<void*>(&Rec), 0, sizeof(Rec));
    Rec.TantoEnabled = true;
    Rec.StartTantoCd = -1;
    Rec.EndTantoCd = -1;
    Rec.StartCstmCd = -1;
    Rec.EndCstmCd = -1;
    Rec.AscendSort = true;
    Rec.KakekinZeroVisible = true;
}

} // namespace

void InitAPKakekinRec(TAPKakekinRec& Rec)
{
    // The shared defaults come first, because they zero the whole record and would undo settings
    // made before them.
    InitBalanceRangeRec(Rec);
    Rec.SortMode = ksmCode;
    Rec.UchiwakeVisible = false;
    Rec.PrtGyoCount = 0;
}

void InitAPYoteiRec(TAPYoteiRec& Rec)
{
    InitBalanceRangeRec(Rec);
    Rec.SortMode = ysmCode;
    Rec.TairyuZeroVisible = true;
}

void InitAPKaishuRec(TAPKaishuRec& Rec)
{
    InitBalanceRangeRec(Rec);
    Rec.SortMode = kismCode;
    Rec.TairyuZeroVisible = true;
    Rec.BilDay = 0;
}

void InitAPZaikoRec(TAPZaikoRec& Rec)
{
    // StartGoodsCd and EndGoodsCd become empty texts through this fill, while the numeric group
    // bounds need -1 to be open.
    std::memset(static_cast<void*>(&Rec), 0, sizeof(Rec));
    Rec.GroupEnabled = true;
    Rec.StartGroupCd = -1;
    Rec.EndGroupCd = -1;
    Rec.SortMode = zsmCode;
    Rec.AscendSort = true;
    Rec.Jyoken = ekDefault;
    // The stock report shows quantities with the sales-side decimals.
    Rec.DecimalFormat = GetSuuKetaOfMode(100);
}

void InitAPMikeijyoRec(TAPMikeijyoRec& Rec)
{
    std::memset(static_cast<void*>(&Rec), 0, sizeof(Rec));
    Rec.SimebiKbn = 1;
    Rec.Simebi = 20;
    Rec.TotalOnly = false;
    Rec.StartTokuiCd = -1;
    Rec.EndTokuiCd = -1;
    Rec.IkkatuOnly = true;
    Rec.SortMode = mkjCode;
    Rec.AscendSort = true;
}

void InitAPToriRec(TAPToriRec& Rec)
{
    std::memset(static_cast<void*>(&Rec), 0, sizeof(Rec));
    Rec.TrhkKbn = 1;
    Rec.Zei = Currency();
    // Set after the fill, since 0 would read as a chosen entry and -1 means none.
    Rec.ZeiIX = -1;
    Rec.TotalKBN = 0;
}

void InitAPSuiiRec(TAPSuiiRec& Rec)
{
    // No zero-fill: every field is set.
    Rec.LK_SelectYM = 0;
    // A field added to this record must be given a value here too, or it starts with whatever the
    // memory held.
    Rec.LK_Term = 0;
    StrToFixed(Rec.LK_CodeStart1, 16, QString());
    StrToFixed(Rec.LK_CodeEnd1, 16, QString());
    StrToFixed(Rec.LK_CodeStart2, 16, QString());
    StrToFixed(Rec.LK_CodeEnd2, 16, QString());
    Rec.LK_AbnormalLess = 0;
    Rec.LK_AbnormalMore = 0;
    Rec.LK_SortMode = ssmCode;
    Rec.LK_AscendSort = true;
    Rec.LK_RankingStart = 0;
    Rec.LK_RankingEnd = 0;
    Rec.LK_TogetuZeroDataCheck = false;
    Rec.LK_TokiZeroDataCheck = false;
}

bool IsDateNotAfterProcMonth(TssCustomInputDate* DateInput)
{
    // A date with a part missing is answered false, as is a missing month module, so false does
    // not always mean the date is too late.
    if (!DateInput || DateInput->InputYearStr().trimmed().isEmpty() || DateInput->InputMonthStr().trimmed().isEmpty() ||
        DateInput->InputDayStr().trimmed().isEmpty())
        return false;
    if (!DM_MOSINFO)
        return false;
    DM_MOSINFO->Refresh();
    // The date the parts make, not the parts' numbers: on an era control the
    // year part holds the era year.
    const int ymd = DateInput->Date()->SeirekiINT();
    // Both sides are yyyymmdd numbers, so comparing them as integers compares the dates. The last
    // day of the month itself is accepted.
    return ymd <= DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("ED_YMD"));
}

// Empty until the program assigns it, and the pickers return 0 until then.
TQBReportCondsPickFunc QBReportCondsPickList;

namespace {

int QBReportCondsPick(const QString& ListClass, TssEdit* Edit, TComponent* Owner, bool IntegerCode)
{
    if (!Edit || !QBReportCondsPickList)
        return 0;
    // The hook gets a local copy it may change. The edit is written only on 13, so cancelling the
    // list leaves the entered text alone.
    QString code = Edit->Text().trimmed();
    // Normalises the starting code: "00012" becomes "12", and an empty or non-numeric text becomes
    // "0". Goods codes skip this because they are text, where leading zeros and letters count.
    if (IntegerCode)
        code = QString::number(code.toInt());
    const int result = QBReportCondsPickList(ListClass, Owner, code);
    if (result == 13)
        Edit->SetText(code);
    return result;
}

} // namespace

int PickCstmCodeToEdit(TssEdit* Edit, bool IsTokui, TComponent* Owner, bool IsRC)
{
    // The customer list of the maintenance screens needs its display kind ALL before RC; the
    // supplier list has no such part.
    const QString list = IsTokui ? (IsRC ? QStringLiteral("TFMQBSLTOKU/ALL/RC") : QStringLiteral("TFMQBSLTOKU"))
                                 : (IsRC ? QStringLiteral("TFMQBSLSIIRE/RC") : QStringLiteral("TFMQBSLSIIRE"));
    return QBReportCondsPick(list, Edit, Owner, true);
}

int PickMaintenanceSiireCodeToEdit(TssEdit* Edit, TComponent* Owner)
{
    return QBReportCondsPick(QStringLiteral("TFMQBSLSIIRE/RC"), Edit, Owner, true);
}

int PickGoodsCodeToEdit(TssEdit* Edit, TComponent* Owner)
{
    return QBReportCondsPick(QStringLiteral("TFMQBSLGOODS"), Edit, Owner, false);
}

int PickGoodsCodeToEdit(TssEdit* Edit, TComponent* Owner, const QString& Side, const QString& FirstTab,
                        const QString& Prices, bool IsRC)
{
    // The parts are told apart by position, so an empty one keeps its slash: no side, tab S and no
    // prices give TFMQBSLGOODS//S/. The single arg call with three texts fills the places
    // together, so a % inside a part is not expanded again.
    QString list = QStringLiteral("TFMQBSLGOODS/%1/%2/%3").arg(Side, FirstTab, Prices);
    if (IsRC)
        list += QStringLiteral("/RC");
    return QBReportCondsPick(list, Edit, Owner, false);
}

int PickTantoCodeToEdit(TssEdit* Edit, TComponent* Owner)
{
    return QBReportCondsPick(QStringLiteral("TFMQBSLTANT"), Edit, Owner, true);
}

int PickClssCodeToEdit(TssEdit* Edit, TComponent* Owner)
{
    return QBReportCondsPick(QStringLiteral("TFMQBWNCLSS"), Edit, Owner, true);
}

int PickCategoryCodeToEdit(TssEdit* Edit, TComponent* Owner)
{
    return QBReportCondsPick(QStringLiteral("TFMWNCATEGORY"), Edit, Owner, true);
}

int PickGoodsGrCodeToEdit(TssEdit* Edit, TComponent* Owner)
{
    return QBReportCondsPick(QStringLiteral("TFMQBWNGOODSGR"), Edit, Owner, true);
}

namespace {
constexpr TColor kQBReportCondsGrey = 0x00EEEEEE;

QList<QWidget*> QBReportCondsChildren(QWidget* W)
{
    // Direct children only; DisableChildInputs goes deeper itself, and only through in-house
    // panels, so inputs inside other containers are not reached.
    return W->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

void DisableChildInputs(QWidget* Control, QWidget* Root)
{
    (void)Root;
    if (!Control)
        return;
    for (QWidget* w : QBReportCondsChildren(Control)) {
        if (auto* e = dynamic_cast<TssEdit*>(w)) {
            // The entered code is lost here, not just hidden, so read the inputs before closing a
            // box.
            e->Clear();
            e->SetColor(kQBReportCondsGrey);
            e->SetEnabled(false);
        } else if (auto* p = dynamic_cast<TssPanel*>(w)) {
            p->SetCaption(QString());
            p->SetColor(kQBReportCondsGrey);
            DisableChildInputs(p, Root);
            p->SetEnabled(false);
        } else if (auto* b = dynamic_cast<TssButton*>(w)) {
            b->SetEnabled(false);
        }
    }
}

void DisableGroupBoxInputs(QWidget* GroupBox)
{
    if (!GroupBox)
        return;
    DisableChildInputs(GroupBox, GroupBox);
    // A TWinControl is disabled through its own SetEnabled; other widgets fall back to Qt's
    // setEnabled.
    if (auto* c = dynamic_cast<TWinControl*>(GroupBox))
        c->SetEnabled(false);
    else
        GroupBox->setEnabled(false);
}

void SetCodeRangePanelKind(QWidget* Panel, int KeyKind)
{
    if (!Panel)
        return;
    // One row of sizes and input rules for a kind of code. Heights and vertical positions are not
    // included, as the widgets keep theirs.
    struct Layout {
        int editWidth;
        TInputMode mode;
        int seisu;
        int moji; // a numeric code's too: AsString := keeps that many
        int limit;
        const char* format;
        int panelLeft;
        int panelWidth;
        int buttonLeft;
    };
    // In order: person in charge, customer or supplier, goods, and the three-digit codes. The
    // first two differ only in the name panel width and the button position. Keep editWidth + 7
    // equal to panelLeft so the panel starts beside the edit.
    static const Layout layouts[4] = {
        {70, imNumeric, 6, 6, 999999, "000000", 77, 241, 325},
        {70, imNumeric, 6, 6, 999999, "000000", 77, 300, 380},
        {160, imX_Hankaku, 0, 16, 0, "", 167, 300, 474},
        {40, imNumeric, 3, 3, 999, "000", 47, 241, 298},
    };
    // Kinds 0 and below use row 0, 1 and 2 share row 1, 3 uses row 2, and 4 and above use row 3,
    // so no key kind can index outside the table.
    const Layout& l = layouts[KeyKind <= 0 ? 0 : KeyKind <= 2 ? 1 : KeyKind == 3 ? 2 : 3];
    for (QWidget* w : QBReportCondsChildren(Panel)) {
        if (auto* e = dynamic_cast<TssEdit*>(w)) {
            e->resize(l.editWidth, e->height());
            if (l.mode == imNumeric) {
                e->SetInputMode(l.mode);
                e->SetMaxLenSeisu(l.seisu);
                e->SetMaxLenMoji(l.moji);
                e->SetNumLimitMax(l.limit);
                e->SetNumFormat(QString::fromLatin1(l.format));
            } else {
                // The number limit is a numeric field's; a text field
                // takes no limit.
                e->SetNumFormat(QString());
                // The numeric format was emptied first, so a panel switched over from a numeric
                // kind does not keep its "000000".
                e->SetInputMode(l.mode);
                e->SetMaxLenSeisu(l.seisu);
                e->SetMaxLenMoji(l.moji);
            }
            e->SetNumSpaceOK(KeyKind != 3);
        } else if (auto* p = dynamic_cast<TPanel*>(w)) {
            p->setGeometry(l.panelLeft, p->y(), l.panelWidth, p->height());
        } else if (auto* b = dynamic_cast<TButton*>(w)) {
            b->move(l.buttonLeft, b->y());
        }
    }
}

void SetKeyPanelWidths(TPanel* CodePanel, TPanel* NamePanel, int KeyKind)
{
    if (!CodePanel || !NamePanel)
        return;
    // These widths suit the six-digit codes, kinds 0 to 2. The three-digit kinds give 20 pixels
    // from the code to the name, so both end at 394: 67 + 327 and 47 + 347. Only goods, with long
    // left-aligned codes, run wider.
    int codeWidth = 60;
    int nameWidth = 327;
    TAlignment align = TAlignment::taCenter;
    if (KeyKind == 3) {
        codeWidth = 160;
        nameWidth = 370;
        align = TAlignment::taLeftJustify;
    } else if (KeyKind >= 4) {
        codeWidth = 40;
        nameWidth = 347;
    }
    CodePanel->setGeometry(4, CodePanel->y(), codeWidth, CodePanel->height());
    CodePanel->Alignment = align;
    CodePanel->update();
    // The code panel starts at 4 and a gap of 3 follows it, hence codeWidth + 7.
    NamePanel->setGeometry(codeWidth + 7, NamePanel->y(), nameWidth, NamePanel->height());
}

const QString RangeFirstCaption = QStringLiteral(" 最初から");
const QString RangeLastCaption = QStringLiteral(" 最後まで");

void SetRangeInput(TssEdit* E, bool On)
{
    E->SetEnabled(On);
    E->SetColor(On ? static_cast<TColor>(0x00FFFFFF) : kQBReportCondsGrey);
}

void SwitchCodeRanges(bool FirstOn, const TCodeRangeInputs& First, const TCodeRangeInputs& Second,
                      bool FirstNamesStart)
{
    // The widgets of both ranges are used without a null test, so both records must be filled
    // completely.
    for (TssEdit* e : {First.StartEdit, First.EndEdit})
        SetRangeInput(e, FirstOn);
    for (TssEdit* e : {Second.StartEdit, Second.EndEdit})
        SetRangeInput(e, !FirstOn);
    First.StartButton->SetEnabled(FirstOn);
    First.EndButton->SetEnabled(FirstOn);
    Second.StartButton->SetEnabled(!FirstOn);
    Second.EndButton->SetEnabled(!FirstOn);
    const TCodeRangeInputs& on = FirstOn ? First : Second;
    const TCodeRangeInputs& off = FirstOn ? Second : First;
    // Only the closed range is emptied. The chosen one keeps its codes while its captions are set
    // to open, which fits when the switch has really changed, since a range is emptied as it
    // closes. A repeated call with codes entered would leave captions that do not match them.
    off.StartEdit->Clear();
    off.EndEdit->Clear();
    off.StartName->SetCaption(QString());
    off.EndName->SetCaption(QString());
    // FirstNamesStart matters only when First is the chosen range; the start of Second is always
    // named open.
    on.StartName->SetCaption(!FirstOn || FirstNamesStart ? RangeFirstCaption : QString());
    on.EndName->SetCaption(RangeLastCaption);
}

void SetReportOutputButtons(bool FromMenu, TssButton* PdfButton, TssButton* PrintButton, TssButton* OkButton)
{
    // The buttons are assumed to exist. OkButton serves both cases, as preview from the menu and
    // as plain OK from an inquiry, and its visibility is not changed here.
    if (FromMenu) {
        PdfButton->SetCaption(QStringLiteral("PDF"));
        PrintButton->SetCaption(QStringLiteral("印刷開始"));
        OkButton->SetCaption(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        PdfButton->setVisible(IsPdfOpenAllowed());
        PdfButton->SetEnabled(IsPdfWriterAvailable());
        PrintButton->show();
    } else {
        OkButton->SetCaption(QStringLiteral("ＯＫ"));
        PdfButton->hide();
        PrintButton->hide();
    }
}

int ChosenProcYM(const TssComboBox* Box, int FirstIdx)
{
    const int i = Box->ItemIndex();
    // Without a selection ItemIndex is negative, and adding it to FirstIdx would name the month
    // before the list. With FirstIdx 3 and the third item chosen, month 5 is read.
    if (i < 0 || !DM_MOSINFO)
        return 0;
    return DM_MOSINFO->AsInteger(FirstIdx + i, QStringLiteral("PROC_YM"));
}

bool StepMonthList(TssComboBox* Box, int Delta)
{
    const int i = Box->ItemIndex() + Delta;
    // The target is checked before the list is touched. With nothing selected, an index of -1, a
    // step of 1 selects the first item and a step back fails.
    if (i < 0 || i >= Box->ItemCount())
        return false;
    Box->SetItemIndex(i);
    return true;
}
