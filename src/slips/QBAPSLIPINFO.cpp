/*
 * Edits the slip input settings held in QB_CTRLINFO, for sales slips or for the other kind, whose
 * columns carry the suffix 2. Execute stores the kind and shows the dialog; FormShow then loads
 * the row into the controls, and OkClick writes them back in one transaction. Items ties the check
 * boxes to their columns for both loading and saving, while UpdateSql lists the columns again for
 * the statement, so the two lists must agree. Execute answers 13 only after a committed save,
 * otherwise 0.
 */
#include "slips/QBAPSLIPINFO.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssMsgBar.h"
#include "shell/QBDBErrors.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>

namespace {

// Owner is the form, while Parent is the group box, so X and Y count from the group's corner. The
// width of 150 fits the columns at 16, 180 and 344, which lie 164 apart.
TssCheckBox* InfoBox(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y)
{
    auto* c = new TssCheckBox(Owner, Parent);
    c->SetName(Name);
    c->SetCaption(Caption);
    c->setGeometry(X, Y, 150, 24);
    return c;
}

TssRadioButton* InfoRadio(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X,
                          int Y)
{
    auto* r = new TssRadioButton(Owner, Parent);
    r->SetName(Name);
    r->SetCaption(Caption);
    r->setGeometry(X, Y, 110, 24);
    return r;
}

} // namespace

TFMQBAPSLIPINFO::TFMQBAPSLIPINFO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBAPSLIPINFO"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSLIPINFO"));
    SetCaption(QStringLiteral("入力定義"));
    SetClientSize(560, 470);

    gbxInput = new QGroupBox(QStringLiteral("入力項目"), this);
    gbxInput->setObjectName(QStringLiteral("gbxInput"));
    gbxInput->setGeometry(12, 8, 536, 260);
    // Seven rows 30 apart run from y = 24 to y = 204; the last ends at 228, inside the group's
    // height of 260. A further row at 234 would end at 258, just above the frame.
    int y = 24;
    ckxCstmNM = InfoBox(this, gbxInput, QStringLiteral("ckxCstmNM"), QStringLiteral("得意先名"), 16, y);
    ckxBranchNM = InfoBox(this, gbxInput, QStringLiteral("ckxBranchNM"), QStringLiteral("営業所名"), 180, y);
    y += 30;
    ckxTantoCD = InfoBox(this, gbxInput, QStringLiteral("ckxTantoCD"), QStringLiteral("担当者コード"), 16, y);
    ckxMustTantoCD = InfoBox(this, gbxInput, QStringLiteral("ckxMustTantoCD"), QStringLiteral("必須入力とする"), 180, y);
    y += 30;
    ckxClssCD = InfoBox(this, gbxInput, QStringLiteral("ckxClssCD"), QStringLiteral("部門コード"), 16, y);
    ckxMustClssCD = InfoBox(this, gbxInput, QStringLiteral("ckxMustClssCD"), QStringLiteral("必須入力とする"), 180, y);
    y += 30;
    ckxSlipNo = InfoBox(this, gbxInput, QStringLiteral("ckxSlipNo"), QStringLiteral("伝票番号"), 16, y);
    ckxWTAX = InfoBox(this, gbxInput, QStringLiteral("ckxWTAX"), QStringLiteral("課税区分"), 180, y);
    y += 30;
    ckxGoodsNM = InfoBox(this, gbxInput, QStringLiteral("ckxGoodsNM"), QStringLiteral("商品名"), 16, y);
    ckxGoodsType = InfoBox(this, gbxInput, QStringLiteral("ckxGoodsType"), QStringLiteral("規格"), 180, y);
    ckxGoodsUnit = InfoBox(this, gbxInput, QStringLiteral("ckxGoodsUnit"), QStringLiteral("単位"), 344, y);
    y += 30;
    ckxCmtxRit = InfoBox(this, gbxInput, QStringLiteral("ckxCmtxRit"), QStringLiteral("消費税率"), 16, y);
    ckxKind = InfoBox(this, gbxInput, QStringLiteral("ckxKind"), QStringLiteral("事業区分"), 180, y);
    y += 30;
    ckxLineOTLN = InfoBox(this, gbxInput, QStringLiteral("ckxLineOTLN"), QStringLiteral("行摘要"), 16, y);
    ckxOTLN = InfoBox(this, gbxInput, QStringLiteral("ckxOTLN"), QStringLiteral("伝票摘要"), 180, y);

    gbxFirst = new QGroupBox(QStringLiteral("明細行の先頭入力項目"), this);
    gbxFirst->setObjectName(QStringLiteral("gbxFirst"));
    gbxFirst->setGeometry(12, 276, 536, 56);
    rabGoodsNM = InfoRadio(this, gbxFirst, QStringLiteral("rabGoodsNM"), QStringLiteral("商品名"), 16, 22);
    rabGoodsType = InfoRadio(this, gbxFirst, QStringLiteral("rabGoodsType"), QStringLiteral("規格"), 180, 22);
    rabGoodsSuu = InfoRadio(this, gbxFirst, QStringLiteral("rabGoodsSuu"), QStringLiteral("数量"), 344, 22);

    gbxYotei = new QGroupBox(QStringLiteral("請求日／入金予定日の表示"), this);
    gbxYotei->setObjectName(QStringLiteral("gbxYotei"));
    gbxYotei->setGeometry(12, 340, 536, 56);
    rabBilYotei = InfoRadio(this, gbxYotei, QStringLiteral("rabBilYotei"), QStringLiteral("請求日"), 16, 22);
    rabRcvYotei = InfoRadio(this, gbxYotei, QStringLiteral("rabRcvYotei"), QStringLiteral("入金予定日"), 180, 22);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(290, 404, 120, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(424, 404, 120, 30);

    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetImageType(TssMsgBarImageType::itHeart);
    mesBar->SetBounds(12, 440, 536, 26);
    // A picture of a tick inside the message text, not a setting: it is disabled, takes no focus
    // and is not among Items, so it is never saved. PlaceMark gives it its position.
    ckxMark = new QCheckBox(mesBar);
    ckxMark->setObjectName(QStringLiteral("ckxMark"));
    ckxMark->setChecked(true);
    ckxMark->setEnabled(false);
    ckxMark->setFocusPolicy(Qt::NoFocus);

    // Qt emits clicked for the user's presses but not for setChecked, so loading the settings does
    // not run ApplyEnabling; FormShow calls it once everything is loaded.
    QObject::connect(ckxTantoCD, &QCheckBox::clicked, this, [this] { ApplyEnabling(); });
    QObject::connect(ckxClssCD, &QCheckBox::clicked, this, [this] { ApplyEnabling(); });
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    DoCreate();
}

TFMQBAPSLIPINFO::~TFMQBAPSLIPINFO()
{
    DoDestroy();
}

// Column names stand here without the suffix 2; LoadSettings and UpdateSql add it for the other
// slip kind. The flag at the end marks a column that only sales slips have, which loading and
// saving skip otherwise. The name is also the parameter name after a "P", so a box added here
// needs its column in UpdateSql too.
std::vector<TFMQBAPSLIPINFO::TItem> TFMQBAPSLIPINFO::Items() const
{
    return {{ckxCstmNM, "IS_INP_CSTM_NM", false},       {ckxBranchNM, "IS_INP_BRANCH_NM", false},
            {ckxTantoCD, "IS_INP_TANTO_CD", false},     {ckxMustTantoCD, "IS_MUST_TANTO_CD", false},
            {ckxClssCD, "IS_INP_CLSS_CD", false},       {ckxMustClssCD, "IS_MUST_CLSS_CD", false},
            {ckxSlipNo, "IS_INP_SLIP_NO", false},       {ckxWTAX, "IS_INP_WTAX", false},
            {ckxGoodsNM, "IS_INP_GOODS_CD", false},     {ckxGoodsType, "IS_INP_GOODS_TYPE", false},
            {ckxGoodsUnit, "IS_INP_UNIT", false},       {ckxCmtxRit, "IS_INP_CMTX_RIT", false},
            {ckxKind, "IS_INP_KIND", true},             {ckxLineOTLN, "IS_INP_MEISAI_OTLN", false},
            {ckxOTLN, "IS_INP_DENPYO_OTLN", false}};
}

QString TFMQBAPSLIPINFO::UpdateSql(bool Sales)
{
    static const char* const columns[] = {"IS_INP_CSTM_NM",   "IS_INP_BRANCH_NM",  "IS_INP_TANTO_CD",
                                          "IS_MUST_TANTO_CD", "IS_INP_CLSS_CD",    "IS_MUST_CLSS_CD",
                                          "IS_INP_SLIP_NO",   "IS_INP_WTAX",       "IS_INP_GOODS_CD",
                                          "IS_INP_GOODS_TYPE", "IS_INP_UNIT",      "IS_INP_CMTX_RIT",
                                          "IS_INP_MEISAI_OTLN", "IS_INP_DENPYO_OTLN", "KND_FIRST_INP_MEISAI"};
    QStringList sets;
    // The %1 marks the place of the suffix and is filled in at the end. IS_INP_WTAX becomes
    // "IS_INP_WTAX = :PIS_INP_WTAX" for sales and "IS_INP_WTAX2 = :PIS_INP_WTAX" otherwise; the
    // parameter keeps its name, so OkClick can bind without regard to the kind.
    for (const char* c : columns)
        sets << QString::fromLatin1(c) + QStringLiteral("%1 = :P") + QString::fromLatin1(c);
    QString sql = QStringLiteral("UPDATE QB_CTRLINFO SET ") + sets.join(QStringLiteral(", "));
    // IS_DSP_RCV_YOTEI carries no %1 because it exists for sales alone. With these two a sales
    // statement has 17 parameters, the other 15, the same numbers that OkClick collects.
    if (Sales)
        sql += QStringLiteral(", IS_INP_KIND%1 = :PIS_INP_KIND, IS_DSP_RCV_YOTEI = :PIS_DSP_RCV_YOTEI");
    return sql.replace(QStringLiteral("%1"), Sales ? QString() : QStringLiteral("2"));
}

void TFMQBAPSLIPINFO::LoadSettings()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT * FROM QB_CTRLINFO"));
    q.Open();
    const QString suffix = IsSales() ? QString() : QStringLiteral("2");
    // A column the table lacks, or a table without a row, reads as 0, so the box ends up unticked
    // instead of the load failing.
    auto value = [&q](const QString& Column) {
        TField* f = q.FindField(Column);
        return f && !q.Eof() ? f->AsInteger() : 0;
    };
    for (const TItem& i : Items()) {
        if (i.SalesOnly && !IsSales()) {
            // The dialog may have shown sales settings before; clearing the box keeps that tick
            // from staying behind.
            i.Box->SetChecked(false);
            continue;
        }
        i.Box->SetChecked(value(QString::fromLatin1(i.Column) + suffix) == 1);
    }
    const int first = value(QStringLiteral("KND_FIRST_INP_MEISAI") + suffix);
    rabGoodsType->SetChecked(first == 2);
    rabGoodsSuu->SetChecked(first == 3);
    // Any value other than 2 and 3, including the 0 of a missing column, falls to the goods name,
    // so one of the three is always chosen.
    rabGoodsNM->SetChecked(first != 2 && first != 3);
    if (IsSales()) {
        const bool rcv = value(QStringLiteral("IS_DSP_RCV_YOTEI")) == 1;
        rabRcvYotei->SetChecked(rcv);
        rabBilYotei->SetChecked(!rcv);
    }
    q.Close();
}

// Depends on the ticks already being loaded, and runs again when either input box is clicked.
// Without DM_CTRLINFO the two code boxes are disabled, while the goods boxes stay usable because
// the line kind then counts as 1.
void TFMQBAPSLIPINFO::ApplyEnabling()
{
    const int useTanto = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) : 0;
    const int useClss = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_CLSS")) : 0;
    ckxTantoCD->SetEnabled(useTanto == 1);
    ckxClssCD->SetEnabled(useClss == 1);
    // A required box only beside a ticked, usable input box.
    for (auto [input, must] : {std::pair{ckxTantoCD, ckxMustTantoCD}, std::pair{ckxClssCD, ckxMustClssCD}}) {
        // isEnabled reflects the two calls just above, so they must come first. A ticked box whose
        // code is not in use counts as off.
        const bool on = input->isEnabled() && input->Checked();
        must->SetEnabled(on);
        // OkClick saves the tick of a disabled box as well, so the required box has to be cleared
        // here, or a code that is not entered would be stored as required. The input box itself
        // keeps its tick and is saved with it.
        if (!on)
            must->SetChecked(false);
    }
    // Amount-only lines have no goods fields; the boxes keep their values.
    const int lineKind = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(IsSales() ? QStringLiteral("KND_UR_INP")
                                                                        : QStringLiteral("KND_SI_INP"))
                                     : 1;
    for (TssCheckBox* c : {ckxGoodsNM, ckxGoodsType, ckxGoodsUnit})
        c->SetEnabled(lineKind == 1);
}

// Measures with the bar's own font, since the room for the 17-pixel box depends on it. The
// full-width Ｗ stands in for the width of the full-width blank.
void TFMQBAPSLIPINFO::PlaceMark()
{
    // The mark stands in the text where a full-width blank (and, when the
    // blank is narrower than the box, a half-width one) leaves room.
    // The bar's text begins 25 pixels in, after its heart.
    const QFontMetrics fm(mesBar->MessageLabel()->font());
    const int wide = fm.horizontalAdvance(QStringLiteral("Ｗ"));
    const bool oneBlank = wide > 17;
    mesBar->SetCaption(oneBlank ? QStringLiteral("入力する項目に　印を付けてください。")
                                : QStringLiteral("入力する項目に　 印を付けてください。"));
    const int gap = oneBlank ? wide : wide + fm.horizontalAdvance(QStringLiteral("W"));
    // Centres the box in the gap. With 20-pixel characters the seven before the blank take 140,
    // the gap is 20, and left is 140 + 1 + 25 = 166. With 16-pixel ones and a half-width W of 8,
    // the gap is 24 and left is 112 + 3 + 25 = 140.
    const int left = fm.horizontalAdvance(QStringLiteral("入力する項目に")) + (gap - 17) / 2 + 25;
    ckxMark->setGeometry(left, (mesBar->height() - 17) / 2, 17, 17);
    ckxMark->raise();
}

Word TFMQBAPSLIPINFO::Execute(const QString& Kbn)
{
    // Stored before ShowModal, because FormShow runs inside that call and already asks for the
    // slip kind.
    FKbn = Kbn;
    RetKey = 0;
    ShowModal();
    return RetKey;
}

// Answers false and leaves the dialog open, with the choices still in it, when the change is not
// allowed or the save fails. Both permission checks come before anything is read from the controls
// or written.
bool TFMQBAPSLIPINFO::OkClick()
{
    // The settings belong to every workstation of the company.
    // A peer PC works on a copy that the next master copy replaces:
    // a change made there would be lost.
    if (TLK_EXEINFO.PcRole == 1) {
        ErrorMessage(QStringLiteral("ピアＰＣでは入力定義を変更できません。"), {dbkOk}, dbkOk, 0);
        return false;
    }
    if (!CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("入力定義を変更する権限がありません。"), {dbkOk}, dbkOk, 0);
        return false;
    }
    const bool sales = IsSales();
    QVariantMap values;
    for (const TItem& i : Items()) {
        if (i.SalesOnly && !sales)
            continue;
        values.insert(QStringLiteral("P") + QString::fromLatin1(i.Column), i.Box->Checked() ? 1 : 0);
    }
    // The same codes LoadSettings reads: 2 for the type, 3 for the quantity, 1 for the goods name
    // and also when no button is checked.
    values.insert(QStringLiteral("PKND_FIRST_INP_MEISAI"),
                  rabGoodsType->Checked() ? 2 : rabGoodsSuu->Checked() ? 3 : 1);
    if (sales)
        values.insert(QStringLiteral("PIS_DSP_RCV_YOTEI"), rabBilYotei->Checked() ? 0 : 1);
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    try {
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        q.SQL->SetText(UpdateSql(sales));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.ParamByName(it.key())->AsInteger = it.value().toInt();
        q.ExecSQL();
        // The UPDATE has no WHERE, so it relies on the table holding a single row. No row or more
        // than one is treated as an error before the commit is reached.
        if (q.RowsAffected() != 1)
            RaiseRowChangedError(q.SQL->Text());
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 0, 0);
        return false;
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Set only after the commit, so 13 tells the caller that the settings really are stored.
    RetKey = 13;
    Close();
    return true;
}

// The order matters: LoadSettings sets the ticks, and ApplyEnabling then judges the required boxes
// by them. The other way round, it would work on the ticks of the previous showing. The caption
// and the visible groups are set on every show, because the same dialog can be run for either slip
// kind.
void TFMQBAPSLIPINFO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    ckxCstmNM->SetCaption(IsSales() ? QStringLiteral("得意先名") : QStringLiteral("仕入先名"));
    LoadSettings();
    ckxKind->SetEnabled(IsSales());
    gbxYotei->setVisible(IsSales());
    ApplyEnabling();
    PlaceMark();
}

void TFMQBAPSLIPINFO::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    ckxCstmNM->setFocus();
}

void TFMQBAPSLIPINFO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Nothing before the first box.
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == ckxCstmNM) {
        // The qualified call passes over TFMWGPR_031's own handling and gives the key to
        // TFMWGPR_001 directly. Key is a reference, so it is zeroed only after that call, which
        // still needs to see the real key.
        TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
        Key = 0;
        return;
    }
    // Only ＯＫ takes Enter as its press; on ｷｬﾝｾﾙ Enter goes on to the
    // next control, so Entering through the dialog never drops the choices.
    if (Key == VK_RETURN && Shift.Empty() && focusWidget() == btnCancel) {
        TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
        Key = 0;
        // Moves on from the button in place of the inherited Enter handling, which is not reached
        // from here.
        MoveField(true);
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
