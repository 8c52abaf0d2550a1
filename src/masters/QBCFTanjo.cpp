/*
 * Lists customers whose representative has a birthday in a chosen month-day range, optionally
 * limited by average monthly sales, and passes them on for address labels. The first activation
 * asks for the conditions; once confirmed they go into Cond, and SetCaptions and BuildList run.
 * BuildList reads the records through FDM, keeps the matching ones in Rows, and has ShowRows draw
 * them and SetKeys set the label key. Rows, not the grid, is what PrintLabels works from. FOrder
 * translates the list's fixed column numbers into the positions the user has given them.
 */
#include "masters/QBCFTanjo.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBDMTanjo.h"
#include "masters/QBPSATENA.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBDBErrors.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>
#include <algorithm>
#include <memory>

namespace {

// The function object lives in a local static, so it exists from first use whatever the start-up
// order. It is shared by all windows of the class; while it is empty, AskConditions opens the real
// dialog.
TFMCFTanjo::TCondFunc& CondFunc()
{
    static TFMCFTanjo::TCondFunc f;
    return f;
}

// Same arrangement for the labels: while empty, PrintLabels opens the print window.
TFMCFTanjo::TLabelFunc& LabelFunc()
{
    static TFMCFTanjo::TLabelFunc f;
    return f;
}

const QString kTanjoSection = QStringLiteral("TFMCFTanjo");
const QString kTanjoLayout = QStringLiteral("TFMCFTanjo/sgrTanjo");

} // namespace

void TFMCFTanjo::SetConditionFunc(TCondFunc Func)
{
    CondFunc() = std::move(Func);
}

void TFMCFTanjo::SetLabelFunc(TLabelFunc Func)
{
    LabelFunc() = std::move(Func);
}

TFMCFTanjo::TFMCFTanjo(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMCFTanjo"));
    setProperty("QBClassName", QStringLiteral("TFMCFTanjo"));
    SetClientSize(1000, 620);
    auto framed = [this](const QString& Name, int X, int W) {
        auto* l = new TLabel(this, this);
        l->setObjectName(Name);
        l->setFrameStyle(QFrame::Box);
        l->SetBounds(X, 72, W, 24);
        return l;
    };
    lblTanjo = framed(QStringLiteral("lblTanjo"), 8, 300);
    lblGessyo = framed(QStringLiteral("lblGessyo"), 312, 420);
    lblOkyaku = new TLabel(this, this);
    lblOkyaku->SetCaption(QStringLiteral("お客様"));
    lblOkyaku->SetBounds(736, 76, 60, 18);
    sgrTanjo = new TssStringGrid(this, this);
    sgrTanjo->SetName(QStringLiteral("sgrTanjo"));
    sgrTanjo->SetColCount(7);
    sgrTanjo->SetFixedCols(0);
    sgrTanjo->SetFixedRows(1);
    sgrTanjo->SetRowCount(2);
    sgrTanjo->SetDefaultRowHeight(21);
    const int widths[7] = {60, 326, 190, 225, 42, 90, 42};
    for (int c = 0; c < 7; ++c) {
        sgrTanjo->SetColWidths(c, widths[c]);
        sgrTanjo->SetFixedColAlignment(c, TAlignment::taCenter);
        // Entry c is the screen position of list column c, so the starting order is 0 to 6
        // unchanged.
        FOrder << c;
    }
    ApplyColumnOrder();
    sgrTanjo->SetOptions(sgrTanjo->Options() << goRowSelect << goColSizing << goColMoving);
    sgrTanjo->SetBounds(8, 100, 984, 440);
    sgrTanjo->OnColumnMoved = [this](TObject*, int From, int To) {
        // The order is updated first, because ApplyColumnOrder places titles and alignments by it.
        MoveGridColumnOrder(From, To, FOrder);
        ApplyColumnOrder();
    };
    FDM = new TDMTanjo(this);
    // The defaults; the months come from the company settings.
    const QString m = ReadCompanyIni(kTanjoSection, QStringLiteral("GessyoMonths")).trimmed();
    // A missing or non-numeric setting gives 3 months, while 1500 becomes 999 and -2 becomes 0.
    bool ok = false;
    const int months = m.toInt(&ok);
    // As many months as the conditions dialog takes (0-999), whatever the
    // settings file says.
    Cond.Months = ok && !m.isEmpty() ? std::clamp(months, 0, 999) : 3;
    btnF8->OnClick = [this](TObject*) { PrintLabels(); };
    btnF10->OnClick = [this](TObject*) {
        FRetKey = 121;
        Close();
    };
    btnTb2->OnClick = [this](TObject*) { AskConditions(); };
    // A refresh reads the data again under the conditions last confirmed. It does not ask, and the
    // month-day range stays as it was worked out at that time.
    if (mnuitmRefresh)
        QObject::connect(mnuitmRefresh, &QAction::triggered, this, [this] { BuildList(); });
    DoCreate();
}

TFMCFTanjo::~TFMCFTanjo()
{
    DoDestroy();
}

// Show is not modal, so this returns at once; the key is meaningful to read through Return after
// the window has closed.
void TFMCFTanjo::Execute()
{
    Show();
}

Word TFMCFTanjo::Return(int /*LK_Code*/)
{
    return FRetKey;
}

void TFMCFTanjo::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("誕生日問合せ"));
    // Loading can change FOrder, so the titles are placed again afterwards.
    LoadGridLayout(kTanjoLayout, sgrTanjo, FOrder, 7);
    ApplyColumnOrder();
    SetKeys();
    btnTb2->SetCaption(QStringLiteral("条件指定"));
    btnTb2->SetEnabled(true);
    DspGuideMessage(QStringLiteral("ファンクション・キーで選択してください。"));
}

void TFMCFTanjo::SetKeys()
{
    BeginFunctionButtonUpdate();
    // The label key needs both a filled list and the output right for the menu entry, so this is
    // called again after each rebuild of Rows.
    const bool labels = !Rows.isEmpty() && CanOutputMenu(QStringLiteral("H1_2"));
    btnF8->SetCaption(labels ? QStringLiteral("宛名ﾗﾍﾞﾙ") : QString());
    btnF8->SetEnabled(labels);
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetEnabled(true);
    EndFunctionButtonUpdate();
}

void TFMCFTanjo::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (FFirst) {
        // Cleared before asking: the closing dialog activates this window again, and the question
        // would come up a second time.
        FFirst = false;
        // Cancelling the first question closes the window, as there is no list to show. A later
        // cancel from the button leaves the present list standing.
        if (!AskConditions())
            Close();
    }
}

bool TFMCFTanjo::AskConditions()
{
    // The answer is collected in a copy, so a cancel leaves Cond untouched.
    TAPTanjoRec r = Cond;
    Word key = 0;
    if (CondFunc())
        key = CondFunc()(this, r);
    else {
        // The dialog must outlive Execute, because Return reads the entries from its controls.
        std::unique_ptr<TFMAPTanjo> d(new TFMAPTanjo(this));
        key = d->Execute(Cond);
        if (key == 13)
            r = d->Return();
    }
    if (key != 13)
        return false;
    Cond = r;
    // Of the conditions just the month count is stored here; the constructor of the next window
    // reads it back.
    WriteCompanyIni(kTanjoSection, QStringLiteral("GessyoMonths"), QString::number(Cond.Months));
    SetCaptions();
    BuildList();
    return true;
}

// The labels read as one sentence across the window, so each is fitted to its text and the next is
// moved 4 pixels behind it.
void TFMCFTanjo::SetCaptions()
{
    QString t;
    if (Cond.TanjobiSitei == 2) {
        // 1231 reads as 12月31日 and 305 as 3月 5日 with padding; 0, an empty date, shows blanks in
        // place of the numbers.
        auto md = [](int Md) {
            return Md == 0 ? QStringLiteral("  月  日") : QString::asprintf("%2d月%2d日", Md / 100, Md % 100);
        };
        t = md(Cond.BeginMD) + QStringLiteral("～") + md(Cond.EndMD) + QStringLiteral("に");
    } else if (Cond.TanjobiSitei == 0)
        t = QStringLiteral(" 1か月以内に");
    else
        t = QStringLiteral("来月");
    lblTanjo->SetCaption(QStringLiteral(" ") + t + QStringLiteral("誕生日を迎える"));
    lblTanjo->adjustSize();
    lblGessyo->setVisible(Cond.GessyoSitei);
    if (Cond.GessyoSitei) {
        lblGessyo->SetCaption(QStringLiteral(" 過去") + QString::asprintf("%2d", Cond.Months) +
                              QStringLiteral("か月以内の平均月商が ") +
                              QLocale(QLocale::English).toString(qint64(Cond.Gessyo.ToDouble())) + QStringLiteral("千円以上の"));
        lblGessyo->adjustSize();
        lblGessyo->move(lblTanjo->x() + lblTanjo->width() + 4, lblTanjo->y());
    }
    // Without the sales condition its label is hidden, and the closing word follows the birthday
    // label directly.
    const QWidget* last = Cond.GessyoSitei ? static_cast<QWidget*>(lblGessyo) : static_cast<QWidget*>(lblTanjo);
    lblOkyaku->move(last->x() + last->width() + 4, lblOkyaku->y());
}

// Both ends count. An end before the beginning means a range over New Year: 1215 to 115 takes in
// 1220 and 105 but not 601. The lower limit 101 in that case keeps out 0, the month-day of a
// missing birth date. An end of 0, from an empty field, lets the range run from its beginning to
// 1231.
bool TFMCFTanjo::InRange(int Md, int BeginMD, int EndMD)
{
    if (EndMD < BeginMD)
        return (Md >= BeginMD && Md <= 1231) || (Md >= 101 && Md <= EndMD);
    return BeginMD <= Md && Md <= EndMD;
}

// Gives the birth date in the Japanese era calendar and the age on PcYmd. With no date, or one
// that DateToWareki does not convert, Text stays empty and Age 0, and ShowRows then leaves both
// cells blank.
void TFMCFTanjo::BirthText(int BirthYmd, int PcYmd, QString& Text, int& Age)
{
    Text.clear();
    Age = 0;
    if (BirthYmd <= 0)
        return;
    const int y = BirthYmd / 10000, m = BirthYmd / 100 % 100, d = BirthYmd % 100;
    // A stored date that does not exist raises the conversion error.
    int era = 0, ey = 0, em = 0, ed = 0;
    if (!DateToWareki(EncodeDateChecked(y, m, d), era, ey, em, ed))
        return;
    Text = GetEraInitial(era) + QString::asprintf("%2d.%2d.%2d", ey, em, ed);
    // Difference of the years, less one while this year's birthday is still ahead: born 19800615,
    // the age is 43 on 20240614 and 44 a day later. Someone born on 29 February turns a year older
    // on 1 March in a common year.
    Age = PcYmd / 10000 - y;
    if (PcYmd % 10000 < BirthYmd % 10000)
        --Age;
}

void TFMCFTanjo::BuildList(int PcYmd)
{
    // 0 stands for today's date.
    if (PcYmd == 0)
        PcYmd = DateToYmd(GetPcDate());
    int fromYm = 0, toYm = 0;
    if (Cond.GessyoSitei && DM_MOSINFO) {
        // The sales period ends with the entry before that of the working date, so the current
        // month is left out: with 3 months it covers i - 3 to i - 1.
        const int i = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        fromYm = DM_MOSINFO->AsInteger(i - Cond.Months, QStringLiteral("PROC_YM"));
        toYm = DM_MOSINFO->AsInteger(i - 1, QStringLiteral("PROC_YM"));
    }
    Rows.clear();
    FDM->Open(TLK_EXEINFO.LinkCd, Cond.GessyoSitei, fromYm, toYm);
    TFDQuery* q = FDM->qryTanjo;
    // Totals are compared instead of averages: 3 months at 500 thousand yen need sales of
    // 1,500,000. Without a division, a month count of 0 needs no special case.
    const double threshold = double(Cond.Months) * Cond.Gessyo.ToDouble() * 1000.0;
    try {
        while (!q->Eof()) {
            const double sales = q->FieldByName(QStringLiteral("TOTAL_SALES"))->GetAsFloat();
            const int birth = q->FieldByName(QStringLiteral("DAIHYO_BIRTH_YMD"))->GetAsInteger();
            const bool salesOk = !Cond.GessyoSitei || sales >= threshold;
            // The birth date is converted after this test, so an impossible date such as 0230
            // stops the list just when it falls in the chosen range and passes the sales
            // condition.
            if (salesOk && InRange(birth % 10000, Cond.BeginMD, Cond.EndMD)) {
                TTanjoRow r;
                r.CSTM_CD = q->FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
                // The lengths given here and below must agree with those ShowRows uses to read the
                // fields back.
                StrToFixed(r.CSTM_NM, 32, q->FieldByName(QStringLiteral("CSTM_NM"))->GetAsString());
                StrToFixed(r.BRANCH_NM, 32, q->FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString());
                StrToFixed(r.DAIHYO_POST_NM, 20, q->FieldByName(QStringLiteral("DAIHYO_POST_NM"))->GetAsString());
                StrToFixed(r.DAIHYO_NM, 24, q->FieldByName(QStringLiteral("DAIHYO_NM"))->GetAsString());
                // A value other than 1 is shown as 女.
                const bool man = q->FieldByName(QStringLiteral("IS_MAN"))->GetAsInteger() == 1;
                StrToFixed(r.SEX, 2, man ? QStringLiteral("男") : QStringLiteral("女"));
                QString text;
                BirthText(birth, PcYmd, text, r.AGE);
                StrToFixed(r.BIRTH, 10, text);
                Rows << r;
            }
            q->Next();
        }
    } catch (const EConvertError& E) {
        // A stored birth date that is no date stops the list; what was
        // taken before it is not offered for labels.
        q->Close();
        Rows.clear();
        ShowRows();
        SetKeys();
        ErrorMessage(ExceptionText(E));
        return;
    }
    q->Close();
    // Rows must be complete by now, since both the grid and the label key are set from it.
    ShowRows();
    SetKeys();
    DspGuideMessage(Rows.isEmpty() ? QStringLiteral("該当する%1はありません。").arg(QStringLiteral("得意先"))
                                   : QStringLiteral("ファンクション・キーで選択してください。"));
}

// FOrder gives the screen position of each of the list's columns: the
// title and alignment go with the column wherever the user moved it.
void TFMCFTanjo::ApplyColumnOrder()
{
    // Both tables go by list column, not by screen position, as do the widths in the constructor
    // and the cells in ShowRows; a new column has to be added to each in the same place.
    static const TAlignment al[7] = {TAlignment::taCenter,      TAlignment::taLeftJustify,  TAlignment::taLeftJustify,
                                     TAlignment::taLeftJustify, TAlignment::taCenter,       TAlignment::taRightJustify,
                                     TAlignment::taRightJustify};
    static const char16_t* titles[7] = {u"コード", u"得意先名／営業所名", u"肩書", u"代表者", u"性別", u"生年月日", u"年齢"};
    for (int c = 0; c < 7; ++c) {
        // A column missing from FOrder falls back to its own number.
        const int pos = FOrder.value(c, c);
        sgrTanjo->SetCells(pos, 0, QString::fromUtf16(titles[c]));
        sgrTanjo->SetColAlignment(pos, al[c]);
    }
}

void TFMCFTanjo::ShowRows()
{
    // The title row plus at least one row; an empty list keeps a single blank one.
    sgrTanjo->SetRowCount(std::max<int>(int(Rows.size()), 1) + 1);
    // The first row is blanked because nothing overwrites it when Rows is empty.
    for (int c = 0; c < 7; ++c)
        sgrTanjo->SetCells(c, 1, QString());
    for (int i = 0; i < Rows.size(); ++i) {
        const TTanjoRow& r = Rows.at(i);
        QString name = FixedToStr(r.CSTM_NM, 32);
        const QString br = FixedToStr(r.BRANCH_NM, 32);
        if (!br.isEmpty())
            name += QStringLiteral("／") + br;
        // An empty birth text also blanks the age, which would otherwise read 0.
        const QString birth = FixedToStr(r.BIRTH, 10);
        const QString cells[7] = {QStringLiteral("%1").arg(r.CSTM_CD, 6, 10, QLatin1Char('0')),
                                  name,
                                  FixedToStr(r.DAIHYO_POST_NM, 20),
                                  FixedToStr(r.DAIHYO_NM, 24),
                                  FixedToStr(r.SEX, 2),
                                  birth,
                                  birth.isEmpty() ? QString() : QString::number(r.AGE)};
        for (int c = 0; c < 7; ++c)
            sgrTanjo->SetCells(FOrder.value(c, c), i + 1, cells[c]);
    }
    sgrTanjo->update();
}

void TFMCFTanjo::PrintLabels()
{
    // Tests the same two conditions as SetKeys, so a call that does not come from the enabled key
    // prints nothing either.
    if (Rows.isEmpty() || !CanOutputMenu(QStringLiteral("H1_2")))
        return;
    // Every customer in the list is taken, whichever row is selected. The codes are plain decimal
    // text here, 123 and not the padded 000123 of the grid.
    QStringList codes;
    for (const TTanjoRow& r : Rows)
        codes << QString::number(r.CSTM_CD);
    // A function that has been set takes the place of the print window altogether.
    if (LabelFunc()) {
        LabelFunc()(this, codes);
        return;
    }
    std::unique_ptr<TFMPSATENA> f(new TFMPSATENA(this));
    f->SetMenuString(QStringLiteral("H1_2"));
    f->Execute(true, codes, 1);
}

void TFMCFTanjo::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The layout is saved on closing under the key FormShow loads it from, even when the first
    // conditions question was cancelled.
    SaveGridLayout(kTanjoLayout, sgrTanjo, FOrder);
    TFMWGPR_011::FormClose(Sender, Action);
}
