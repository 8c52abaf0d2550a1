/*
 * Edits the three sales and three rate boundaries of a chart and stores them in QB_MTRXMSTR.
 * Execute keeps the maxima, lets Initialize choose the columns and Load fill the fields, then
 * shows the dialog modally. While the user types, EditExit keeps each axis in order; btnAutoClick
 * instead derives all six values from the maxima. btnOKClick refuses equal boundaries, checks the
 * right to update and calls Store, and the result is 13 only after a successful write.
 */
#include "reports/QBAPMemori.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "shell/QBDBErrors.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPPartnerRange.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>
#include <cmath>

namespace {

// Rate fields hold 0 to 9999.99: four whole digits, the point and two decimals make up the 7
// characters allowed.
TssEdit* MemoriEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, bool Rate)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->setGeometry(X, Y, Rate ? 70 : 90, 24);
    if (Rate) {
        e->SetInputMode(imNumeric);
        e->SetMaxLenSeisu(4);
        e->SetMaxLenSyosu(2);
        e->SetMaxLenMoji(7);
        e->SetNumFormat(QStringLiteral("0.##"));
        e->SetNumLimitMin(0);
        e->SetNumLimitMax_str(QStringLiteral("9999.99"));
        e->SetAlignment(TAlignment::taRightJustify);
    } else {
        SetEditDigits(e, 3, 0);
    }
    return e;
}

} // namespace

TFMAPMemori::TFMAPMemori(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPMemori"));
    setProperty("QBClassName", QStringLiteral("TFMAPMemori"));
    SetCaption(QStringLiteral("戦略グラフ・目盛りの設定"));
    SetClientSize(520, 420);
    // A small copy of the chart's axes: bands Ａ..Ｄ downwards with the sales
    // boundaries between them, columns ④..① to the right with the rates.
    NewDialogLabel(this, this, QStringLiteral("月\r\r商"), 16, 60, 20)->setWordWrap(true);
    NewDialogLabel(this, this, QStringLiteral("（千円）"), 36, 20, 70);
    // The bands stand 50 pixels apart from y 40 and the sales fields start at 62, 112 and 162, so
    // each field sits between the two bands it separates.
    const char16_t* const bands[] = {u"Ａ", u"Ｂ", u"Ｃ", u"Ｄ"};
    for (int b = 0; b < 4; ++b)
        NewDialogLabel(this, this, QString::fromUtf16(bands[b]), 140, 40 + b * 50, 20);
    edtGessyo1 = MemoriEdit(this, this, QStringLiteral("edtGessyo1"), 40, 62, false);
    edtGessyo2 = MemoriEdit(this, this, QStringLiteral("edtGessyo2"), 40, 112, false);
    edtGessyo3 = MemoriEdit(this, this, QStringLiteral("edtGessyo3"), 40, 162, false);
    const char16_t* const cols[] = {u"④", u"③", u"②", u"①"};
    for (int c = 0; c < 4; ++c)
        NewDialogLabel(this, this, QString::fromUtf16(cols[c]), 186 + c * 84, 232, 20);
    edtRitsu1 = MemoriEdit(this, this, QStringLiteral("edtRitsu1"), 204, 256, true);
    edtRitsu2 = MemoriEdit(this, this, QStringLiteral("edtRitsu2"), 288, 256, true);
    edtRitsu3 = MemoriEdit(this, this, QStringLiteral("edtRitsu3"), 372, 256, true);
    for (int i = 0; i < 3; ++i)
        NewDialogLabel(this, this, QStringLiteral("%"), 276 + i * 84, 259, 12);
    lblRitsu = NewDialogLabel(this, this, QString(), 300, 288, 120);
    lblMessage = NewDialogLabel(this, this, QString(), 16, 314, 490);
    lblMessage->setWordWrap(true);
    btnAuto = NewDialogButton(this, this, QStringLiteral("btnAuto"), LoadStr(970), 60, 374, 120);
    btnOK = NewDialogButton(this, this, QStringLiteral("btnOK"), LoadStr(920), 200, 374, 120);
    btnCancel = NewDialogButton(this, this, QStringLiteral("btnCancel"), LoadStr(921), 340, 374, 120);
    btnAuto->OnClick = [this](TObject*) { btnAutoClick(); };
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        FResult = 3;
        Close();
    };
    // The lambdas capture e by value since it changes with the loop. One FEnterValue serves all
    // six fields, because only one has the focus at a time.
    for (TssEdit* e : {edtGessyo1, edtGessyo2, edtGessyo3, edtRitsu1, edtRitsu2, edtRitsu3}) {
        e->OnEnter = [this, e](TObject*) { FEnterValue = e->AsCurrency(); };
        e->OnExit = [this, e](TObject*) { EditExit(e); };
    }
}

TFMAPMemori::~TFMAPMemori() = default;

// Picks the column group for the chart that opened the dialog. An unknown name gives an empty
// prefix, with which Load fills nothing and Store refuses to write.
QString TFMAPMemori::ColumnPrefix(const QString& Name)
{
    if (Name == QStringLiteral("TFMCFCstmBunpu"))
        return QStringLiteral("TOKUISAKI_");
    if (Name == QStringLiteral("TFMCFGoodsBunpu"))
        return QStringLiteral("GOODS_");
    if (Name == QStringLiteral("TFMCFGroupBunpu"))
        return QStringLiteral("GOODS_GR_");
    return QString();
}

// Keeps the two leading digits and zeroes the rest: 308641 has n = 6, so p is 10000, 30.8641 is
// cut to 30 and the result is 300000. Numbers of one or two digits merely lose their decimals.
Currency TFMAPMemori::TruncTo2Digits(Currency V)
{
    const double t = std::trunc(V.ToDouble());
    const int n = Currency(t).ToString().size();
    if (n <= 2)
        return Currency(t);
    const double p = std::pow(10.0, n - 2);
    return Currency(std::trunc(t / p) * p);
}

QString TFMAPMemori::RateColumn() const
{
    return FPrefix + (FMode ? QStringLiteral("ARARI_RIT") : QStringLiteral("UR_NOBI_RIT"));
}

// Prefix and mode must be set before Load, which builds its column names from them.
void TFMAPMemori::Initialize(const QString& LK_Name, bool LK_Mode)
{
    FPrefix = ColumnPrefix(LK_Name);
    FMode = LK_Mode;
    Load();
}

void TFMAPMemori::Load()
{
    if (FPrefix.isEmpty())
        return;
    TFDQuery q(this);
    q.Connection = FDManager()->FindConnection(DMConnectionName());
    q.SQL->SetText(QStringLiteral("SELECT *  FROM QB_MTRXMSTR WHERE RANK_NO = :PRM_RANK"));
    // Rank 1 holds the top boundary of both axes, so the sales fields run from 1 to 3 while the
    // rate fields run from 3 to 1. Store uses the same pairing.
    TssEdit* const rates[] = {edtRitsu3, edtRitsu2, edtRitsu1};
    TssEdit* const amounts[] = {edtGessyo1, edtGessyo2, edtGessyo3};
    for (int rank = 1; rank <= 3; ++rank) {
        q.Close();
        q.ParamByName(QStringLiteral("PRM_RANK"))->SetAsInteger(rank);
        q.Open();
        // A missing rank leaves its two fields as they are.
        if (q.Eof())
            continue;
        // Rates are stored as hundredths of a percent: 1250 is shown as 12.5.
        rates[rank - 1]->SetAsCurrency(q.FieldByName(RateColumn())->GetAsCurrency() / Currency(100));
        amounts[rank - 1]->SetAsCurrency(q.FieldByName(FPrefix + QStringLiteral("AVG_GAK"))->GetAsCurrency());
    }
    q.Close();
}

// Gives both axes with the lowest boundary first, whatever their order on screen: index 0 takes
// edtGessyo3 and edtRitsu1.
TAPMemoriRec TFMAPMemori::APMemoriRec() const
{
    TAPMemoriRec r;
    r.Gessyo[0] = edtGessyo3->AsCurrency();
    r.Gessyo[1] = edtGessyo2->AsCurrency();
    r.Gessyo[2] = edtGessyo1->AsCurrency();
    r.Ritsu[0] = edtRitsu1->AsCurrency();
    r.Ritsu[1] = edtRitsu2->AsCurrency();
    r.Ritsu[2] = edtRitsu3->AsCurrency();
    return r;
}

Word TFMAPMemori::Execute(const QString& LK_Title, const QString& LK_Name, Currency LK_Gessyo, Currency LK_Ritsu,
                          bool LK_Mode)
{
    FMaxGessyo = LK_Gessyo;
    FMaxRitsu = LK_Ritsu;
    Initialize(LK_Name, LK_Mode);
    lblRitsu->SetCaption(LK_Mode ? QStringLiteral("粗利益率") : QStringLiteral("成長率"));
    lblMessage->SetCaption(LoadStr(1094) + QStringLiteral("\n") + Format(LoadStr(1095), {QStringLiteral("全") + LK_Title})
                           + QStringLiteral("\n") + LoadStr(1096));
    FResult = 3;
    ShowModal();
    return FResult;
}

// Keeps each axis in order by moving the other fields rather than refusing the entry. An outer
// field first pushes the middle one, then the middle rule pushes the far one: with 300, 200 and
// 100 from the top, typing 50 in edtGessyo1 makes all three 50, and OK refuses them until they
// differ.
void TFMAPMemori::EditExit(TssEdit* Edit)
{
    // F1 leaves the field as it was on entry and changes nothing else.
    if (LastKey() == VK_F1) {
        Edit->SetAsCurrency(FEnterValue);
        return;
    }
    const auto v = [](TssEdit* E) { return E->AsCurrency(); };
    // The sales boundaries descend from the top field, the rates ascend
    // from the left one.
    const auto gessyo2Rule = [&] {
        if (v(edtGessyo1) < v(edtGessyo2))
            edtGessyo1->SetAsCurrency(v(edtGessyo2));
        if (v(edtGessyo3) > v(edtGessyo2))
            edtGessyo3->SetAsCurrency(v(edtGessyo2));
    };
    const auto ritsu2Rule = [&] {
        if (v(edtRitsu1) > v(edtRitsu2))
            edtRitsu1->SetAsCurrency(v(edtRitsu2));
        if (v(edtRitsu3) < v(edtRitsu2))
            edtRitsu3->SetAsCurrency(v(edtRitsu2));
    };
    if (Edit == edtGessyo1) {
        if (v(edtGessyo2) > v(edtGessyo1))
            edtGessyo2->SetAsCurrency(v(edtGessyo1));
        gessyo2Rule();
    } else if (Edit == edtGessyo2) {
        gessyo2Rule();
    } else if (Edit == edtGessyo3) {
        if (v(edtGessyo2) < v(edtGessyo3))
            edtGessyo2->SetAsCurrency(v(edtGessyo3));
        gessyo2Rule();
    } else if (Edit == edtRitsu1) {
        if (v(edtRitsu2) < v(edtRitsu1))
            edtRitsu2->SetAsCurrency(v(edtRitsu1));
        ritsu2Rule();
    } else if (Edit == edtRitsu2) {
        ritsu2Rule();
    } else if (Edit == edtRitsu3) {
        if (v(edtRitsu2) > v(edtRitsu3))
            edtRitsu2->SetAsCurrency(v(edtRitsu3));
        ritsu2Rule();
    }
}

// Spaces the boundaries at about one, two and three quarters of the maximum. A sales maximum of
// 1234567 gives 308641, cut to 300000, then 600000 and 900000.
void TFMAPMemori::btnAutoClick()
{
    const Currency g = std::min(FMaxGessyo, Currency(99999999));
    const Currency step = TruncTo2Digits(Currency(std::trunc((g / Currency(4)).ToDouble())));
    edtGessyo3->SetAsCurrency(step);
    edtGessyo2->SetAsCurrency(step * Currency(2));
    edtGessyo1->SetAsCurrency(step * Currency(3));
    Currency r = FMaxRitsu;
    // A maximum outside the range of the rate fields is replaced by 9999, giving 2499, 4998 and
    // 7497. One below 4 gives step 0 and three equal fields, which OK refuses.
    if (r < Currency() || r > Currency(9999.99))
        r = Currency(9999);
    const Currency rs(std::trunc((r / Currency(4)).ToDouble()));
    edtRitsu1->SetAsCurrency(rs);
    edtRitsu2->SetAsCurrency(rs * Currency(2));
    edtRitsu3->SetAsCurrency(rs * Currency(3));
    edtGessyo3->SetFocus();
}

// Tests for equality only, as EditExit already keeps the order. Each refusal, a failed Store
// included, leaves the dialog open with FResult still 3.
void TFMAPMemori::btnOKClick()
{
    const auto v = [](TssEdit* E) { return E->AsCurrency(); };
    // Equal boundaries would leave a band or column that nothing can reach.
    if (v(edtGessyo1) == v(edtGessyo2) || v(edtGessyo2) == v(edtGessyo3) || v(edtGessyo1) == v(edtGessyo3)) {
        edtGessyo3->SetFocus();
        return;
    }
    if (v(edtRitsu1) == v(edtRitsu2) || v(edtRitsu2) == v(edtRitsu3) || v(edtRitsu1) == v(edtRitsu3)) {
        edtRitsu1->SetFocus();
        return;
    }
    // The boundaries are shared by every user of the company.
    if (!CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("目盛りを変更する権限がありません。"));
        return;
    }
    if (!Store())
        return;
    FResult = 13;
    Close();
}

// Writes the three ranks in one transaction, so that no mixture of old and new boundaries is
// committed.
bool TFMAPMemori::Store()
{
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    try {
        if (!conn || FPrefix.isEmpty())
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        // Column names cannot be bound as parameters, so they are put into the text from the fixed
        // names of ColumnPrefix and RateColumn; the values are bound.
        const QString sql = QStringLiteral("UPDATE QB_MTRXMSTR SET %1AVG_GAK = :PRM_GAK, %2 = :PRM_RIT WHERE RANK_NO = :PRM_RANK")
                                .arg(FPrefix, RateColumn());
        const struct {
            int Rank;
            TssEdit* Gak;
            TssEdit* Rit;
        } rows[] = {{3, edtGessyo3, edtRitsu1}, {2, edtGessyo2, edtRitsu2}, {1, edtGessyo1, edtRitsu3}};
        conn->StartTransaction();
        for (const auto& r : rows) {
            // Back to hundredths of a percent: 12.5 becomes 1250, undoing the division in Load.
            const qint64 rit = static_cast<qint64>(std::trunc((r.Rit->AsCurrency() * Currency(100)).ToDouble()));
            // A count other than 1 means the rank did not match exactly one row; raising here
            // skips the Commit for the ranks already updated.
            if (conn->ExecSQL(sql, {r.Gak->AsCurrency().ToDouble(), rit, r.Rank}) != 1)
                RaiseRowChangedError(sql);
        }
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 25, 26);
        return false;
    }
    return true;
}
