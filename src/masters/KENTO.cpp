/*
 * Collects the conditions of two goods lists in one dialog, with FMode choosing the query, the
 * report and whether provisional prices are offered. Execute sets FMode and the layout before the
 * dialog is shown, so later steps can rely on it. Output checks the right, the ranges and the
 * rate, then takes the query from BuildSql and the title and price options from Settings. Both go
 * to the report, or to OnRunReport if that is set, inside RunDaityoOutput. FOldText is one string
 * shared by the four code lines and the rate field, for F1 to put back.
 */
#include "masters/KENTO.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBPRSETGOODS.h"
#include "masters/QBPRTANKAKENTO.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>

namespace {

// The goods code that BuildSql leaves out of both lists. It is 16 characters long, the most the
// goods code fields accept.
const QString kKentoPlaceholder = QString(16, QChar(0xFF9F));

QGroupBox* KentoFrame(QWidget* Parent, const QString& Title, int Y, int H)
{
    // At x 8 and 544 wide, a frame leaves the same margin of 8 on both sides of the 560 wide
    // window.
    auto* g = new QGroupBox(Title, Parent);
    g->setGeometry(8, Y, 544, H);
    return g;
}

TssRadioButton* KentoRadio(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y,
                      int W)
{
    auto* r = new TssRadioButton(Owner, Parent);
    r->SetName(Name);
    r->SetCaption(Caption);
    r->SetBounds(X, Y, W, 22);
    return r;
}

} // namespace

TFMKENTO::TFMKENTO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMKENTO"));
    setProperty("QBClassName", QStringLiteral("TFMKENTO"));
    SetClientSize(560, 440);

    grpGr = KentoFrame(this, QStringLiteral("商品組"), 8, 90);
    GrStart = TDaityoCodeLine::Make(this, grpGr, QStringLiteral("edtStartGr"), QStringLiteral("開始"), 12, 24, 3, false);
    GrEnd = TDaityoCodeLine::Make(this, grpGr, QStringLiteral("edtEndGr"), QStringLiteral("終了"), 12, 56, 3, true);
    // The lambdas keep l by value; it points to a member line, so it stays valid as long as the
    // dialog does. The lines must be assigned from Make before this loop.
    for (TDaityoCodeLine* l : {&GrStart, &GrEnd}) {
        l->NameOf = [](int Code) {
            QString nm;
            GetGoodsGrNameOrClear(Code, nm, true);
            return nm;
        };
        l->Pick = [this, l] { return PickGoodsGrCodeToEdit(l->Edit, this) == 13; };
        l->Wire(FOldText);
    }

    grpGoods = KentoFrame(this, QStringLiteral("商品"), 104, 90);
    CdStart = TDaityoCodeLine::Make(this, grpGoods, QStringLiteral("edtStartCd"), QStringLiteral("開始"), 12, 24, 3, false);
    CdEnd = TDaityoCodeLine::Make(this, grpGoods, QStringLiteral("edtEndCd"), QStringLiteral("終了"), 12, 56, 3, true);
    for (TDaityoCodeLine* l : {&CdStart, &CdEnd}) {
        // Make laid these lines out for a three-digit code, but goods codes are text of up to 16
        // characters. The wider edit ends at 196, the name runs from 200 to 470 and the button
        // from 476 to 536, inside the 544 wide frame.
        TssEdit* e = l->Edit;
        e->SetInputMode(imX_Hankaku);
        e->SetMaxLenMoji(16);
        e->SetBounds(56, e->y(), 140, 24);
        l->Name->SetBounds(200, e->y() + 3, 270, 18);
        l->List->SetBounds(476, e->y() - 1, 60, 26);
        // Name and standard of the code typed (the number is not used).
        l->NameOf = [e](int) {
            int seq = 0;
            QString nm, type;
            // With no master module, or when the lookup fails, the name is empty; the null test
            // must stay first because the second half calls through the pointer.
            if (!DMQB_MASTER || !DMQB_MASTER->GetName_GODSMSTR(e->Text().trimmed(), seq, nm, type, true))
                return QString();
            return nm + QStringLiteral(" ") + type;
        };
        // The customer side without a partner, the goods tab first, the
        // prices without tax (the ones the list reviews).
        l->Pick = [this, l] {
            return PickGoodsCodeToEdit(l->Edit, this, QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("NUKI"))
                   == 13;
        };
        l->Wire(FOldText);
    }

    grpSort = KentoFrame(this, QStringLiteral("出力順番"), 200, 52);
    rdoCode = KentoRadio(this, grpSort, QStringLiteral("rdoCode"), QStringLiteral("商品コード順"), 16, 22, 130);
    rdoIni = KentoRadio(this, grpSort, QStringLiteral("rdoIni"), QStringLiteral("頭文字順"), 160, 22, 110);
    rdoGr = KentoRadio(this, grpSort, QStringLiteral("rdoGr"), QStringLiteral("商品組順"), 290, 22, 110);
    rdoCode->setChecked(true);

    grpKari = KentoFrame(this, QStringLiteral("単価の仮計算"), 258, 120);
    chkKari = new TssCheckBox(this, grpKari);
    chkKari->SetName(QStringLiteral("chkKari"));
    chkKari->SetCaption(QStringLiteral("仮計算する"));
    chkKari->SetBounds(16, 22, 140, 22);
    auto* rateCap = new TLabel(this, grpKari);
    rateCap->SetCaption(QStringLiteral("乗じる率：「税抜き単価」×"));
    rateCap->SetBounds(32, 52, 200, 18);
    edtHiritsu = new TssEdit(this, grpKari);
    edtHiritsu->SetName(QStringLiteral("edtHiritsu"));
    edtHiritsu->SetInputMode(imNumeric);
    // Three whole digits, the point and one decimal make the five characters allowed, as in
    // "100.0".
    edtHiritsu->SetMaxLenSeisu(3);
    edtHiritsu->SetMaxLenSyosu(1);
    edtHiritsu->SetMaxLenMoji(5);
    edtHiritsu->SetNumSpaceOK(true);
    edtHiritsu->SetNumFormat(QStringLiteral("#,0.0"));
    edtHiritsu->SetHint(QStringLiteral("乗じる率"));
    edtHiritsu->SetBounds(236, 49, 70, 24);
    // The code lines are given FOldText through Wire; this field has to store its text on entry
    // itself, or F1 would put back another field's text.
    edtHiritsu->OnEnter = [this](TObject*) { FOldText = edtHiritsu->Text(); };
    auto* pct = new TLabel(this, grpKari);
    pct->SetCaption(QStringLiteral("%"));
    pct->SetBounds(310, 52, 20, 18);
    auto* hasuCap = new TLabel(this, grpKari);
    hasuCap->SetCaption(QStringLiteral("端数処理：売上単価の小数桁未満を"));
    hasuCap->SetBounds(32, 86, 230, 18);
    // The rounding buttons get a parent of their own, apart from the check box and the rate field,
    // just as the order buttons have grpSort.
    auto* hasuBox = new QWidget(grpKari);
    hasuBox->setGeometry(262, 80, 276, 30);
    rdoDown = KentoRadio(this, hasuBox, QStringLiteral("rdoDown"), QStringLiteral("切り捨て"), 0, 4, 88);
    rdoOff = KentoRadio(this, hasuBox, QStringLiteral("rdoOff"), QStringLiteral("四捨五入"), 92, 4, 88);
    rdoUp = KentoRadio(this, hasuBox, QStringLiteral("rdoUp"), QStringLiteral("切り上げ"), 184, 4, 88);
    rdoDown->setChecked(true);
    // toggled also fires when code changes the box, not just on a click, so the rate and rounding
    // inputs follow either way.
    QObject::connect(chkKari, &QCheckBox::toggled, this, [this](bool) { KariChanged(); });

    Buttons = TDaityoButtons::Make(this, this, 396, 560);
    Buttons.Wire(this, [this](int Kind) { return Output(Kind); });
    // The box starts unticked and no signal has fired yet, so this call puts the rate and rounding
    // inputs into their disabled state.
    KariChanged();
    DoCreate();
}

TFMKENTO::~TFMKENTO()
{
    DoDestroy();
}

Word TFMKENTO::Execute(int LK_Mode, bool /*LK_StartMode*/)
{
    // A mode other than 600 is treated as 500, so the rest of the class has just two cases to tell
    // apart.
    FMode = LK_Mode == 600 ? 600 : 500;
    SetCaption(FMode == 500 ? QStringLiteral("商品単価検討表") : QStringLiteral("セット商品一覧表"));
    grpKari->setVisible(FMode == 500);
    if (FMode == 600) {
        // The window shrinks by the frame's height.
        SetClientSize(560, 440 - 120);
        // The hidden frame was 120 high, so the buttons go from 396 to 276, still below the order
        // frame, which ends at 252. The positions are absolute, so a second run in mode 600 does
        // not move them again.
        for (TssButton* b : {Buttons.Print, Buttons.Preview, Buttons.Cancel, Buttons.Pdf})
            b->move(b->x(), 396 - 120);
    }
    ShowModal();
    return 0;
}

void TFMKENTO::KariChanged()
{
    const bool on = chkKari->Checked();
    // Unticking discards the rate but keeps the rounding choice. After ticking again the rate is
    // blank, and Output asks for a new one.
    if (!on)
        edtHiritsu->SetText(QString());
    SetRangeInput(edtHiritsu, on);
    for (QWidget* w : {static_cast<QWidget*>(rdoDown), static_cast<QWidget*>(rdoOff), static_cast<QWidget*>(rdoUp)})
        w->setEnabled(on);
}

void TFMKENTO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool useGr = IsUseGoodsGr();
    // Without goods groups the group range and the group order are both closed, and the cursor
    // starts at the goods code instead, because a disabled field cannot take the focus.
    if (!useGr) {
        DisableGroupBoxInputs(grpGr);
        rdoGr->setEnabled(false);
    }
    for (TDaityoCodeLine* l : {&GrStart, &GrEnd, &CdStart, &CdEnd})
        l->ShowName();
    Buttons.ShowPdf();
    if (useGr)
        GrStart.Edit->SetFocus();
    else
        CdStart.Edit->SetFocus();
}

QString TFMKENTO::SortTitle(int Sort)
{
    switch (Sort) {
    case 1:
        return QStringLiteral("(頭文字順)");
    case 2:
        return QStringLiteral("(商品組順)");
    // Values other than 1 and 2 fall to code order, as they do in BuildSql, so the title and the
    // real order agree for any Sort.
    default:
        return QStringLiteral("(商品コード順)");
    }
}

TFMKENTO::TSettings TFMKENTO::Settings() const
{
    TSettings s;
    s.SortTitle = SortTitle(rdoIni->isChecked() ? 1 : rdoGr->isChecked() ? 2 : 0);
    // The mode is tested as well as the box, so the set list never carries provisional prices.
    // When they are off, the rate and Hasuu keep their defaults.
    s.OnKariTanka = FMode == 500 && chkKari->Checked();
    if (s.OnKariTanka) {
        s.Hiritsu = edtHiritsu->AsCurrency();
        // Hasuu is 0 for cutting off, 1 for rounding half up and 2 for rounding up; 0 is also the
        // result when neither of the other two is checked.
        s.Hasuu = rdoOff->isChecked() ? 1 : rdoUp->isChecked() ? 2 : 0;
    }
    return s;
}

TQBSqlText TFMKENTO::BuildSql(int Mode, int GrFrom, int GrTo, const QString& CdFrom, const QString& CdTo, int Sort,
                              int LinkCd)
{
    TQBSqlText t;
    // The alias the range conditions apply to. In mode 600 it is the set itself (GP), so a set
    // inside the range prints with its components even if their own codes or groups lie outside.
    const QString g = Mode == 600 ? QStringLiteral("GP") : QStringLiteral("G");
    if (Mode == 600) {
        // One row comes back per component of a set. QB_GODSMSTR is joined twice, so the P_ and C_
        // names keep the set's columns apart from the component's. The link condition is on the
        // set alone, while the excluded code is tested on both.
        t.Text = QStringLiteral("SELECT S.SET_GOODS_SEQ, S.SET_EDA_NO, S.GOODS_SU, GP.GOODS_SEQ AS P_SEQ,"
                                " GP.GOODS_CD AS P_CD, GP.GOODS_INI AS P_INI, GP.GOODS_NM AS P_NM,"
                                " GP.GOODS_TYPE AS P_TYPE, GP.GOODS_UNIT AS P_UNIT, GP.GOODS_GR AS P_GR,"
                                " GC.GOODS_CD AS C_CD, GC.GOODS_INI AS C_INI, GC.GOODS_NM AS C_NM,"
                                " GC.GOODS_TYPE AS C_TYPE, GC.GOODS_UNIT AS C_UNIT, GC.UR_SURYO_KETA AS C_KETA"
                                " FROM QB_GODSSET S JOIN QB_GODSMSTR GP ON GP.GOODS_SEQ = S.SET_GOODS_SEQ"
                                " JOIN QB_GODSLINK K ON K.GOODS_SEQ = GP.GOODS_SEQ AND K.LINK_CD = ")
                 + t.AddParam(QStringLiteral("LINK_CD"), LinkCd)
                 + QStringLiteral(" JOIN QB_GODSMSTR GC ON GC.GOODS_SEQ = S.GOODS_SEQ WHERE GP.GOODS_CD <> ")
                 + t.AddParam(QStringLiteral("PH1"), kKentoPlaceholder) + QStringLiteral(" AND GC.GOODS_CD <> ")
                 + t.AddParam(QStringLiteral("PH2"), kKentoPlaceholder);
    } else {
        t.Text = QStringLiteral("SELECT G.* FROM QB_GODSMSTR G JOIN QB_GODSLINK K ON K.GOODS_SEQ = G.GOODS_SEQ AND K.LINK_CD = ")
                 + t.AddParam(QStringLiteral("LINK_CD"), LinkCd) + QStringLiteral(" WHERE G.GOODS_CD <> ")
                 + t.AddParam(QStringLiteral("PH1"), kKentoPlaceholder);
    }
    // Group bounds are open when negative, so group 0 can be a bound; code bounds are open when
    // empty. From 5 to -1 adds just "GOODS_GR >= 5". arg fills in the alias before the parameter
    // text is appended, so that text is not searched for %1.
    if (GrFrom >= 0)
        t.Text += QStringLiteral(" AND %1.GOODS_GR >= ").arg(g) + t.AddParam(QStringLiteral("GR_S"), GrFrom);
    if (GrTo >= 0)
        t.Text += QStringLiteral(" AND %1.GOODS_GR <= ").arg(g) + t.AddParam(QStringLiteral("GR_E"), GrTo);
    if (!CdFrom.isEmpty())
        t.Text += QStringLiteral(" AND %1.GOODS_CD >= ").arg(g) + t.AddParam(QStringLiteral("CD_S"), CdFrom);
    if (!CdTo.isEmpty())
        t.Text += QStringLiteral(" AND %1.GOODS_CD <= ").arg(g) + t.AddParam(QStringLiteral("CD_E"), CdTo);
    // GOODS_SEQ comes before SET_EDA_NO in the three orders, so the rows of one set stay together
    // and in line order even when two sets share the leading sort values.
    if (Mode == 600) {
        switch (Sort) {
        case 1:
            t.Text += QStringLiteral(" ORDER BY GP.GOODS_INI, GP.GOODS_CD, GP.GOODS_GR, GP.GOODS_SEQ, S.SET_EDA_NO");
            break;
        case 2:
            t.Text += QStringLiteral(" ORDER BY GP.GOODS_GR, GP.GOODS_CD, GP.GOODS_SEQ, S.SET_EDA_NO");
            break;
        default:
            t.Text += QStringLiteral(" ORDER BY GP.GOODS_CD, GP.GOODS_GR, GP.GOODS_SEQ, S.SET_EDA_NO");
            break;
        }
    } else {
        switch (Sort) {
        case 1:
            t.Text += QStringLiteral(" ORDER BY G.GOODS_INI, G.GOODS_CD");
            break;
        case 2:
            t.Text += QStringLiteral(" ORDER BY G.GOODS_GR, G.GOODS_CD");
            break;
        default:
            t.Text += QStringLiteral(" ORDER BY G.GOODS_CD");
            break;
        }
    }
    return t;
}

// The checks run from the right to output, through the two ranges, to the rate; the first that
// fails ends the run, and the range and rate checks move the cursor to the field to correct. The
// query is built after they have passed.
bool TFMKENTO::Output(int Kind)
{
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    if (!IsRangeInOrder(GrStart.Text(), GrEnd.Text(), true)) {
        GrStart.Edit->SetFocus();
        return false;
    }
    // The range is checked as numbers ("10" to "9" is refused), although
    // the query compares the codes as text.
    if (!IsRangeInOrder(CdStart.Text(), CdEnd.Text(), true)) {
        CdStart.Edit->SetFocus();
        return false;
    }
    // Ticked provisional prices need a rate. Mode 600 is left out because its rate field is hidden
    // and could not be filled in.
    if (FMode == 500 && chkKari->Checked() && edtHiritsu->Text().trimmed().isEmpty()) {
        edtHiritsu->SetFocus();
        return false;
    }
    // This is the same mapping Settings uses for the title. Change both together, or the printed
    // title will name another order than the query's.
    const int sort = rdoIni->isChecked() ? 1 : rdoGr->isChecked() ? 2 : 0;
    const TQBSqlText sql = BuildSql(FMode, GrStart.Code(), GrEnd.Code(), CdStart.Text(), CdEnd.Text(), sort,
                                    TLK_EXEINFO.LinkCd);
    const TSettings s = Settings();
    // sql and s are locals held by reference, so the lambda has to run before Output returns.
    return RunDaityoOutput(this, Kind, [&] {
        if (OnRunReport)
            return OnRunReport(sql, s);
        if (FMode == 600) {
            TFMQBPRSETGOODS report(this);
            report.SetMenuString(MenuString());
            report.FSortTitle = s.SortTitle;
            return report.Execute(sql);
        }
        TFMQBPRTANKAKENTO report(this);
        report.SetMenuString(MenuString());
        // The report reads its options from these fields, so they are set before Execute. The set
        // list above gets the title alone, as it has no provisional prices.
        report.FSortTitle = s.SortTitle;
        report.FOnKariTanka = s.OnKariTanka;
        report.FHiritsu = s.Hiritsu;
        report.FHasuu = s.Hasuu;
        return report.Execute(sql);
    });
}

void TFMKENTO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    if (Key == VK_F2 && Shift.Empty()) {
        for (TDaityoCodeLine* l : {&GrStart, &GrEnd, &CdStart, &CdEnd}) {
            // F2 acts just where the line's list button is enabled, and is then used up. In other
            // cases, such as in the rate field, the key goes on to the base class.
            if (f == l->Edit && l->List->isEnabled()) {
                Key = 0;
                l->List->Click();
                return;
            }
        }
    }
    if (Key == VK_F1 && Shift.Empty()) {
        // The rate field is included here although it has no list for F2. Key is not cleared, so
        // the base class still receives F1 after the text is put back.
        for (TssEdit* e : {GrStart.Edit, GrEnd.Edit, CdStart.Edit, CdEnd.Edit, edtHiritsu})
            if (f == e)
                e->SetText(FOldText);
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
