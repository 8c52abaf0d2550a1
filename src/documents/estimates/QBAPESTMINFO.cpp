/*
 * Shows a modal dialog that loads on/off switches and one three-way choice from the shared control
 * data, and writes them back in a single UPDATE. The constructor pairs each check box with its
 * column in FItems, and that list drives loading, enabling and storing alike, so a new switch
 * needs only one more entry. Showing the form calls LoadSettings, which also sets FReadOnly;
 * OkClick relies on that flag and goes through StoreSettings. RetKey carries the outcome back to
 * Execute.
 */
#include "documents/estimates/QBAPESTMINFO.h"

#include "shell/QBDBErrors.h"
#include "util/TDM_001.h"
#include "controls/ssMsgBar.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QFontMetrics>
#include <QGroupBox>

namespace {

// Falls back when the resource yields an empty string, so a button is not left without a caption.
QString AiResOr(int Id, const QString& Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Fallback : s;
}

// Throws instead of returning null, so the result can be used directly. The lookup is repeated on
// each call and no pointer is kept.
TFDConnection* EstmInfoConnection()
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

} // namespace

TFMQBAPESTMINFO::TFMQBAPESTMINFO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBAPESTMINFO"));
    SetCaption(QStringLiteral("入力定義"));
    SetClientSize(420, 400);
    // Enter walks past ｷｬﾝｾﾙ as past the fields; on ＯＫ it stores (the
    // form's own key handling).
    EnterPressesButton = false;
    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetBounds(16, 8, 388, 30);
    // Only a picture of a ticked box: it is in neither FItems nor FOrder, so it is not loaded,
    // stored or reached by Tab. FormShow gives it its place.
    chkMark = new TCheckBox(this, mesBar);
    chkMark->SetName(QStringLiteral("chkMark"));
    chkMark->SetChecked(true);
    chkMark->setEnabled(false);
    chkMark->setFocusPolicy(Qt::NoFocus);
    gbxItems = new QGroupBox(QStringLiteral("入力項目"), this);
    gbxItems->setGeometry(16, 42, 388, 230);
    // Column is kept as a bare pointer, so it must outlive the form, as the literals below do. Its
    // text goes unchanged into the UPDATE and must be an exact column name.
    auto box = [this](const char* Caption, const char* Column, int X, int Y) {
        auto* c = new TCheckBox(this, gbxItems);
        c->SetCaption(QString::fromUtf8(Caption));
        c->setGeometry(X, Y, 170, 24);
        FItems.push_back({c, Column});
        return c;
    };
    chkCstmNM = box("得意先名", "IS_INP_EST_CSTM_NM", 16, 24);
    chkBranchNM = box("営業所名", "IS_INP_EST_BRANCH_NM", 16, 52);
    chkAiteTanto = box("先方担当者名", "IS_INP_EST_AITE_TANTO", 16, 80);
    chkEstNo = box("見積書番号", "IS_INP_EST_NO", 16, 108);
    chkEstYMD = box("作成日", "IS_INP_EST_YMD", 16, 136);
    chkKenmei = box("見積件名", "IS_INP_EST_KENMEI", 16, 164);
    chkWtax = box("課税区分", "IS_INP_EST_WTAX", 16, 192);
    chkGoodsNM = box("商品名", "IS_INP_EST_GOODS_CD", 200, 24);
    chkGoodsType = box("規格", "IS_INP_EST_GOODS_TYPE", 200, 52);
    chkGoodsUnit = box("単位", "IS_INP_EST_GOODS_UNIT", 200, 80);
    chkCmtxRit = box("消費税率", "IS_INP_EST_CMTX_RIT", 200, 108);
    chkOtln = box("行摘要", "IS_INP_EST_MEISAI_OTLN", 200, 136);
    gbxFirst = new QGroupBox(QStringLiteral("明細行の先頭入力項目"), this);
    gbxFirst->setGeometry(16, 280, 388, 60);
    radFirst1 = new TRadioButton(this, gbxFirst);
    radFirst1->SetCaption(QStringLiteral("商品名"));
    radFirst1->setGeometry(16, 24, 100, 24);
    radFirst2 = new TRadioButton(this, gbxFirst);
    radFirst2->SetCaption(QStringLiteral("規格"));
    radFirst2->setGeometry(130, 24, 100, 24);
    radFirst3 = new TRadioButton(this, gbxFirst);
    radFirst3->SetCaption(QStringLiteral("数量"));
    radFirst3->setGeometry(244, 24, 100, 24);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(AiResOr(920, QStringLiteral("ＯＫ")));
    btnOK->SetBounds(196, 352, 100, 34);
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(AiResOr(921, QStringLiteral("ｷｬﾝｾﾙ")));
    btnCancel->Cancel = true;
    btnCancel->SetBounds(304, 352, 100, 34);
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    // Left column downwards, then the right one, the radio buttons and the two buttons; the loop
    // chains each neighbouring pair into the Tab order.
    FOrder = {chkCstmNM, chkBranchNM, chkAiteTanto, chkEstNo, chkEstYMD, chkKenmei, chkWtax, chkGoodsNM,
              chkGoodsType, chkGoodsUnit, chkCmtxRit, chkOtln, radFirst1, radFirst2, radFirst3, btnOK, btnCancel};
    for (size_t i = 1; i < FOrder.size(); ++i)
        QWidget::setTabOrder(FOrder[i - 1], FOrder[i]);
    DoCreate();
}

TFMQBAPESTMINFO::~TFMQBAPESTMINFO() { DoDestroy(); }

Word TFMQBAPESTMINFO::Execute()
{
    // Cleared before each run, so closing the window by other means cannot return the 13 of an
    // earlier run.
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBAPESTMINFO::LoadSettings()
{
    // Fetches the row again, since another user may have changed it. Without the data module all
    // boxes are cleared and the first radio button is chosen.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    for (const TItem& I : FItems)
        I.Box->SetChecked(DM_CTRLINFO && DM_CTRLINFO->AsInteger(QString::fromLatin1(I.Column)) == 1);
    const int first = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("KND_FIRST_INP_EST_MEISAI")) : 1;
    // Any value other than 2 or 3 selects the first button, so 0 or 7 still leaves exactly one
    // chosen.
    radFirst1->SetChecked(first != 2 && first != 3);
    radFirst2->SetChecked(first == 2);
    radFirst3->SetChecked(first == 3);
    FReadOnly = !CanUpdateMenu(MenuString());
    // Needs a second condition, so the loop below skips this box. While disabled it keeps its
    // loaded value, which StoreSettings writes back with the rest.
    chkEstNo->setEnabled(!FReadOnly && TLK_EXEINFO.PcRole != 1);
    for (const TItem& I : FItems)
        if (I.Box != chkEstNo)
            I.Box->setEnabled(!FReadOnly);
    radFirst1->setEnabled(!FReadOnly);
    radFirst2->setEnabled(!FReadOnly);
    radFirst3->setEnabled(!FReadOnly);
}

void TFMQBAPESTMINFO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The message shows a sample of the mark in the gap before "印": a
    // full-width blank, widened by a half-width one where a full-width
    // letter is no wider than the box. A half-width blank of a proportional
    // face is narrower than a letter, so more follow until the box fits
    // between the words; the box is centred in the gap as the bar draws it.
    const QFontMetrics fm(mesBar->MessageLabel()->font());
    const QString lead = QStringLiteral("入力する項目に");
    const int box = 17;
    QString blank = QStringLiteral("　");
    if (fm.horizontalAdvance(QStringLiteral("Ｗ")) <= box)
        blank += u' ';
    // The limit of 8 characters ends the loop even if the font gives blanks hardly any width.
    while (fm.horizontalAdvance(blank) < box && blank.size() < 8)
        blank += u' ';
    mesBar->SetCaption(lead + blank + QStringLiteral("印を付けてください。"));
    // For example, with the lead 98 pixels wide and 119 with the blank, the gap is 21 and the
    // 17-pixel box starts 2 pixels into it, 100 from the label's left edge.
    const int gap = fm.horizontalAdvance(lead + blank) - fm.horizontalAdvance(lead);
    const int x = mesBar->MessageLabel()->x() + fm.horizontalAdvance(lead) + (gap - box) / 2;
    chkMark->setGeometry(x, (mesBar->height() - box) / 2, box, box);
    chkMark->raise();
    // Must come before setFocus: it decides whether the box is enabled, and Qt gives no focus to a
    // disabled widget.
    LoadSettings();
    chkCstmNM->setFocus();
}

bool TFMQBAPESTMINFO::StoreSettings()
{
    if (FReadOnly)
        return false;
    QStringList sets;
    QVariantList values;
    for (const TItem& I : FItems) {
        // Both %1 marks take the same name, giving "IS_INP_EST_NO = :IS_INP_EST_NO". The values
        // are appended in the same order as the assignments; keep the two lists in step.
        sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(I.Column));
        values << (I.Box->Checked() ? 1 : 0);
    }
    sets << QStringLiteral("KND_FIRST_INP_EST_MEISAI = :KND_FIRST_INP_EST_MEISAI");
    // An out-of-range value that was loaded as the first button is stored as 1.
    values << (radFirst2->Checked() ? 2 : radFirst3->Checked() ? 3 : 1);
    try {
        // There is no WHERE clause, so this relies on the table holding just the one control row.
        EstmInfoConnection()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1").arg(sets.join(QStringLiteral(", "))),
                                      values);
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        return false;
    }
    // Brings the shared copy in line with the database, so its other readers see the new settings.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    return true;
}

void TFMQBAPESTMINFO::OkClick()
{
    if (FReadOnly) {
        RetKey = 0;
        Close();
        return;
    }
    // A failed update leaves the dialog open with the choices intact, so the user can try again or
    // cancel.
    if (!StoreSettings())
        return;
    RetKey = 13;
    Close();
}

void TFMQBAPESTMINFO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = focusWidget();
    // Zeroing Key marks it as handled; F1 on the first field stops here and does not reach the
    // base class.
    if (Key == VK_F1 && f == chkCstmNM) {
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && f == btnOK) {
        Key = 0;
        OkClick();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
