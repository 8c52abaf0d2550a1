#include "reports/QBAPYotei.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBDMYotei.h"
#include "reports/QBPRYotei.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <memory>

using namespace QBYotei;

namespace {

constexpr TColor kApyWhite = static_cast<TColor>(0xFFFFFF);
constexpr TColor kApyGrey = static_cast<TColor>(0xEEEEEE);
const QString kApyFirst = QStringLiteral(" 最初から");
const QString kApyLast = QStringLiteral(" 最後まで");

TFMAPYotei::TRunFunc& YoteiRunFunc()
{
    static TFMAPYotei::TRunFunc f;
    return f;
}

int ApyCodeOf(const TssEdit* E)
{
    bool ok = false;
    const int v = E->Text().trimmed().toInt(&ok);
    return ok ? v : -1;
}

bool ApyIsEmpty(const TssEdit* E)
{
    return E->Text().trimmed().isEmpty();
}

QString ApyStr(int Id, const char16_t* Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? QString::fromUtf16(Fallback) : s;
}

} // namespace

void TFMAPYotei::SetRunFunc(TRunFunc Func)
{
    YoteiRunFunc() = std::move(Func);
}

QString TFMAPYotei::SectionOf(int Mode)
{
    return QStringLiteral("TFMAPYotei/") + QString::number(Mode);
}

TFMAPYotei::TFMAPYotei(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMAPYotei"));
    setProperty("QBClassName", QStringLiteral("TFMAPYotei"));
    auto label = [this](QWidget* Parent, const QString& Caption, int X, int Y, int W) {
        auto* l = new TLabel(this, Parent);
        l->SetCaption(Caption);
        l->SetBounds(X, Y, W, 18);
        return l;
    };
    auto edit = [this](QWidget* Parent, const QString& Name, int X, int Y) {
        auto* e = new TssEdit(this, Parent);
        e->SetName(Name);
        e->SetInputMode(imNumeric);
        e->SetMaxLenSeisu(6);
        e->SetMaxLenSyosu(0);
        e->SetNumSpaceOK(true);
        e->SetNumFormat(QStringLiteral("000000"));
        e->SetNumLimitMin(0);
        e->SetNumLimitMax(999999);
        e->SetBounds(X, Y, 70, 24);
        return e;
    };
    auto button = [this](QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W) {
        auto* b = new TssButton(this, Parent);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(X, Y, W, 26);
        return b;
    };
    auto radio = [this](QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W) {
        auto* r = new TssRadioButton(this, Parent);
        r->SetName(Name);
        r->SetCaption(Caption);
        r->SetBounds(X, Y, W, 24);
        return r;
    };
    auto check = [this](QWidget* Parent, const QString& Name, int X, int Y, int W) {
        auto* c = new TssCheckBox(this, Parent);
        c->SetName(Name);
        c->setGeometry(X, Y, W, 24);
        return c;
    };
    gbMonth = new QGroupBox(QStringLiteral("対象年月"), this);
    cbxMonth = new TssComboBox(this, gbMonth);
    cbxMonth->SetName(QStringLiteral("cbxMonth"));
    cbxMonth->SetStyle(csDropDownList);
    cbxMonth->SetBounds(12, 24, 200, 26);

    chkTanto = check(this, QStringLiteral("chkTanto"), 16, 0, 480);
    chkTanto->SetCaption(QStringLiteral("担当者別に改ページする (担当者毎に小計を出す)"));

    gbRange = new QGroupBox(QStringLiteral("範囲指定"), this);
    lblTori = label(gbRange, QString(), 12, 26, 60);
    label(gbRange, QStringLiteral("開始"), 76, 26, 36);
    edtStartCstm = edit(gbRange, QStringLiteral("edtStartCstm"), 112, 23);
    pnlStartCstm = label(gbRange, QString(), 186, 26, 230);
    btnStartCstm = button(gbRange, QStringLiteral("btnStartCstm"), ApyStr(923, u"一覧"), 424, 22, 60);
    label(gbRange, QStringLiteral("終了"), 76, 56, 36);
    edtEndCstm = edit(gbRange, QStringLiteral("edtEndCstm"), 112, 53);
    pnlEndCstm = label(gbRange, QString(), 186, 56, 230);
    btnEndCstm = button(gbRange, QStringLiteral("btnEndCstm"), ApyStr(923, u"一覧"), 424, 52, 60);
    lblTanto = label(gbRange, QStringLiteral("担当者"), 12, 90, 60);
    lblTantoStart = label(gbRange, QStringLiteral("開始"), 76, 90, 36);
    edtStartTanto = edit(gbRange, QStringLiteral("edtStartTanto"), 112, 87);
    pnlStartTanto = label(gbRange, QString(), 186, 90, 230);
    btnStartTanto = button(gbRange, QStringLiteral("btnStartTanto"), ApyStr(923, u"一覧"), 424, 86, 60);
    lblTantoEnd = label(gbRange, QStringLiteral("終了"), 76, 120, 36);
    edtEndTanto = edit(gbRange, QStringLiteral("edtEndTanto"), 112, 117);
    pnlEndTanto = label(gbRange, QString(), 186, 120, 230);
    btnEndTanto = button(gbRange, QStringLiteral("btnEndTanto"), ApyStr(923, u"一覧"), 424, 116, 60);

    gbSort = new QGroupBox(QStringLiteral("表示順番"), this);
    cbxSortMode = new TssComboBox(this, gbSort);
    cbxSortMode->SetName(QStringLiteral("cbxSortMode"));
    cbxSortMode->SetStyle(csDropDownList);
    cbxSortMode->SetBounds(12, 24, 200, 26);
    rdbAscend = radio(gbSort, QStringLiteral("rdbAscend"), QStringLiteral("昇順"), 240, 25, 80);
    rdbDescend = radio(gbSort, QStringLiteral("rdbDescend"), QStringLiteral("降順"), 330, 25, 80);

    gbJyoken = new QGroupBox(QStringLiteral("条件指定"), this);
    chkKakekinZero = check(gbJyoken, QStringLiteral("chkKakekinZero"), 12, 22, 470);
    chkTairyuZero = check(gbJyoken, QStringLiteral("chkTairyuZero"), 12, 50, 470);

    btnSkyPDF = button(this, QStringLiteral("btnSkyPDF"), QString(), 0, 0, 100);
    btnSkyPDF->Tag = 1;
    btnPrint = button(this, QStringLiteral("btnPrint"), QString(), 0, 0, 100);
    btnPrint->Tag = 2;
    btnOK = button(this, QStringLiteral("btnOK"), QString(), 0, 0, 100);
    btnOK->Tag = 3;
    btnCancel = button(this, QStringLiteral("btnCancel"), QString(), 0, 0, 100);
    for (TssButton* b : {btnSkyPDF, btnPrint, btnOK})
        b->OnClick = [this, b](TObject*) { Accept(static_cast<int>(b->Tag)); };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };

    QObject::connect(chkTanto, &QAbstractButton::toggled, this, [this](bool) { TantoClick(); });
    for (TssEdit* e : {edtStartCstm, edtEndCstm, edtStartTanto, edtEndTanto})
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
    edtStartTanto->OnExit = [this](TObject*) { TantoExit(true); };
    edtEndTanto->OnExit = [this](TObject*) { TantoExit(false); };
    edtStartCstm->OnExit = [this](TObject*) { CstmExit(true); };
    edtEndCstm->OnExit = [this](TObject*) { CstmExit(false); };
    struct TPick {
        TssButton* Button;
        TssEdit* Edit;
        bool Tanto;
        bool Start;
    };
    for (const TPick p : {TPick{btnStartTanto, edtStartTanto, true, true}, TPick{btnEndTanto, edtEndTanto, true, false},
                          TPick{btnStartCstm, edtStartCstm, false, true}, TPick{btnEndCstm, edtEndCstm, false, false}}) {
        p.Button->OnClick = [this, p](TObject*) {
            const int r = p.Tanto ? PickTantoCodeToEdit(p.Edit, this) : PickCstmCodeToEdit(p.Edit, IsSalesMode(FMode), this);
            if (r != 13)
                return;
            p.Edit->SetFocus();
            FOldValue = p.Edit->Text();
            if (p.Tanto)
                TantoExit(p.Start);
            else
                CstmExit(p.Start);
        };
    }
    DoCreate();
}

TFMAPYotei::~TFMAPYotei()
{
    DoDestroy();
}

void TFMAPYotei::Arrange()
{
    const bool menu = FFromMenu;
    gbMonth->setVisible(menu);
    lblTantoStart->setVisible(menu);
    lblTantoEnd->setVisible(menu);
    edtEndTanto->setVisible(menu);
    pnlEndTanto->setVisible(menu);
    btnEndTanto->setVisible(menu);
    int y = 8;
    if (menu) {
        gbMonth->setGeometry(8, y, 504, 62);
        y += 70;
    }
    chkTanto->setGeometry(16, y, 480, 24);
    y += 30;
    const int rangeH = menu ? 156 : 126;
    gbRange->setGeometry(8, y, 504, rangeH);
    y += rangeH + 8;
    gbSort->setGeometry(8, y, 504, 62);
    y += 70;
    gbJyoken->setGeometry(8, y, 504, 84);
    y += 92;
    const int height = y + 44;
    SetClientSize(520, height);
    btnSkyPDF->setVisible(menu && IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    btnPrint->setVisible(menu);
    btnSkyPDF->SetBounds(84, height - 40, 100, 32);
    btnPrint->SetBounds(192, height - 40, 100, 32);
    btnOK->SetBounds(300, height - 40, 100, 32);
    btnCancel->SetBounds(408, height - 40, 100, 32);
    if (menu) {
        btnPrint->SetCaption(ApyStr(925, u"印刷開始"));
        btnOK->SetCaption(ApyStr(926, u"ﾌﾟﾚﾋﾞｭｰ"));
        btnSkyPDF->SetCaption(ApyStr(1011, u"SkyPDF"));
    } else {
        btnOK->SetCaption(ApyStr(920, u"ＯＫ"));
    }
    btnCancel->SetCaption(ApyStr(921, u"ｷｬﾝｾﾙ"));
}

Word TFMAPYotei::Execute(int LK_Mode, TAPYoteiRec& LK_APYotei, bool LK_FromMenu)
{
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    FAPYotei = LK_APYotei;
    FKey = 3;
    if (FFromMenu) {
        ReadYoteiConditions(SectionOf(FMode), FAPYotei);
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        cbxMonth->Clear();
        if (DM_MOSINFO) {
            DM_MOSINFO->Refresh();
            const int open = DM_MOSINFO->Tougetu();
            FFirstIdx = open - 2;
            TStringList months;
            DM_MOSINFO->SetProcYMList(FFirstIdx, open + 1, &months);
            QStringList items;
            for (int i = 0; i < months.Count(); ++i)
                items << months.Strings(i);
            cbxMonth->SetItems(items);
            const int idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd) - FFirstIdx;
            cbxMonth->SetItemIndex(idx >= 0 && idx < items.size() ? idx : 0);
        }
    }
    Arrange();
    ShowModal();
    if (FKey == 13)
        LK_APYotei = FAPYotei;
    return FKey;
}

void TFMAPYotei::SetInput(TssEdit* E, bool On)
{
    E->SetEnabled(On);
    E->SetColor(On ? kApyWhite : kApyGrey);
}

void TFMAPYotei::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool sales = IsSalesMode(FMode);
    const QString word = YoteiPartnerWord(FMode);
    const QString side = sales ? QStringLiteral("得意") : QStringLiteral("仕入");
    SetCaption(QStringLiteral("%1予定表条件指定").arg(sales ? QStringLiteral("入金") : QStringLiteral("支払")));
    chkKakekinZero->SetCaption(
        QStringLiteral("最新の%1金残高 0円の%2先は表示しない").arg(sales ? QStringLiteral("売掛") : QStringLiteral("買掛"), side));
    chkTairyuZero->SetCaption(QStringLiteral("滞留額 0円の%1先は表示しない").arg(side));
    lblTori->SetCaption(word);
    cbxSortMode->Clear();
    for (TYoteiSortMode m : {ysmCode, ysmInitial, ysmYakutei})
        cbxSortMode->AddItem(QStringLiteral(" ") + YoteiSortName(FMode, m));

    if (!IsUseTanto()) {
        chkTanto->SetChecked(false);
        chkTanto->SetEnabled(false);
    } else {
        chkTanto->SetEnabled(true);
        chkTanto->SetChecked(FAPYotei.TantoEnabled);
    }
    TantoClick();

    QString nm;
    if (chkTanto->Checked()) {
        if (FAPYotei.StartTantoCd != -1) {
            edtStartTanto->SetAsInteger(FAPYotei.StartTantoCd);
            GetTantoNameOrClear(FAPYotei.StartTantoCd, nm, true);
            pnlStartTanto->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
        if (FFromMenu && FAPYotei.EndTantoCd != -1) {
            edtEndTanto->SetAsInteger(FAPYotei.EndTantoCd);
            GetTantoNameOrClear(FAPYotei.EndTantoCd, nm, true);
            pnlEndTanto->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
    } else {
        auto name = [sales](int Code, QString& N) {
            return sales ? GetTokuNameOrClear(Code, N) : GetSireNameOrClear(Code, N);
        };
        if (FAPYotei.StartCstmCd != -1) {
            edtStartCstm->SetAsInteger(FAPYotei.StartCstmCd);
            name(FAPYotei.StartCstmCd, nm);
            pnlStartCstm->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
        if (FAPYotei.EndCstmCd != -1) {
            edtEndCstm->SetAsInteger(FAPYotei.EndCstmCd);
            name(FAPYotei.EndCstmCd, nm);
            pnlEndCstm->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
    }
    cbxSortMode->SetItemIndex(std::clamp(static_cast<int>(FAPYotei.SortMode), 0, 2));
    rdbAscend->SetChecked(FAPYotei.AscendSort);
    rdbDescend->SetChecked(!FAPYotei.AscendSort);
    chkKakekinZero->SetChecked(!FAPYotei.KakekinZeroVisible);
    chkTairyuZero->SetChecked(!FAPYotei.TairyuZeroVisible);
}

void TFMAPYotei::TantoClick()
{
    const bool on = chkTanto->Checked();
    for (TssEdit* e : {edtStartTanto, edtEndTanto})
        SetInput(e, on);
    for (TssEdit* e : {edtStartCstm, edtEndCstm})
        SetInput(e, !on);
    btnStartTanto->SetEnabled(on);
    btnEndTanto->SetEnabled(on);
    btnStartCstm->SetEnabled(!on);
    btnEndCstm->SetEnabled(!on);
    if (on) {
        edtStartCstm->Clear();
        edtEndCstm->Clear();
        pnlStartCstm->SetCaption(QString());
        pnlEndCstm->SetCaption(QString());
        pnlStartTanto->SetCaption(FFromMenu ? kApyFirst : QString());
        pnlEndTanto->SetCaption(kApyLast);
    } else {
        edtStartTanto->Clear();
        edtEndTanto->Clear();
        pnlStartTanto->SetCaption(QString());
        pnlEndTanto->SetCaption(QString());
        pnlStartCstm->SetCaption(kApyFirst);
        pnlEndCstm->SetCaption(kApyLast);
    }
}

void TFMAPYotei::TantoExit(bool IsStart)
{
    if (!chkTanto->Checked())
        return;
    TssEdit* e = IsStart ? edtStartTanto : edtEndTanto;
    TLabel* pnl = IsStart ? pnlStartTanto : pnlEndTanto;
    QString nm;
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (FFromMenu) {
        if (ApyIsEmpty(e))
            pnl->SetCaption(IsStart ? kApyFirst : kApyLast);
        else {
            GetTantoNameOrClear(ApyCodeOf(e), nm, true);
            pnl->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
        return;
    }
    // Without the menu the start staff is required; its list button and
    // cancel may still be reached.
    TWinControl* active = ActiveControl();
    QWidget* to = active ? active->Widget() : nullptr;
    const bool free = to == btnStartTanto || to == btnCancel;
    if (!ApyIsEmpty(e)) {
        if (GetTantoNameOrClear(ApyCodeOf(e), nm, true)) {
            pnl->SetCaption(QStringLiteral(" ") + nm);
            return;
        }
        e->SetText(FOldValue);
        if (!free && LastKey() != VK_F1)
            e->SetFocus();
        return;
    }
    if (free || LastKey() == VK_F1)
        return;
    pnl->SetCaption(QString());
    if (LastKey() == VK_RETURN)
        e->SetFocus();
}

void TFMAPYotei::CstmExit(bool IsStart)
{
    if (chkTanto->Checked())
        return;
    TssEdit* e = IsStart ? edtStartCstm : edtEndCstm;
    TLabel* pnl = IsStart ? pnlStartCstm : pnlEndCstm;
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (ApyIsEmpty(e)) {
        pnl->SetCaption(IsStart ? kApyFirst : kApyLast);
        return;
    }
    QString nm;
    if (IsSalesMode(FMode))
        GetTokuNameOrClear(ApyCodeOf(e), nm);
    else
        GetSireNameOrClear(ApyCodeOf(e), nm);
    pnl->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

void TFMAPYotei::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = focusWidget();
        const std::pair<TssEdit*, TssButton*> lines[] = {{edtStartCstm, btnStartCstm},
                                                         {edtEndCstm, btnEndCstm},
                                                         {edtStartTanto, btnStartTanto},
                                                         {edtEndTanto, btnEndTanto}};
        for (const auto& [e, b] : lines)
            if (f == e && b->isEnabled()) {
                Key = 0;
                b->Click();
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMAPYotei::Accept(int Tag)
{
    QString nm;
    if (chkTanto->Checked() && !FFromMenu &&
        (ApyIsEmpty(edtStartTanto) || !GetTantoNameOrClear(ApyCodeOf(edtStartTanto), nm, true))) {
        edtStartTanto->SetFocus();
        return;
    }
    if (!IsRangeInOrder(edtStartTanto->Text().trimmed(), edtEndTanto->Text().trimmed(), true)) {
        edtStartTanto->SetFocus();
        return;
    }
    if (!IsRangeInOrder(edtStartCstm->Text().trimmed(), edtEndCstm->Text().trimmed(), true)) {
        edtStartCstm->SetFocus();
        return;
    }
    if (FFromMenu) {
        if (cbxMonth->ItemIndex() < 0 || !DM_MOSINFO)
            return;
        FAPYotei.YYYYMM = DM_MOSINFO->AsInteger(FFirstIdx + cbxMonth->ItemIndex(), QStringLiteral("PROC_YM"));
    }
    FAPYotei.TantoEnabled = chkTanto->Checked();
    FAPYotei.StartTantoCd = ApyCodeOf(edtStartTanto);
    FAPYotei.EndTantoCd = FFromMenu ? ApyCodeOf(edtEndTanto) : -1;
    FAPYotei.StartCstmCd = ApyCodeOf(edtStartCstm);
    FAPYotei.EndCstmCd = ApyCodeOf(edtEndCstm);
    FAPYotei.SortMode = static_cast<TYoteiSortMode>(std::clamp(cbxSortMode->ItemIndex(), 0, 2));
    FAPYotei.AscendSort = rdbAscend->Checked();
    FAPYotei.KakekinZeroVisible = !chkKakekinZero->Checked();
    FAPYotei.TairyuZeroVisible = !chkTairyuZero->Checked();
    if (!FFromMenu) {
        FKey = 13;
        Close();
        return;
    }
    WriteYoteiConditions(SectionOf(FMode), FAPYotei);
    RunReport(Tag);
}

void TFMAPYotei::RunReport(int Tag)
{
    const QString menu = MenuString().isEmpty() ? (IsSalesMode(FMode) ? QStringLiteral("E6_2") : QStringLiteral("E7_2"))
                                                : MenuString();
    if (!CanOutputMenu(menu))
        return;
    if (YoteiRunFunc()) {
        YoteiRunFunc()(this, FAPYotei, Tag);
        return;
    }
    struct TEnd {
        TFMAPYotei* F;
        int Tag;
        ~TEnd()
        {
            if (Tag == 3)
                EndPreview();
            if (Tag == 1)
                F->EndPdfOutput();
        }
    };
    if (Tag == 1)
        BeginPdfOutput(QString());
    if (Tag == 3)
        BeginPreview();
    TEnd end{this, Tag};
    std::unique_ptr<TFMPRYotei> r(TFMQBPR_001::Create<TFMPRYotei>(this));
    r->Execute(FMode, true, FAPYotei);
}
