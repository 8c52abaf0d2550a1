#include "reports/QBAPKakekin.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace {

constexpr TColor kApkWhite = static_cast<TColor>(0xFFFFFF);
constexpr TColor kApkGrey = static_cast<TColor>(0xEEEEEE);
const QString kApkFirst = QStringLiteral(" 最初から");
const QString kApkLast = QStringLiteral(" 最後まで");

int ApkCodeOf(const TssEdit* E)
{
    bool ok = false;
    const int v = E->Text().trimmed().toInt(&ok);
    return ok ? v : -1;
}

bool ApkIsEmpty(const TssEdit* E)
{
    return E->Text().trimmed().isEmpty();
}

} // namespace

TFMAPKakekin::TFMAPKakekin(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMAPKakekin"));
    setProperty("QBClassName", QStringLiteral("TFMAPKakekin"));
    SetClientSize(520, 570);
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
    chkTanto = check(this, QStringLiteral("chkTanto"), 16, 8, 480);
    chkTanto->SetCaption(QStringLiteral("担当者別に改ページする (担当者毎の小計を出力する)"));

    gbRange = new QGroupBox(QStringLiteral("範囲指定"), this);
    lblTori = label(gbRange, QString(), 12, 26, 60);
    label(gbRange, QStringLiteral("開始"), 76, 26, 36);
    edtStartCstm = edit(gbRange, QStringLiteral("edtStartCstm"), 112, 23);
    pnlStartCstm = label(gbRange, QString(), 186, 26, 230);
    btnStartCstm = button(gbRange, QStringLiteral("btnStartCstm"), LoadStr(923), 424, 22, 60);
    label(gbRange, QStringLiteral("終了"), 76, 56, 36);
    edtEndCstm = edit(gbRange, QStringLiteral("edtEndCstm"), 112, 53);
    pnlEndCstm = label(gbRange, QString(), 186, 56, 230);
    btnEndCstm = button(gbRange, QStringLiteral("btnEndCstm"), LoadStr(923), 424, 52, 60);
    lblTanto = label(gbRange, QStringLiteral("担当者"), 12, 90, 60);
    lblTantoStart = label(gbRange, QStringLiteral("開始"), 76, 90, 36);
    edtStartTanto = edit(gbRange, QStringLiteral("edtStartTanto"), 112, 87);
    pnlStartTanto = label(gbRange, QString(), 186, 90, 230);
    btnStartTanto = button(gbRange, QStringLiteral("btnStartTanto"), LoadStr(923), 424, 86, 60);
    lblTantoEnd = label(gbRange, QStringLiteral("終了"), 76, 120, 36);
    edtEndTanto = edit(gbRange, QStringLiteral("edtEndTanto"), 112, 117);
    pnlEndTanto = label(gbRange, QString(), 186, 120, 230);
    btnEndTanto = button(gbRange, QStringLiteral("btnEndTanto"), LoadStr(923), 424, 116, 60);

    gbSort = new QGroupBox(QStringLiteral("表示順番"), this);
    cbxSortMode = new TssComboBox(this, gbSort);
    cbxSortMode->SetName(QStringLiteral("cbxSortMode"));
    cbxSortMode->SetStyle(csDropDownList);
    cbxSortMode->SetBounds(12, 24, 200, 26);
    rdbAscend = radio(gbSort, QStringLiteral("rdbAscend"), QStringLiteral("昇順"), 240, 25, 80);
    rdbDescend = radio(gbSort, QStringLiteral("rdbDescend"), QStringLiteral("降順"), 330, 25, 80);

    gbRank = new QGroupBox(QStringLiteral("順位指定"), this);
    edtRankStart = edit(gbRank, QStringLiteral("edtRankStart"), 12, 24);
    label(gbRank, QStringLiteral("位　～"), 88, 27, 50);
    edtRankEnd = edit(gbRank, QStringLiteral("edtRankEnd"), 140, 24);
    label(gbRank, QStringLiteral("位"), 216, 27, 20);
    for (TssEdit* e : {edtRankStart, edtRankEnd})
        e->SetNumFormat(QString());

    gbJyoken = new QGroupBox(QStringLiteral("条件指定"), this);
    chkKakekinZeroVisible = check(gbJyoken, QStringLiteral("chkKakekinZeroVisible"), 12, 22, 470);
    chkUchiwakeVisible = check(gbJyoken, QStringLiteral("chkUchiwakeVisible"), 12, 50, 470);

    gbGyo = new QGroupBox(QStringLiteral("１頁行数"), this);
    rdb24 = radio(gbGyo, QStringLiteral("rdb24"), QStringLiteral("２４行"), 12, 22, 100);
    rdb30 = radio(gbGyo, QStringLiteral("rdb30"), QStringLiteral("３０行"), 130, 22, 100);

    btnOK = button(this, QStringLiteral("btnOK"), LoadStr(920), 300, 0, 100);
    btnCancel = button(this, QStringLiteral("btnCancel"), LoadStr(921), 408, 0, 100);
    btnOK->OnClick = [this](TObject*) { Accept(); };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };

    QObject::connect(chkTanto, &QAbstractButton::toggled, this, [this](bool) { TantoClick(); });
    QObject::connect(cbxSortMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
                     [this](int) { SortModeChange(); });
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

TFMAPKakekin::~TFMAPKakekin()
{
    DoDestroy();
}

void TFMAPKakekin::LayoutStaffRange()
{
    const bool range = FFromMenu;
    lblTantoStart->setVisible(range);
    lblTantoEnd->setVisible(range);
    edtEndTanto->setVisible(range);
    pnlEndTanto->setVisible(range);
    btnEndTanto->setVisible(range);
    const int height = range ? 570 : 540;
    int y = 38;
    const int rangeH = range ? 156 : 126;
    gbRange->setGeometry(8, y, 504, rangeH);
    y += rangeH + 8;
    for (auto [g, h] : {std::pair<QGroupBox*, int>{gbSort, 62}, {gbRank, 62}, {gbJyoken, 84}, {gbGyo, 56}}) {
        g->setGeometry(8, y, 504, h);
        y += h + 8;
    }
    SetClientSize(520, height);
    btnOK->SetBounds(300, height - 40, 100, 32);
    btnCancel->SetBounds(408, height - 40, 100, 32);
}

Word TFMAPKakekin::Execute(int LK_Mode, TAPKakekinRec& LK_APKakekin, bool LK_FromMenu)
{
    FMode = LK_Mode;
    FFromMenu = LK_FromMenu;
    FAPKakekin = LK_APKakekin;
    FKey = 3;
    LayoutStaffRange();
    ShowModal();
    if (FKey == 13)
        LK_APKakekin = FAPKakekin;
    return FKey;
}

void TFMAPKakekin::SetInput(TssEdit* E, bool On)
{
    E->SetEnabled(On);
    E->SetColor(On ? kApkWhite : kApkGrey);
}

void TFMAPKakekin::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool sales = IsSalesMode(FMode);
    if (FMode == 100 || FMode == 200) {
        SetCaption(QStringLiteral("%1掛金残高一覧表条件指定").arg(sales ? QStringLiteral("売") : QStringLiteral("買")));
        chkKakekinZeroVisible->SetCaption(QStringLiteral("%1掛金残高 0円の%2先は表示しない")
                                              .arg(sales ? QStringLiteral("売") : QStringLiteral("買"),
                                                   sales ? QStringLiteral("得意") : QStringLiteral("仕入")));
        chkUchiwakeVisible->SetCaption(
            QStringLiteral("当月%1額の内訳を印刷する").arg(sales ? QStringLiteral("回収") : QStringLiteral("支払")));
    }
    lblTori->SetCaption(sales ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    cbxSortMode->Clear();
    for (int i = 0; i < 3; ++i)
        cbxSortMode->AddItem(sales ? KakekinSortCaptionsUri[i] : KakekinSortCaptionsSire[i]);
    cbxSortMode->SetItemIndex(0);
    SortModeChange();

    if (!IsUseTanto()) {
        chkTanto->SetChecked(false);
        chkTanto->SetEnabled(false);
    } else {
        chkTanto->SetEnabled(true);
        chkTanto->SetChecked(FAPKakekin.TantoEnabled);
    }
    TantoClick();

    QString nm;
    if (chkTanto->Checked()) {
        if (FAPKakekin.StartTantoCd != -1) {
            edtStartTanto->SetAsInteger(FAPKakekin.StartTantoCd);
            GetTantoNameOrClear(FAPKakekin.StartTantoCd, nm, true);
            pnlStartTanto->SetCaption(QStringLiteral(" ") + nm);
        }
        if (FAPKakekin.EndTantoCd != -1) {
            edtEndTanto->SetAsInteger(FAPKakekin.EndTantoCd);
            GetTantoNameOrClear(FAPKakekin.EndTantoCd, nm, true);
            pnlEndTanto->SetCaption(QStringLiteral(" ") + nm);
        }
    } else {
        auto name = [sales](int Code, QString& N) {
            return sales ? GetTokuNameOrClear(Code, N) : GetSireNameOrClear(Code, N);
        };
        if (FAPKakekin.StartCstmCd != -1) {
            edtStartCstm->SetAsInteger(FAPKakekin.StartCstmCd);
            name(FAPKakekin.StartCstmCd, nm);
            pnlStartCstm->SetCaption(QStringLiteral(" ") + nm);
        }
        if (FAPKakekin.EndCstmCd != -1) {
            edtEndCstm->SetAsInteger(FAPKakekin.EndCstmCd);
            name(FAPKakekin.EndCstmCd, nm);
            pnlEndCstm->SetCaption(QStringLiteral(" ") + nm);
        }
    }
    const int sort = std::clamp(static_cast<int>(FAPKakekin.SortMode), 0, 2);
    cbxSortMode->SetItemIndex(sort);
    SortModeChange();
    rdbAscend->SetChecked(FAPKakekin.AscendSort);
    rdbDescend->SetChecked(!FAPKakekin.AscendSort);
    if (FAPKakekin.RankingStart > 0 && edtRankStart->isEnabled())
        edtRankStart->SetAsInteger(FAPKakekin.RankingStart);
    if (FAPKakekin.RankingEnd > 0 && edtRankEnd->isEnabled())
        edtRankEnd->SetAsInteger(FAPKakekin.RankingEnd);
    chkKakekinZeroVisible->SetChecked(!FAPKakekin.KakekinZeroVisible);
    chkUchiwakeVisible->SetChecked(FAPKakekin.UchiwakeVisible);
    rdb30->SetChecked(FAPKakekin.PrtGyoCount == 30);
    rdb24->SetChecked(FAPKakekin.PrtGyoCount != 30);
    // From the batch print the caller's staff choice stands.
    if (FFromMenu)
        chkTanto->SetEnabled(false);
}

void TFMAPKakekin::SortModeChange()
{
    const bool on = cbxSortMode->ItemIndex() == 2;
    gbRank->setEnabled(on);
    for (TssEdit* e : {edtRankStart, edtRankEnd}) {
        if (!on)
            e->Clear();
        SetInput(e, on);
    }
}

void TFMAPKakekin::TantoClick()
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
        pnlStartTanto->SetCaption(FFromMenu ? kApkFirst : QString());
        pnlEndTanto->SetCaption(kApkLast);
    } else {
        edtStartTanto->Clear();
        edtEndTanto->Clear();
        pnlStartTanto->SetCaption(QString());
        pnlEndTanto->SetCaption(QString());
        pnlStartCstm->SetCaption(kApkFirst);
        pnlEndCstm->SetCaption(kApkLast);
    }
}

void TFMAPKakekin::TantoExit(bool IsStart)
{
    if (!chkTanto->Checked())
        return;
    TssEdit* e = IsStart ? edtStartTanto : edtEndTanto;
    TLabel* pnl = IsStart ? pnlStartTanto : pnlEndTanto;
    QString nm;
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (FFromMenu) {
        if (ApkIsEmpty(e))
            pnl->SetCaption(IsStart ? kApkFirst : kApkLast);
        else {
            GetTantoNameOrClear(ApkCodeOf(e), nm, true);
            pnl->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
        }
        return;
    }
    // The list button of the start staff and the cancel button may be
    // reached without a valid code.
    TWinControl* active = ActiveControl();
    QWidget* to = active ? active->Widget() : nullptr;
    const bool free = to == btnStartTanto || to == btnCancel;
    if (!ApkIsEmpty(e)) {
        if (GetTantoNameOrClear(ApkCodeOf(e), nm, true)) {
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

void TFMAPKakekin::CstmExit(bool IsStart)
{
    if (chkTanto->Checked())
        return;
    TssEdit* e = IsStart ? edtStartCstm : edtEndCstm;
    TLabel* pnl = IsStart ? pnlStartCstm : pnlEndCstm;
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (ApkIsEmpty(e)) {
        pnl->SetCaption(IsStart ? kApkFirst : kApkLast);
        return;
    }
    QString nm;
    if (IsSalesMode(FMode))
        GetTokuNameOrClear(ApkCodeOf(e), nm);
    else
        GetSireNameOrClear(ApkCodeOf(e), nm);
    pnl->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

void TFMAPKakekin::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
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

void TFMAPKakekin::Accept()
{
    QString nm;
    if (chkTanto->Checked() && !FFromMenu &&
        (ApkIsEmpty(edtStartTanto) || !GetTantoNameOrClear(ApkCodeOf(edtStartTanto), nm, true))) {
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
    if (!IsRangeInOrder(edtRankStart->Text().trimmed(), edtRankEnd->Text().trimmed(), true)) {
        edtRankStart->SetFocus();
        return;
    }
    FAPKakekin.TantoEnabled = chkTanto->Checked();
    FAPKakekin.StartTantoCd = ApkCodeOf(edtStartTanto);
    FAPKakekin.EndTantoCd = ApkCodeOf(edtEndTanto);
    FAPKakekin.StartCstmCd = ApkCodeOf(edtStartCstm);
    FAPKakekin.EndCstmCd = ApkCodeOf(edtEndCstm);
    FAPKakekin.SortMode = static_cast<TKakekinSortMode>(std::clamp(cbxSortMode->ItemIndex(), 0, 2));
    FAPKakekin.AscendSort = rdbAscend->Checked();
    FAPKakekin.RankingStart = std::max(0, ApkCodeOf(edtRankStart));
    FAPKakekin.RankingEnd = std::max(0, ApkCodeOf(edtRankEnd));
    FAPKakekin.KakekinZeroVisible = !chkKakekinZeroVisible->Checked();
    FAPKakekin.UchiwakeVisible = chkUchiwakeVisible->Checked();
    FAPKakekin.PrtGyoCount = rdb30->Checked() ? 30 : 24;
    FKey = 13;
    Close();
}
