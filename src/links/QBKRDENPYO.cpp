/*
 * Runs the dialog that cuts slip data out to a text file: sales and receipts in mode 100,
 * purchases and payments in mode 200. Prepare loads the default conditions into LK_APIPDT and
 * keeps a copy in IN_APIPDT; ShowConditions puts a condition record on the three tab pages and
 * FillConditions reads the pages back into LK_APIPDT. An export runs CheckAll, the output right
 * check, FillConditions, MakeRequest, KRBuildSlipRows and ExportRows in that order and stops at
 * the first failure. Field exits, the selection lists and the F1, F2, F6 and Enter keys work on
 * the same edits, and bF1Flg tells the exit handlers that a field is being left backwards.
 */
#include "links/QBKRDENPYO.h"

#include "controls/ssEditBase.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBAPSlipMei.h"
#include "inquiry/QBMBAPSLIP.h"
#include "masters/QBSLKOZA.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssAppDate.h"
#include "util/ssCSV.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>

#include <memory>

namespace {

// Returns -1 when the text does not parse as a number. The condition record uses -1 for "no
// condition", so an emptied code field becomes an open condition, while a typed 0 stays the code
// 0.
int KdKRCodeOf(const TssEdit* E)
{
    qint64 v = 0;
    return ParseGroupedInteger(E->Text(), v) ? int(v) : -1;
}

}  // namespace

// The order of the steps matters: the controls come first, then their own enter and exit handlers,
// then the F1 wrappers, which capture the handlers already set. A handler assigned to one of the
// wrapped fields after that would replace the wrapper, and the field would no longer take its old
// value back on F1.
TFMQBKRDENPYO::TFMQBKRDENPYO(TComponent* AOwner) : TFMQBKRBase(AOwner)
{
    SetName(QStringLiteral("FMQBKRDENPYO"));
    setProperty("QBClassName", QStringLiteral("TFMQBKRDENPYO"));
    SetCaption(QStringLiteral("伝票情報の切り出し"));
    const int w = 760;
    const TssControlMaker make{this, 26};
    auto* gbKind = new QGroupBox(QStringLiteral("取引の内容"), this);
    gbKind->setGeometry(8, 8, 240, 80);
    rbUriage = make.radio(gbKind, "rbUriage", QStringLiteral("売上データ"), 14, 22, 200);
    rbNyukin = make.radio(gbKind, "rbNyukin", QStringLiteral("入金データ"), 14, 50, 200);
    auto* gbForm = new QGroupBox(QStringLiteral("出力形式"), this);
    gbForm->setGeometry(256, 8, 250, 108);
    rbGoukei = make.radio(gbForm, "rbGoukei", QStringLiteral("伝票単位"), 14, 22, 220);
    rbMeisai = make.radio(gbForm, "rbMeisai", QStringLiteral("明細単位"), 14, 50, 220);
    rbMeiNomi = make.radio(gbForm, "rbMeiNomi", QStringLiteral("明細単位（該当明細のみ）"), 14, 78, 220);
    auto* gbOrder = new QGroupBox(QStringLiteral("表示順番"), this);
    gbOrder->setGeometry(514, 8, 238, 108);
    auto combo = [this](QWidget* P, const QString& Name, int X, int Y, int W, bool Edit = false) {
        return SlipCond::Combo(this, P, Name, X, Y, W, Edit);
    };
    cmbZyun = combo(gbOrder, QStringLiteral("cmbZyun"), 14, 22, 150);
    cmbZyun->SetItems({QStringLiteral("入力順"), QStringLiteral("取引日付順")});
    rbtnZyun1 = make.radio(gbOrder, "rbtnZyun1", QStringLiteral("昇順"), 14, 54, 90);
    rbtnZyun2 = make.radio(gbOrder, "rbtnZyun2", QStringLiteral("降順"), 110, 54, 90);

    pgcMain = new TssPageControl(this, this);
    pgcMain->SetName(QStringLiteral("pgcMain"));
    pgcMain->SetBounds(8, 122, w - 16, 360);
    tbsDen = make.page(pgcMain, "tbsDen", QStringLiteral("伝票情報"));
    tbsMei = make.page(pgcMain, "tbsMei", QStringLiteral("明細情報"));
    tbsInp = make.page(pgcMain, "tbsInp", QStringLiteral("入力情報"));
    auto date = [this](QWidget* P, const QString& Name, int X, int Y) { return SlipCond::DateField(this, P, Name, X, Y); };
    auto numEdit = [&](QWidget* P, const char* Name, int X, int Y, int Wd, int Digits, const QString& Fmt) {
        return make.number(P, Name, X, Y, Wd, Digits, Fmt);
    };

    // ---- 伝票情報 ----
    QWidget* d = tbsDen;
    make.label(d, QStringLiteral("取 引 日"), 10, 12, 90);
    ipdStDen = date(d, QStringLiteral("ipdStDen"), 110, 8);
    make.label(d, QStringLiteral("～"), 304, 12, 20);
    ipdEdDen = date(d, QStringLiteral("ipdEdDen"), 326, 8);
    lblKikan = make.label(d, QString(), 110, 36, 600);
    make.label(d, QStringLiteral("伝票番号"), 10, 64, 90);
    edtStDenNo = make.edit(d, "edtStDenNo", 110, 60, 90, 6);
    make.label(d, QStringLiteral("～"), 204, 64, 20);
    edtEdDenNo = make.edit(d, "edtEdDenNo", 226, 60, 90, 6);
    make.label(d, QStringLiteral("伝票合計金額"), 10, 96, 96);
    edtStGak = numEdit(d, "edtStGak", 110, 92, 130, 9, QStringLiteral("#,##0"));
    make.label(d, QStringLiteral("～"), 244, 96, 20);
    edtEdGak = numEdit(d, "edtEdGak", 266, 92, 130, 9, QStringLiteral("#,##0"));
    lblTori = make.label(d, QStringLiteral("得 意 先"), 10, 128, 90);
    edtTori = numEdit(d, "edtTori", 110, 124, 80, 6, QStringLiteral("000000"));
    edtToriNm = make.edit(d, "edtToriNm", 194, 124, 320, 32);
    btnTori = AddListButton(d, QStringLiteral("btnTori"), 520, 124);
    lblSeikyu = make.label(d, QStringLiteral("請 求 先"), 10, 160, 90);
    edtSeikyu = numEdit(d, "edtSeikyu", 110, 156, 80, 6, QStringLiteral("000000"));
    pnlSeikyuNm = make.label(d, QString(), 194, 160, 320);
    btnSeikyu = AddListButton(d, QStringLiteral("btnSeikyu"), 520, 156);
    lblTiiki = make.label(d, QStringLiteral("地域"), 10, 192, 90);
    edtTiiki = numEdit(d, "edtTiiki", 110, 188, 50, 3, QStringLiteral("000"));
    pnlTiikiNm = make.label(d, QString(), 194, 192, 320);
    auto* btnTiiki = AddListButton(d, QStringLiteral("btnTiiki"), 520, 188);
    make.label(d, QStringLiteral("担 当 者"), 10, 224, 90);
    edtTanto = numEdit(d, "edtTanto", 110, 220, 80, 6, QStringLiteral("000000"));
    pnlTantoNm = make.label(d, QString(), 194, 224, 320);
    auto* btnTanto = AddListButton(d, QStringLiteral("btnTanto"), 520, 220);
    make.label(d, QStringLiteral("部    門"), 10, 256, 90);
    edtBumon = numEdit(d, "edtBumon", 110, 252, 50, 3, QStringLiteral("000"));
    pnlBumonNm = make.label(d, QString(), 194, 256, 320);
    auto* btnBumon = AddListButton(d, QStringLiteral("btnBumon"), 520, 252);
    make.label(d, QStringLiteral("伝票摘要"), 10, 288, 90);
    edtTekiyo = make.edit(d, "edtTekiyo", 110, 284, 420, 52);

    // ---- 明細情報 ----
    QWidget* m = tbsMei;
    make.label(m, QStringLiteral("勘定科目"), 10, 12, 90);
    edtKamoku = numEdit(m, "edtKamoku", 110, 8, 60, 4, QStringLiteral("0"));
    edtKouza = make.edit(m, "edtKouza", 174, 8, 50, 3);
    pnlKamokuNm = make.label(m, QString(), 230, 12, 300);
    // One row of two lines under "銀行口座": bank and branch above, the
    // account number below, each with a caption of its own.
    make.label(m, QStringLiteral("銀行口座"), 10, 44, 90)->setFixedHeight(58);
    // These three captions stand to the right of the caption column at x = 10, so the search by
    // position further down does not find them. They are collected here and added to CaptionPanels
    // by hand, or they would miss the caption colours.
    QList<TLabel*> bankCaptions;
    bankCaptions << make.label(m, QStringLiteral("銀行名"), 110, 44, 60);
    edtBankNM = make.edit(m, "edtBankNM", 174, 40, 180, 20);
    bankCaptions << make.label(m, QStringLiteral("支店名"), 360, 44, 60);
    EdtBankBoNm = make.edit(m, "EdtBankBoNm", 424, 40, 180, 20);
    bankCaptions << make.label(m, QStringLiteral("口座番号"), 110, 76, 60);
    edtKouzaNO = make.edit(m, "edtKouzaNO", 174, 72, 150, 15);
    btnBank = AddListButton(m, QStringLiteral("btnBank"), 610, 40);
    make.label(m, QStringLiteral("商　　品"), 10, 108, 90);
    edtGoods = make.edit(m, "edtGoods", 110, 104, 150, 16);
    edtGoodsNm = make.edit(m, "edtGoodsNm", 264, 104, 300, 32);
    auto* btnGoods = AddListButton(m, QStringLiteral("btnGoods"), 570, 104);
    make.label(m, QStringLiteral("商 品 組"), 10, 140, 90);
    edtGoodsGr = numEdit(m, "edtGoodsGr", 110, 136, 50, 3, QStringLiteral("000"));
    pnlGoodsGrNm = make.label(m, QString(), 194, 140, 320);
    auto* btnGoodsGr = AddListButton(m, QStringLiteral("btnGoodsGr"), 570, 136);
    make.label(m, QStringLiteral("商品規格"), 10, 172, 90);
    edtGoodsType = make.edit(m, "edtGoodsType", 110, 168, 250, 20);
    make.label(m, QStringLiteral("課税区分"), 10, 204, 90);
    cmbZeiKbn = combo(m, QStringLiteral("cmbZeiKbn"), 110, 200, 120);
    make.label(m, QStringLiteral("行 摘 要"), 10, 236, 90);
    edtMeisaiOtln = make.edit(m, "edtMeisaiOtln", 110, 232, 330, 26);
    make.label(m, QStringLiteral("税　　率"), 10, 268, 90);
    cmbZeiRitu = combo(m, QStringLiteral("cmbZeiRitu"), 110, 264, 100, true);
    make.label(m, QStringLiteral("%"), 214, 268, 20);
    lblZigyo = make.label(m, QStringLiteral("事業区分"), 10, 300, 90);
    cmbZigyoKbn = combo(m, QStringLiteral("cmbZigyoKbn"), 110, 296, 160);
    for (TssEdit* e : {edtBankNM, EdtBankBoNm, edtToriNm, edtGoodsNm, edtGoodsType, edtMeisaiOtln, edtTekiyo})
        e->SetInputMode(imX_Konzai);
    for (TssEdit* e : {edtStDenNo, edtEdDenNo, edtKouza, edtKouzaNO, edtGoods})
        e->SetInputMode(imX_Hankaku);

    // ---- 入力情報 ----
    QWidget* n = tbsInp;
    make.label(n, QStringLiteral("入力日"), 10, 12, 90);
    ipdStInp = date(n, QStringLiteral("ipdStInp"), 110, 8);
    make.label(n, QStringLiteral("～"), 304, 12, 20);
    ipdEdInp = date(n, QStringLiteral("ipdEdInp"), 326, 8);
    // An empty input date shows the working date's era, which alone is no date.
    for (TaaInputDate* d : {ipdStInp, ipdEdInp})
        d->SetEraAloneBlank(true);
    make.label(n, QStringLiteral("入力番号"), 10, 44, 90);
    edtStInpNo = numEdit(n, "edtStInpNo", 110, 40, 120, 9, QStringLiteral("0"));
    make.label(n, QStringLiteral("～"), 234, 44, 20);
    edtEdInpNo = numEdit(n, "edtEdInpNo", 256, 40, 120, 9, QStringLiteral("0"));
    make.label(n, QStringLiteral("入力担当"), 10, 76, 90);
    cmbInpTanto = combo(n, QStringLiteral("cmbInpTanto"), 110, 72, 220);
    make.label(n, QStringLiteral("自動仕訳番号"), 10, 108, 96);
    lblStQB = make.label(n, QStringLiteral("QB"), 110, 108, 24);
    edtStSiwake = numEdit(n, "edtStSiwake", 136, 104, 90, 6, QStringLiteral("000000"));
    make.label(n, QStringLiteral("～"), 230, 108, 20);
    lblEdQB = make.label(n, QStringLiteral("QB"), 252, 108, 24);
    edtEdSiwake = numEdit(n, "edtEdSiwake", 278, 104, 90, 6, QStringLiteral("000000"));
    make.label(n, QStringLiteral("削除伝票"), 10, 140, 90);
    chkDel = make.check(n, "chkDel", QStringLiteral("削除伝票も問い合わせる"), 110, 136, 300);
    lblPC = make.label(n, QStringLiteral("ピアＰＣ"), 10, 172, 90);
    cmbPC = combo(n, QStringLiteral("cmbPC"), 110, 168, 300);
    // The check box lies on the same spot as cmbPC. Prepare shows at most one of the two,
    // depending on the peer state.
    chkPC = make.check(n, "chkPC", QStringLiteral("マスタＰＣへ未送信の取引データのみ問い合わせる"), 110, 168, 420);
    lblSearch = make.label(n, QStringLiteral("検索条件"), 10, 204, 90);
    auto* gbSearch = new QWidget(n);
    // The two search radio buttons sit in a widget of their own, so Prepare can move the row as
    // one piece when the peer-PC row is absent.
    pnlSearch = gbSearch;
    gbSearch->setGeometry(110, 200, 520, 30);
    rbAllTrd = make.radio(gbSearch, "rbAllTrd", QStringLiteral("全取引"), 0, 2, 100);
    rbCsvTrd = make.radio(gbSearch, "rbCsvTrd", QStringLiteral("テキストデータから読み込んだ取引のみ"), 110, 2, 380);

    // The page control ends at 122 + 360 = 482, so the footer starts at 490. The value BuildFooter
    // returns is used as the footer's height, with 8 pixels left under it.
    const int h = BuildFooter(490, w);
    SetClientSize(w, 490 + h + 8);

    // Field exits: names and checks (not after F1, not towards "ｷｬﾝｾﾙ" or
    // "条件取消").
    auto leavingTo = [this]() {
        // When an exit handler runs, the focus has already moved on, so the focused widget is the
        // one the user is going to.
        QWidget* to = QApplication::focusWidget();
        return to == btnCancel || to == btnClear;
    };
    for (TssEdit* e : {edtTori, edtSeikyu, edtTiiki, edtTanto, edtBumon, edtGoods, edtGoodsGr}) {
        // One FOldText serves all seven fields, because only one edit holds the focus at a time
        // and entering the next one overwrites it.
        e->OnEnter = [this, e](TObject*) { FOldText = e->Text(); };
        e->OnExit = [this, e](TObject*) {
            // Left by F1, the field gets its old code back without a lookup. The name beside it
            // was not changed while the code was being typed, so it still belongs to the restored
            // code.
            if (bF1Flg) {
                e->SetText(FOldText);
                return;
            }
            LookupName(e);
        };
    }
    for (QWidget* f : std::initializer_list<QWidget*>{ipdStDen, ipdEdDen, edtKamoku, ipdEdInp, edtEdDenNo, edtEdGak,
                                                     edtEdInpNo, edtEdSiwake}) {
        // An order error is raised on leaving the upper field of a range, when both ends have been
        // entered. The start of the trade date is on the list as well, since it has a period limit
        // of its own to meet.
        auto exit = [this, f, leavingTo](TObject*) {
            if (bF1Flg || leavingTo())
                return;
            CheckField(f);
        };
        // OnExit is assigned through the concrete class, edit or date control, so the widget has
        // to be cast to one of the two first.
        if (auto* e = dynamic_cast<TssEdit*>(f))
            e->OnExit = exit;
        else if (auto* dt = dynamic_cast<TaaInputDate*>(f))
            dt->OnExit = exit;
    }
    // FillConditions converts to upper case again, so the stored condition does not depend on this
    // field having been left.
    edtKouza->OnExit = [this](TObject*) { edtKouza->SetText(edtKouza->Text().toUpper()); };
    cmbZeiKbn->OnChange = [this](TObject*) { ZeiKbnChanged(); };
    cmbZeiRitu->OnExit = [this](TObject*) { iZeiritu = ReadRateText(cmbZeiRitu->Text()); };
    btnTori->OnClick = [this](TObject*) { OpenSelectionList(edtTori); };
    btnSeikyu->OnClick = [this](TObject*) { OpenSelectionList(edtSeikyu); };
    btnTiiki->OnClick = [this](TObject*) { OpenSelectionList(edtTiiki); };
    btnTanto->OnClick = [this](TObject*) { OpenSelectionList(edtTanto); };
    btnBumon->OnClick = [this](TObject*) { OpenSelectionList(edtBumon); };
    btnGoods->OnClick = [this](TObject*) { OpenSelectionList(edtGoods); };
    btnGoodsGr->OnClick = [this](TObject*) { OpenSelectionList(edtGoodsGr); };
    btnBank->OnClick = [this](TObject*) { OpenBankList(); };
    btnExport->OnClick = [this](TObject*) { btnOKClick(); };
    btnClear->OnClick = [this](TObject*) { btnClearClick(); };
    SlipModel = new TDMQBPRMSLIP(this);
    // The captions in front of the fields of each page.
    for (QWidget* page : std::initializer_list<QWidget*>{tbsDen, tbsMei, tbsInp})
        for (TLabel* l : page->findChildren<TLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->x() == 10)
                CaptionPanels << l;
    CaptionPanels << bankCaptions;
    // Every other edit of the conditions takes back, when left by F1, the
    // value it had when it was entered (the partner and master codes above
    // do so with their names).
    auto inDate = [](QWidget* w) {
        // The walk starts at the parent, so the date control itself does not count as lying inside
        // a date; only its era list and its year, month and day edits do.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (dynamic_cast<TaaInputDate*>(p))
                return true;
        return false;
    };
    // A field remembers on entry what Keep takes; left by F1 it gets that
    // back through Restore (and its own exit is skipped), else its exit runs.
    auto restoreOnF1 = [this](auto* W, auto Keep, auto Restore) {
        // The present handlers are copied before they are replaced, and the new ones call the
        // copies. The value taken on entry is kept as a property of the widget itself, so each
        // wrapped field has its own.
        const TNotifyEvent enter = W->OnEnter;
        const TNotifyEvent exit = W->OnExit;
        W->OnEnter = [W, enter, Keep](TObject* Sender) {
            W->setProperty("QBEntryValue", Keep(W));
            if (enter)
                enter(Sender);
        };
        W->OnExit = [this, W, exit, Restore](TObject* Sender) {
            if (bF1Flg) {
                Restore(W, W->property("QBEntryValue"));
                return;
            }
            if (exit)
                exit(Sender);
        };
    };
    const QList<TssEdit*> named{edtTori, edtSeikyu, edtTiiki, edtTanto, edtBumon, edtGoods, edtGoodsGr};
    for (TssEdit* e : findChildren<TssEdit*>()) {
        // The seven code edits already restore themselves through FOldText, and the parts of a
        // date are restored together by the date control below. Wrapping them here too would
        // restore the same text twice.
        if (named.contains(e) || inDate(e))
            continue;
        restoreOnF1(e, [](TssEdit* E) { return QVariant(E->Text()); },
                    [](TssEdit* E, const QVariant& V) { E->SetText(V.toString()); });
    }
    // A box ticked or cleared with Space and left by F1 is as it was.
    for (TssCheckBox* c : findChildren<TssCheckBox*>())
        restoreOnF1(c, [](TssCheckBox* C) { return QVariant(C->Checked()); },
                    [](TssCheckBox* C, const QVariant& V) { C->SetChecked(V.toBool()); });
    // The dates and the lists do the same: a date gives back its era and
    // parts as they stood, a list its choice and its text.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* d = dynamic_cast<TaaInputDate*>(w)) {
            restoreOnF1(
                d,
                [](TaaInputDate* D) {
                    TssComboBox* era = D->NengoCombo();
                    // The list has four places: era index, year, month and day. A part the control
                    // lacks is kept as an empty text, so that the others stay in their places.
                    QVariantList kept{era ? era->ItemIndex() : -1};
                    for (TssEdit* e : {D->YearEdit(), D->MonthEdit(), D->DayEdit()})
                        kept << (e ? e->Text() : QString());
                    return QVariant(kept);
                },
                [](TaaInputDate* D, const QVariant& V) {
                    const QVariantList kept = V.toList();
                    // A control that was never entered has no saved value, and its list comes back
                    // empty. Nothing is restored then.
                    if (kept.size() != 4)
                        return;
                    if (TssComboBox* era = D->NengoCombo())
                        era->SetItemIndex(kept[0].toInt());
                    int i = 1;
                    for (TssEdit* e : {D->YearEdit(), D->MonthEdit(), D->DayEdit()}) {
                        if (e)
                            e->SetText(kept[i].toString());
                        // The index moves on even where a part is missing, in step with the way
                        // the list was filled.
                        ++i;
                    }
                });
        } else if (auto* c = dynamic_cast<TssComboBox*>(w); c && !inDate(c)) {
            restoreOnF1(
                c, [](TssComboBox* C) { return QVariant(QVariantList{C->ItemIndex(), C->Text()}); },
                [](TssComboBox* C, const QVariant& V) {
                    const QVariantList kept = V.toList();
                    if (kept.size() != 2)
                        return;
                    // The index is set first and the text only if it still differs. A tax rate
                    // typed by hand need not be in the list, so the index alone would not bring it
                    // back.
                    C->SetItemIndex(kept[0].toInt());
                    if (C->Text() != kept[1].toString())
                        C->SetText(kept[1].toString());
                });
        }
    }
    // The "QB" mark in front of a journal number takes the number's colour:
    // the focus colour while it is entered, the window colour otherwise.
    for (auto [e, mark] : {std::pair{edtStSiwake, lblStQB}, std::pair{edtEdSiwake, lblEdQB}}) {
        mark->SetColor(clWindow);
        // These wrappers go around the F1 wrappers set above. The mark therefore turns back to the
        // window colour before the F1 branch is reached, whichever way the field is left.
        const TNotifyEvent enter = e->OnEnter;
        const TNotifyEvent exit = e->OnExit;
        e->OnEnter = [mark, enter](TObject* Sender) {
            mark->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
            if (enter)
                enter(Sender);
        };
        e->OnExit = [mark, exit](TObject* Sender) {
            mark->SetColor(clWindow);
            if (exit)
                exit(Sender);
        };
    }
    DoCreate();
}

TFMQBKRDENPYO::~TFMQBKRDENPYO()
{
    DoDestroy();
}

// An unreadable or negative rate also gives 0, so the result cannot tell an empty box from a typed
// 0. FillConditions looks at the text itself where that difference counts.
int TFMQBKRDENPYO::ReadRateText(const QString& Text)
{
    // The slip conditions' reading of a rate text; an empty text is 0 here.
    int rate = 0;
    if (!TFRMApSlipMei::ReadRate(Text, rate) || rate < 0)
        return 0;
    return rate;
}

SlipCond::TFields TFMQBKRDENPYO::Fields() const
{
    // Matched by position with the members of SlipCond::TFields. Many neighbours have the same
    // type, so two swapped entries would still compile but tie a condition to the wrong box. Both
    // ShowConditions and FillConditions go through this list.
    return {ipdStDen, ipdEdDen, edtStDenNo, edtEdDenNo, edtStGak, edtEdGak,
            edtTekiyo, edtBankNM, EdtBankBoNm, edtKouzaNO, edtGoodsType, edtMeisaiOtln,
            ipdStInp, ipdEdInp, edtStInpNo, edtEdInpNo, edtStSiwake, edtEdSiwake};
}

void TFMQBKRDENPYO::Execute(int LK_Mode)
{
    // Prepare must run before the form is shown: FormShow reads iMenu and LK_APIPDT and picks
    // entries from the lists that Prepare fills.
    Prepare(LK_Mode);
    ShowModal();
}

void TFMQBKRDENPYO::Prepare(int LK_Mode)
{
    // Any mode other than 200 is taken as 100, the sales side. The rest of the class only compares
    // iMenu with 200.
    iMenu = LK_Mode == 200 ? 200 : 100;
    const bool sales = iMenu != 200;
    DMQB_MASTER->InitializeLK_APIPDT(LK_APIPDT);
    QBSetFixed(LK_APIPDT.Menu, sales ? QStringLiteral("UR") : QStringLiteral("SI"));
    LK_APIPDT.Knd_Cstm = sales ? 1 : 2;
    LK_APIPDT.Is_Need_Cstm = true;
    LK_APIPDT.Is_Need_Del = false;
    if (DM_MOSINFO) {
        // The preset trade period is narrower or wider than the permitted one only at its start:
        // both end at ED_YMD of entry 62, but the preset starts at entry 60 and the permitted
        // range at entry FViewStartIdx.
        LK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
        LK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    // The copy is taken once the defaults are complete and before any input is read. btnClearClick
    // shows it again, while FillConditions writes to LK_APIPDT only.
    IN_APIPDT = LK_APIPDT;
    FViewStartIdx = DMQB_MASTER->GetViewStartIdx();
    if (DM_MOSINFO) {
        iMin_Trd_Ymd = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
        iMax_Trd_Ymd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    lblKikan->SetCaption(SlipCond::PeriodCaption(iMin_Trd_Ymd, iMax_Trd_Ymd));
    // Deleted slips cannot be asked for in this dialog; FillConditions accordingly sets
    // Is_Dsp_Muko to false whatever the box shows.
    chkDel->SetEnabled(false);
    // The billing partner and the business kind exist on the sales side only. FillConditions does
    // not rely on the hiding: it stores -1 for both on the purchase side.
    if (!sales) {
        lblTori->SetCaption(QStringLiteral("仕 入 先"));
        for (QWidget* w : std::initializer_list<QWidget*>{edtSeikyu, pnlSeikyuNm, btnSeikyu, lblZigyo, cmbZigyoKbn})
            w->hide();
        lblSeikyu->SetCaption(QString());
    } else {
        lblTori->SetCaption(QStringLiteral("得 意 先"));
    }
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        const QString cat = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed();
        lblTiiki->SetCaption(cat.isEmpty() ? QStringLiteral("地域") : cat);
    }
    TStringList users;
    // lstUser runs parallel to the entries of cmbInpTanto: ShowConditions looks up a user's
    // position in it and FillConditions reads the user at the chosen index. The two must keep the
    // same order.
    DMQB_MASTER->MakeInpTanto(&users, lstUser);
    cmbInpTanto->SetItems(users.ToStringList());
    cmbInpTanto->SetItemIndex(0);
    cmbZeiKbn->SetItems(SlipCond::WtaxItems());
    cmbZeiKbn->SetItemIndex(0);
    QStringList rates{QString()};
    for (int r : SlipCond::TaxRates())
        rates << FormatRate(r).trimmed();
    cmbZeiRitu->SetItems(rates);
    cmbZeiRitu->SetItemIndex(0);
    iZeiritu = 0;
    // The blank first entry makes the list index equal to the kind: index 3 is kind 3, and index 0
    // means no condition and is stored as -1.
    QStringList kinds{QString()};
    for (int k = 1; k <= DMQB_MASTER->Get_MaxKind(); ++k)
        kinds << KRKindShortName(k);
    cmbZigyoKbn->SetItems(kinds);
    cmbZigyoKbn->SetItemIndex(0);
    lstPC.clear();
    if (TLK_EXEINFO.PeerState() == 0) {
        // lstPC and the list entries grow in step, beginning with an empty pair for "no PC
        // chosen", so that an index in the combo box is also an index in lstPC.
        lstPC.append({QString(), QString()});
        QStringList items{QString()};
        QStringList lines;
        ReadMstPcIniSection(QStringLiteral("PC"), lines);
        for (const QString& line : lines) {
            // Takes what follows the first equals sign: "1=ABC" gives "ABC". A line without one
            // gives indexOf -1, so mid starts at 0 and the whole line is used.
            const QString ip = line.mid(line.indexOf(u'=') + 1).trimmed();
            const QString name = ReadMstPcIniString(ip, QStringLiteral("USERNAME"));
            lstPC.append({ip, name});
            items << QStringLiteral("ＱＢ２ピアＰＣ（") + name + QStringLiteral("）");
        }
        cmbPC->SetItems(items);
        cmbPC->SetItemIndex(0);
    }
    // The peer-PC row by the exchange state.
    const int peer = TLK_EXEINFO.PeerState();
    lblPC->setVisible(peer == 0 || peer == 1);
    lblPC->SetCaption(peer == 1 ? QStringLiteral("未送信の取引") : QStringLiteral("ピアＰＣ"));
    cmbPC->setVisible(peer == 0);
    chkPC->setVisible(peer == 1);
    // Without the peer-PC row the search row takes its place.
    const int searchY = peer == 0 || peer == 1 ? 200 : 168;
    // The caption sits 4 pixels below the top of its row. Without a peer row that gives 172 for
    // the caption and 168 for the buttons, otherwise 204 and 200.
    lblSearch->move(lblSearch->x(), searchY + 4);
    pnlSearch->move(pnlSearch->x(), searchY);
    // Has to follow the filling of the lists, since it selects entries by index, and the setting
    // of iMenu, which decides where names are looked up.
    ShowConditions(LK_APIPDT);
    pgcMain->SetActivePage(tbsDen);
}

void TFMQBKRDENPYO::FormShow(TObject* Sender)
{
    TFMQBKRBase::FormShow(Sender);
    ShowConditions(LK_APIPDT);
    pgcMain->SetActivePage(tbsDen);
    const bool sales = iMenu != 200;
    SetCaption(sales ? QStringLiteral("売上・入金データの切り出し") : QStringLiteral("仕入・支払データの切り出し"));
    // The captions: dark green on the sales side, olive on the purchase
    // side, with white text.
    for (TLabel* l : CaptionPanels) {
        // TColor holds blue, green and red from the high byte to the low one. 0x305909 is
        // therefore red 0x09, green 0x59, blue 0x30, and 0x0A5766 is red 0x66, green 0x57, blue
        // 0x0A.
        l->SetColor(sales ? TColor(0x305909) : TColor(0x0A5766));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    rbUriage->SetCaption(sales ? QStringLiteral("売上データ") : QStringLiteral("仕入データ"));
    rbNyukin->SetCaption(sales ? QStringLiteral("入金データ") : QStringLiteral("支払データ"));
    ShowFooter();
    rbUriage->setFocus();
}

void TFMQBKRDENPYO::ShowConditions(const TLK_APIPDT& R)
{
    // Any order text other than TRD_YMD shows as entry order; FillConditions writes either TRD_YMD
    // or INP_YMD.
    cmbZyun->SetItemIndex(QBFixedText(R.Order) == u"TRD_YMD" ? 1 : 0);
    (R.Is_Asc ? rbtnZyun1 : rbtnZyun2)->SetChecked(true);
    // The data kind and the output form are not read from the record. Showing any conditions, also
    // by the clear button, puts them back to the first choice.
    rbUriage->SetChecked(true);
    rbGoukei->SetChecked(true);
    SlipCond::Show(Fields(), R);
    for (TaaInputDate* d : {ipdStInp, ipdEdInp})
        if (d->IsBlank()) {
            // Only the era is preset, not a date. The working date is split by division: 20240401
            // gives 2024, 4 and 1. A number that is no real date, such as 0, leaves the era as it
            // is.
            int era = 0, yy = 0, mm = 0, dd = 0;
            if (QDate(TLK_EXEINFO.WorkYmd / 10000, TLK_EXEINFO.WorkYmd / 100 % 100, TLK_EXEINFO.WorkYmd % 100).isValid()
                && DateToWareki(YmdToDate(TLK_EXEINFO.WorkYmd), era, yy, mm, dd))
                d->SetInputNengoIndex(era);
        }
    // The reverse of KdKRCodeOf: -1 becomes an empty field, and 0 is shown as a code.
    auto code = [](TssEdit* E, int V) { E->SetText(V == -1 ? QString() : QString::number(V)); };
    code(edtTori, R.Cstm_CD);
    edtToriNm->SetText(QBFixedText(R.Cstm_Nm));
    code(edtSeikyu, R.Bil_Cstm_CD);
    code(edtTiiki, R.Cstm_Cat);
    code(edtTanto, R.Tanto_CD);
    code(edtBumon, R.Clss_CD);
    code(edtKamoku, R.Real_CD);
    edtKouza->SetText(QBFixedText(R.Sitm_CD));
    // The item name is not looked up here. CheckField fills it in when the item field is left or
    // when an export is checked.
    pnlKamokuNm->SetCaption(QString());
    edtGoods->SetText(QBFixedText(R.Goods_CD));
    // With a goods code in the record the name box stays empty, as edtGoods is not among the
    // fields looked up at the end. Without a code the name is a condition in its own right and is
    // shown.
    edtGoodsNm->SetText(QBFixedText(R.Goods_CD).isEmpty() ? QBFixedText(R.Goods_Nm) : QString());
    code(edtGoodsGr, R.Goods_Gr);
    cmbZeiKbn->SetItemIndex(R.QB_Wtax >= 0 && R.QB_Wtax <= 3 ? R.QB_Wtax : 0);
    // Must come before the rate is written, because for a tax kind without a rate it empties the
    // rate box and sets iZeiritu to 0. The next lines then put in what the record holds.
    ZeiKbnChanged();
    cmbZeiRitu->SetText(R.Cmtx_Rit == -1 ? QString() : FormatRate(R.Cmtx_Rit).trimmed());
    iZeiritu = R.Cmtx_Rit;
    cmbZigyoKbn->SetItemIndex(R.Kind > 0 ? R.Kind : 0);
    // An ID that is not in lstUser gives -1, which is raised to 0, so the first entry is selected.
    cmbInpTanto->SetItemIndex(std::max<int>(0, int(lstUser.indexOf(QBFixedText(R.User_ID)))));
    chkDel->SetChecked(R.Is_Dsp_Muko);
    if (TLK_EXEINFO.PeerState() == 0) {
        // Position 0 is the blank entry and stays selected when the stored address is not in the
        // list.
        int at = 0;
        for (int i = 0; i < lstPC.size(); ++i)
            if (lstPC[i].IP == QBFixedText(R.PC_IP))
                at = i;
        cmbPC->SetItemIndex(at);
    }
    chkPC->SetChecked(R.Is_QBPC);
    (R.Is_From_CSV ? rbCsvTrd : rbAllTrd)->SetChecked(true);
    // The partner is left out because its name has just come from the record, where it may have
    // been typed without a code.
    for (TssEdit* e : {edtSeikyu, edtTiiki, edtTanto, edtBumon, edtGoodsGr})
        LookupName(e);
}

void TFMQBKRDENPYO::ZeiKbnChanged()
{
    // Entries 0 and 1 allow a tax rate. From entry 2 on the rate is emptied and locked, and
    // FillConditions then stores -1 for it.
    const bool rate = cmbZeiKbn->ItemIndex() < 2;
    if (!rate) {
        iZeiritu = 0;
        cmbZeiRitu->SetItemIndex(0);
        cmbZeiRitu->SetText(QString());
    }
    cmbZeiRitu->setEnabled(rate);
}

void TFMQBKRDENPYO::LookupName(TssEdit* E)
{
    const int c = KdKRCodeOf(E);
    const bool sales = iMenu != 200;
    QString nm, br;
    if (E == edtTori) {
        // Without a code the partner name stays as typed, since it is passed on as a condition of
        // its own in Cstm_Nm. A code that is not found does empty the name, without a message.
        if (c == -1)
            return;
        const bool found = sales ? DMQB_MASTER->GetName_TOKUMSTR(c, nm, br, true) : DMQB_MASTER->GetName_SIREMSTR(c, nm, br, true);
        edtToriNm->SetText(found ? nm : QString());
        return;
    }
    if (E == edtGoods) {
        // Unlike the partner, an emptied goods code takes its name away: the
        // name left behind would become a goods-name condition of its own.
        const QString g = E->Text().trimmed();
        if (g.isEmpty()) {
            edtGoodsNm->SetText(QString());
            return;
        }
        int seq = 0;
        QString type;
        edtGoodsNm->SetText(DMQB_MASTER->GetName_GODSMSTR(g, seq, nm, type, true) ? nm : QString());
        return;
    }
    // Whatever is not one of the first four edits is treated as the goods group. The callers pass
    // only the seven code edits, so a new code field needs its own branch here.
    TLabel* l = E == edtSeikyu ? pnlSeikyuNm : E == edtTiiki ? pnlTiikiNm : E == edtTanto ? pnlTantoNm : E == edtBumon ? pnlBumonNm : pnlGoodsGrNm;
    bool found = false;
    // An empty code skips the database and ends with an empty caption, unlike the partner above,
    // because these names are display only and not conditions.
    if (c != -1) {
        if (E == edtSeikyu)
            found = DMQB_MASTER->GetName_TOKUMSTR(c, nm, br, true);
        else if (E == edtTiiki)
            found = DMQB_MASTER->GetName_CATEMSTR(c, nm, true);
        else if (E == edtTanto)
            found = DMQB_MASTER->GetName_TANTMSTR(c, nm, true);
        else if (E == edtBumon)
            found = DMQB_MASTER->GetName_CLSSMSTR(c, nm, true);
        else
            found = DMQB_MASTER->GetName_GODSGRUP(c, nm, true);
    }
    l->SetCaption(found ? QStringLiteral(" ") + nm : QString());
}

int TFMQBKRDENPYO::Fail(int ErrNo, const QString& Text, TssTabSheet* Page, QWidget* Focus)
{
    // The message comes first, then the page, then the focus: a field on a hidden tab page cannot
    // hold the focus. The error number is returned so that CheckField can pass it straight on; 0
    // is kept for "no error".
    ErrorMessage(Text, {dbkOk}, dbkOk, ErrNo);
    bErrFlg = true;
    pgcMain->SetActivePage(Page);
    Focus->setFocus();
    return ErrNo;
}

// Returns 0 when the field is in order, otherwise the error number after the message has been
// shown. The focus often goes to the lower field of the range rather than to the one being
// checked.
int TFMQBKRDENPYO::CheckField(QWidget* F)
{
    // Both ends of the permitted period are allowed dates. Callers rule out -1, the value for no
    // date, before asking.
    auto outside = [this](int V) { return V < iMin_Trd_Ymd || V > iMax_Trd_Ymd; };
    const int st = SlipCond::Ymd(ipdStDen), ed = SlipCond::Ymd(ipdEdDen);
    if (F == ipdStDen) {
        if (st != -1 && outside(st))
            return Fail(266, SlipCond::DateError(), tbsDen, ipdStDen);
    } else if (F == ipdEdDen) {
        // An empty end date leaves the range open, and the start date has its own check above.
        if (ed == -1)
            return 0;
        // The order is tested before the limits. With a permitted period of 20230401 to 20240331,
        // a range of 20230501 to 20230430 gives 267, 20230301 to 20230430 gives 268, and 20230501
        // to 20240401 gives 269.
        if (st != -1 && st > ed)
            return Fail(267, SlipCond::OrderError(), tbsDen, ipdStDen);
        if (st != -1 && outside(st))
            return Fail(268, SlipCond::DateError(), tbsDen, ipdStDen);
        if (outside(ed))
            return Fail(269, SlipCond::DateError(), tbsDen, ipdEdDen);
    } else if (F == edtEdDenNo) {
        if (SlipCond::TextsOutOfOrder(edtStDenNo, edtEdDenNo))
            return Fail(270, SlipCond::OrderError(), tbsDen, edtStDenNo);
    } else if (F == edtEdGak) {
        if (SlipCond::NumbersOutOfOrder(edtStGak, edtEdGak))
            return Fail(271, SlipCond::OrderError(), tbsDen, edtStGak);
    } else if (F == edtKamoku) {
        const int c = KdKRCodeOf(edtKamoku);
        // An empty item is an open condition and passes. An unknown one is refused, whereas
        // LookupName merely clears the name of an unknown code.
        if (c == -1) {
            pnlKamokuNm->SetCaption(QString());
            return 0;
        }
        QString nm;
        const bool found = SlipCond::ItemName(c, nm);
        pnlKamokuNm->SetCaption(found ? QStringLiteral(" ") + nm : QString());
        if (!found)
            return Fail(273, QStringLiteral("該当する科目がありません。"), tbsMei, edtKamoku);
    } else if (F == ipdEdInp) {
        if (SlipCond::DatesOutOfOrder(ipdStInp, ipdEdInp))
            return Fail(274, SlipCond::OrderError(), tbsInp, ipdStInp);
    } else if (F == edtEdInpNo || F == edtEdSiwake) {
        // The branch admits only these two number edits, which is what makes the static_cast below
        // valid.
        TssEdit* from = F == edtEdInpNo ? edtStInpNo : edtStSiwake;
        if (SlipCond::NumbersOutOfOrder(from, static_cast<TssEdit*>(F)))
            return Fail(F == edtEdInpNo ? 275 : 276, SlipCond::OrderError(), tbsInp, from);
    }
    return 0;
}

// Repeats the field checks at export time, because a field may still hold the focus or may have
// been left towards the cancel or clear button without a check. It stops at the first error, so
// one message appears at a time.
int TFMQBKRDENPYO::CheckAll()
{
    bF1Flg = false;
    bErrFlg = false;
    for (QWidget* f : std::initializer_list<QWidget*>{ipdStDen, ipdEdDen, edtKamoku, ipdEdInp, edtEdDenNo, edtEdGak,
                                                     edtEdInpNo, edtEdSiwake}) {
        const int r = CheckField(f);
        if (r != 0)
            return r;
    }
    return 0;
}

void TFMQBKRDENPYO::FillConditions()
{
    TLK_APIPDT& R = LK_APIPDT;
    const bool sales = iMenu != 200;
    // Side and data kind together switch on one group of flags and switch off the others. Purchase
    // side with the second button, for example, gives Is_Siharai alone; sales side with the first
    // gives both Is_Kakeuri and Is_Genuri.
    const bool data = rbUriage->Checked();
    R.Is_Kakeuri = R.Is_Genuri = sales && data;
    R.Is_Nyukin = sales && !data;
    R.Is_Kakesi = R.Is_Gensi = !sales && data;
    R.Is_Siharai = !sales && !data;
    R.Kakeuri_Trade_Seq = R.Genuri_Trade_Seq = R.Nyukin_Trade_Seq = 9999;
    R.Kakesi_Trade_Seq = R.Gensi_Trade_Seq = R.Siharai_Trade_Seq = 9999;
    // Moves the dates, number ranges and texts listed in Fields; the lines after it handle what
    // that list does not contain.
    SlipCond::Read(Fields(), R);
    R.Cstm_CD = KdKRCodeOf(edtTori);
    QBSetFixed(R.Cstm_Nm, edtToriNm->Text());
    R.Bil_Cstm_CD = sales ? KdKRCodeOf(edtSeikyu) : -1;
    R.Cstm_Cat = KdKRCodeOf(edtTiiki);
    R.Tanto_CD = KdKRCodeOf(edtTanto);
    R.Clss_CD = KdKRCodeOf(edtBumon);
    R.Real_CD = KdKRCodeOf(edtKamoku);
    QBSetFixed(R.Sitm_CD, edtKouza->Text().toUpper());
    QBSetFixed(R.Goods_CD, edtGoods->Text().trimmed());
    QBSetFixed(R.Goods_Nm, edtGoodsNm->Text());
    R.Goods_Gr = KdKRCodeOf(edtGoodsGr);
    R.QB_Wtax = std::max(0, cmbZeiKbn->ItemIndex());
    // The rate is read afresh, since its box may not have been left since the last keystroke.
    if (cmbZeiRitu->isEnabled())
        iZeiritu = ReadRateText(cmbZeiRitu->Text());
    // A blank or locked box means no rate condition, -1, while a typed 0 is a condition for rate
    // 0. The text has to be tested here because ReadRateText gives 0 for both.
    R.Cmtx_Rit = cmbZeiRitu->isEnabled() && !cmbZeiRitu->Text().trimmed().isEmpty() ? iZeiritu : -1;
    R.Kind = sales && cmbZigyoKbn->ItemIndex() > 0 ? cmbZigyoKbn->ItemIndex() : -1;
    // value returns an empty text for an index outside the list, so having no selection leads to
    // no user condition.
    QBSetFixed(R.User_ID, lstUser.value(cmbInpTanto->ItemIndex()));
    // In other peer states neither PC_IP nor Is_QBPC is touched, and the values from Prepare
    // remain.
    if (TLK_EXEINFO.PeerState() == 0)
        QBSetFixed(R.PC_IP, lstPC.value(cmbPC->ItemIndex()).IP);
    else if (TLK_EXEINFO.PeerState() == 1)
        R.Is_QBPC = chkPC->Checked();
    R.Is_Dsp_Muko = false;
    QBSetFixed(R.Order, cmbZyun->ItemIndex() == 1 ? QStringLiteral("TRD_YMD") : QStringLiteral("INP_YMD"));
    R.Is_Asc = !rbtnZyun2->Checked();
    R.Is_From_CSV = rbCsvTrd->Checked();
}

TKRSlipRequest TFMQBKRDENPYO::MakeRequest() const
{
    TKRSlipRequest r;
    // Copies the record as it stands, so FillConditions must have run before.
    r.Cond = LK_APIPDT;
    r.Purchase = iMenu == 200;
    r.Money = rbNyukin->Checked();
    // Slip form is the fallback when neither line form is chosen.
    r.Form = rbMeiNomi->Checked() ? ksfMatchingLines : rbMeisai->Checked() ? ksfLines : ksfSlip;
    // The control record is refreshed so that the digit settings are current. Without a control
    // record the request keeps its own initial values.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        r.UrSuKeta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA"));
        r.SiSuKeta = DM_CTRLINFO->AsInteger(QStringLiteral("SI_SU_KETA"));
        r.UrPrcKeta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_PRC_KETA"));
        r.SiPrcKeta = DM_CTRLINFO->AsInteger(QStringLiteral("SI_PRC_KETA"));
    }
    // Only a pointer to the form's model is handed over; the request must not be used after the
    // form is gone.
    r.Slip = SlipModel;
    return r;
}

bool TFMQBKRDENPYO::btnOKClick()
{
    if (CheckAll() != 0)
        return false;
    if (!CheckOutputRight())
        return false;
    // Runs only after the checks have passed, so refused input never reaches LK_APIPDT.
    FillConditions();
    const TKRSlipRequest req = MakeRequest();
    TssCSVData rows;
    // The lambda holds req by reference and fills rows, both locals of this method, so the
    // building has to be finished when the call returns.
    if (!BuildRowsWaiting([&req](TssCSVData& R) { KRBuildSlipRows(req, R); }, rows))
        return false;
    return ExportRows(rows);
}

void TFMQBKRDENPYO::btnClearClick()
{
    // Only the screen goes back to the defaults. LK_APIPDT keeps its last values until the next
    // FillConditions.
    ShowConditions(IN_APIPDT);
    pgcMain->SetActivePage(tbsDen);
    rbUriage->setFocus();
}

void TFMQBKRDENPYO::OpenSelectionList(QWidget* F)
{
    auto* e = dynamic_cast<TssEdit*>(F);
    if (!e)
        return;
    int r = 0;
    // The partner and goods lists open as the maintenance screens open them,
    // the goods with their prices including tax.
    if (e == edtTori)
        r = PickCstmCodeToEdit(e, iMenu != 200, this, true);
    else if (e == edtSeikyu)
        r = PickCstmCodeToEdit(e, true, this, true);
    else if (e == edtTiiki)
        r = PickCategoryCodeToEdit(e, this);
    else if (e == edtTanto)
        r = PickTantoCodeToEdit(e, this);
    else if (e == edtBumon)
        r = PickClssCodeToEdit(e, this);
    else if (e == edtGoods)
        r = PickGoodsCodeToEdit(e, this, QString(), QStringLiteral("S"), QStringLiteral("KOMI"), true);
    else if (e == edtGoodsGr)
        r = PickGoodsGrCodeToEdit(e, this);
    else if (e == edtBankNM || e == EdtBankBoNm || e == edtKouzaNO) {
        // The three bank fields share one list that fills them together, so no single code is
        // written and no name lookup follows.
        OpenBankList();
        return;
    }
    // The edit gets the focus back even when nothing was picked. The name is looked up only for
    // result 13, the value OpenBankList also treats as a choice made.
    e->SetFocus();
    if (r == 13)
        LookupName(e);
}

// Works in two steps: it first finds an account matching what is already typed, so the list can
// start there, and after a choice reads that account and fills the three fields. The variable
// start carries the key into the list and is the key of the chosen account afterwards.
void TFMQBKRDENPYO::OpenBankList()
{
    // The outer joins keep accounts whose bank or branch has no name record; both queries below
    // use the same aliases B, C and F.
    static const char* const kJoin = " FROM QB_BANKMSTR B LEFT OUTER JOIN QB_BANKCPNY C ON (C.BANK_CD = B.BANK_CD)"
                                     " LEFT OUTER JOIN QB_BANKBROF F ON (F.BANK_CD = B.BANK_CD AND F.BANK_BO_CD = B.BANK_BO_CD)";
    auto like = [](const QString& T) {
        // The backslash is doubled first; done last, it would also double the ones put in front of
        // the wildcards. The text a_b becomes %a\_b%, and an empty text becomes %%, which matches
        // any name.
        QString s = T;
        s.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        return u'%' + s + u'%';
    };
    int start = 0;
    const QString bank = edtBankNM->Text(), branch = EdtBankBoNm->Text(), no = edtKouzaNO->Text().trimmed();
    if (!bank.isEmpty() || !branch.isEmpty() || !no.isEmpty()) {
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        // COALESCE turns a missing name into an empty text. LIKE on a NULL is not true, so without
        // it an account lacking a branch name would drop out even with the branch box empty.
        QString sql = QStringLiteral("SELECT B.BANK_SEQ") + QLatin1String(kJoin) +
            QStringLiteral(" WHERE COALESCE(C.BANK_CO_NM, '') LIKE :BANK ESCAPE '\\' AND COALESCE(F.BANK_BO_NM, '') LIKE :BRANCH ESCAPE '\\'");
        // Names match in part, the account number only as a whole. The parameter exists only when
        // this clause is added, hence the same test again before it is set.
        if (!no.isEmpty())
            sql += QStringLiteral(" AND B.KOUZA_NO = :KOUZA_NO");
        q.SQL->SetText(sql + QStringLiteral(" ORDER BY B.BANK_SEQ"));
        q.ParamByName(QStringLiteral("BANK"))->SetAsString(like(bank));
        q.ParamByName(QStringLiteral("BRANCH"))->SetAsString(like(branch));
        if (!no.isEmpty())
            q.ParamByName(QStringLiteral("KOUZA_NO"))->SetAsString(no);
        q.Open();
        // With several matches the lowest BANK_SEQ is taken; with none, start stays 0.
        if (!q.Eof())
            start = q.Fields(0)->GetAsInteger();
        q.Close();
    }
    std::unique_ptr<TFMQBSLKOZA> l(new TFMQBSLKOZA(this));
    if (l->Execute(false, start) != 13)
        return;
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT B.KOUZA_NO, C.BANK_CO_NM, F.BANK_BO_NM") + QLatin1String(kJoin) +
                   QStringLiteral(" WHERE B.BANK_SEQ = :PBANK_SEQ"));
    q.ParamByName(QStringLiteral("PBANK_SEQ"))->SetAsInteger(start);
    q.Open();
    // If the account is not found any more, the three fields keep their text.
    if (!q.Eof()) {
        edtKouzaNO->SetText(q.Fields(0)->GetAsString().trimmed());
        edtBankNM->SetText(q.Fields(1)->GetAsString());
        EdtBankBoNm->SetText(q.Fields(2)->GetAsString());
    }
    q.Close();
}

void TFMQBKRDENPYO::NextConditionPage()
{
    // Goes round the pages in a circle, from the input page back to the slip page, and sets the
    // focus on the first field of the new page.
    TssTabSheet* next = pgcMain->ActivePage() == tbsDen ? tbsMei : pgcMain->ActivePage() == tbsMei ? tbsInp : tbsDen;
    pgcMain->SetActivePage(next);
    (next == tbsMei ? static_cast<QWidget*>(edtKamoku) : next == tbsInp ? static_cast<QWidget*>(ipdStInp) : ipdStDen)->setFocus();
}

void TFMQBKRDENPYO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Key combinations go to the base class untouched; the moves below are for plain keys only.
    if (!Shift.Empty()) {
        TFMQBKRBase::FormKeyDown(Sender, Key, Shift);
        return;
    }
    // F1 holds only while the field it leaves takes its value back.
    struct TResetF1 {
        // Clears the flag on every way out, including the early returns. The exit handlers run
        // inside setFocus, while the flag is still set.
        bool& Flag;
        ~TResetF1() { Flag = false; }
    } resetF1{bF1Flg};
    QWidget* f = QApplication::focusWidget();
    // A date control or an editable list has inner widgets that hold the real focus, so comparing
    // with the outer widget alone would miss them.
    auto within = [f](QWidget* W) { return W && (f == W || W->isAncestorOf(f)); };
    const bool sales = iMenu != 200;
    // The page is turned before the focus is set, and Key is zeroed to mark the key as used up.
    auto go = [this, &Key](TssTabSheet* Page, QWidget* To) {
        pgcMain->SetActivePage(Page);
        To->setFocus();
        Key = 0;
    };
    QWidget* searchButton = rbCsvTrd->Checked() ? static_cast<QWidget*>(rbCsvTrd) : rbAllTrd;
    switch (Key) {
    case VK_F2:
        Key = 0;
        // The focus was noted before the loop and the fields do not contain one another, so at
        // most one list opens, even though the dialog moves the focus.
        for (QWidget* w : std::initializer_list<QWidget*>{edtTori, edtSeikyu, edtTiiki, edtTanto, edtBumon, edtGoods,
                                                         edtGoodsGr, edtBankNM, EdtBankBoNm, edtKouzaNO})
            if (within(w))
                OpenSelectionList(w);
        return;
    case VK_F6:
        Key = 0;
        NextConditionPage();
        return;
    case VK_RETURN: {
        // Handles the places where Enter has to jump between pages or into the active one. Other
        // fields break out of the switch and follow the base class.
        const bool wtaxOff = cmbZeiKbn->ItemIndex() >= 2;
        if (f == rbtnZyun1 || f == rbtnZyun2) {
            QWidget* to = pgcMain->ActivePage() == tbsMei ? static_cast<QWidget*>(edtKamoku)
                : pgcMain->ActivePage() == tbsInp        ? static_cast<QWidget*>(ipdStInp)
                                                          : ipdStDen;
            return go(pgcMain->ActivePage(), to);
        }
        if (f == edtTekiyo)
            return go(tbsMei, edtKamoku);
        // The last usable field of the detail page varies: the business kind on the sales side,
        // the rate on the purchase side, or the tax kind there when the rate is locked. From it
        // Enter goes on to the input page.
        if ((f == cmbZeiKbn && !sales && wtaxOff) || (within(cmbZeiRitu) && !sales) || within(cmbZigyoKbn))
            return go(tbsInp, ipdStInp);
        if (within(cmbPC) || f == chkPC)
            return go(tbsInp, searchButton);
        // With no peer-PC row the journal number is the last field before the search buttons.
        // isVisible can be relied on here, since the focus in this field means its page is
        // showing.
        if (f == edtEdSiwake && !cmbPC->isVisible() && !chkPC->isVisible())
            return go(tbsInp, searchButton);
        break;
    }
    case VK_F1: {
        // Set before any focus move, so that the field being left restores its value and skips its
        // check or lookup.
        bF1Flg = true;
        const bool wtaxOff = cmbZeiKbn->ItemIndex() >= 2;
        // The same three cases as for Enter, so that going back lands on the field from which
        // Enter would have moved on.
        QWidget* meiLast = sales ? static_cast<QWidget*>(cmbZigyoKbn) : wtaxOff ? static_cast<QWidget*>(cmbZeiKbn) : cmbZeiRitu;
        if (f == edtKamoku)
            return go(tbsDen, edtTekiyo);
        if (within(ipdStInp))
            return go(tbsMei, meiLast);
        // From the footer's file name F1 returns to the last field of whichever page is showing.
        if (f == edtFilename) {
            if (pgcMain->ActivePage() == tbsMei)
                return go(tbsMei, meiLast);
            if (pgcMain->ActivePage() == tbsInp)
                return go(tbsInp, searchButton);
            return go(tbsDen, edtTekiyo);
        }
        if (within(ipdStDen)) {
            // Goes to the checked direction button, or to the order list if neither is checked,
            // because that group precedes the pages.
            QWidget* to = rbtnZyun1->Checked() ? static_cast<QWidget*>(rbtnZyun1)
                : rbtnZyun2->Checked()         ? static_cast<QWidget*>(rbtnZyun2)
                                               : cmbZyun;
            Key = 0;
            to->setFocus();
            return;
        }
        if (within(ipdEdDen))
            return go(tbsDen, ipdStDen);
        if (within(ipdEdInp))
            return go(tbsInp, ipdStInp);
        break;
    }
    default:
        break;
    }
    // Reached with bF1Flg still set when F1 had no move of its own here, so a field left through
    // the base class gets its old value back too.
    TFMQBKRBase::FormKeyDown(Sender, Key, Shift);
}
