/*
 * Lets the user split the master records of one kind between two lists and keeps the matching code
 * list of the data module in step. Execute stores the kind and the module, then showing the form
 * leads through FormShow to FillLists, which reads the records and sorts each into a list by
 * whether its code is already chosen. The buttons and the Enter key both end in MoveEntries, which
 * moves list entries and edits the module's list together. An entry carries no separate key: its
 * code is cut back out of the visible text by EntryCode, so the text layout in FillLists and the
 * cutting widths must agree.
 */
#include "links/QBSLEXPITEM.h"

#include "core/TDM_CTRLINFO.h"
#include "links/QBDMIMPEXPTEXT.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QListWidget>
#include <memory>

namespace {

constexpr int kMaxChosen = 1000;

QListWidget* MakeList(QWidget* Parent, const QString& Name, int Left)
{
    auto* l = new QListWidget(Parent);
    l->setObjectName(Name);
    l->setGeometry(Left, 36, 250, 300);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting works on the entry text. Codes are padded to a fixed width so that text order
    // matches number order; unpadded, 10 would come before 9.
    l->setSortingEnabled(true);
    return l;
}

TPanel* MakeHeader(TComponent* Owner, QWidget* Parent, const QString& Name, int Left)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBounds(Left, 12, 250, 24);
    p->SetColor(TColor(3168521));
    TFont f = p->Font();
    f.Color = clWhite;
    p->SetFont(f);
    return p;
}

}  // namespace

// The child controls are all created before DoCreate runs. The tab order follows the screen from
// the left list through the move buttons to the right list and the OK button.
TFMQBSLEXPITEM::TFMQBSLEXPITEM(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLEXPITEM"));
    SetClientSize(590, 390);
    pnlAbldsp = MakeHeader(this, this, QStringLiteral("pnlAbldsp"), 12);
    pnlEbldsp = MakeHeader(this, this, QStringLiteral("pnlEbldsp"), 328);
    ltxAblList = MakeList(this, QStringLiteral("ltxAblList"), 12);
    ltxEblList = MakeList(this, QStringLiteral("ltxEblList"), 328);
    auto button = [this](const QString& Name, const QString& Caption, int Top) {
        auto* b = new TButton(this, this);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->setGeometry(272, Top, 46, 28);
        return b;
    };
    btnAdd = button(QStringLiteral("btnAdd"), QStringLiteral(">"), 90);
    btnAddAll = button(QStringLiteral("btnAddAll"), QStringLiteral(">>"), 130);
    btnDel = button(QStringLiteral("btnDel"), QStringLiteral("<"), 200);
    btnDelAll = button(QStringLiteral("btnDelAll"), QStringLiteral("<<"), 240);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->setGeometry(250, 348, 90, 30);
    btnAdd->OnClick = [this](TObject*) { MoveEntries(true, false); };
    btnAddAll->OnClick = [this](TObject*) { MoveEntries(true, true); };
    btnDel->OnClick = [this](TObject*) { MoveEntries(false, false); };
    btnDelAll->OnClick = [this](TObject*) { MoveEntries(false, true); };
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    setTabOrder(ltxAblList, btnAdd);
    setTabOrder(btnAdd, btnAddAll);
    setTabOrder(btnAddAll, btnDel);
    setTabOrder(btnDel, btnDelAll);
    setTabOrder(btnDelAll, ltxEblList);
    setTabOrder(ltxEblList, btnOK);
    DoCreate();
}

TFMQBSLEXPITEM::~TFMQBSLEXPITEM()
{
    DoDestroy();
}

// The kind and the module are set before ShowModal because FormShow and FillLists depend on both.
void TFMQBSLEXPITEM::Execute(int LK_KNDDAITYO, TDMIMPEXPTEXT* LK_DMIMPEXPTEXT)
{
    KNDDAITYO = LK_KNDDAITYO;
    DMIMPEXPTEXT = LK_DMIMPEXPTEXT;
    ShowModal();
}

void TFMQBSLEXPITEM::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    struct {
        const char16_t *Form, *Left, *Right;
    } captions[] = {
        {u"切り出す得意先の選択", u"切り出さない得意先", u"切り出す得意先"},
        {u"切り出す仕入先の選択", u"切り出さない仕入先", u"切り出す仕入先"},
        {u"切り出す商品の選択", u"切り出さない商品", u"切り出す商品"},
        {u"切り出す商品組の選択", u"切り出さない商品組", u"切り出す商品組"},
    };
    // Supplier captions serve as the fallback, which covers mckSire and mckCskz alike.
    const int row = KNDDAITYO == mckToku ? 0 : KNDDAITYO == mckGods ? 2 : KNDDAITYO == mckGrup ? 3 : 1;
    SetCaption(QString::fromUtf16(captions[row].Form));
    pnlAbldsp->SetCaption(QString::fromUtf16(captions[row].Left));
    pnlEbldsp->SetCaption(QString::fromUtf16(captions[row].Right));
    FillLists();
    ltxAblList->setFocus();
}

// Reverses the layout written by FillLists: three digits for a goods group, six for a customer or
// supplier, 9 or 16 padded characters for goods. With wkKeta 9, the code AB12 is shown with five
// blanks of padding, and trimming the first nine characters gives AB12 back. For goods, FillLists
// has to run first, since it sets wkKeta.
QString TFMQBSLEXPITEM::EntryCode(const QString& Text) const
{
    switch (KNDDAITYO) {
    case mckGrup: return Text.left(3);
    case mckGods: return Text.left(wkKeta == 9 ? 9 : 16).trimmed();
    default: return Text.left(6);
    }
}

// Rebuilds both lists from scratch and only reads the chosen codes. Without a module, without a
// code list for the kind, or with an unknown kind, both lists stay empty.
void TFMQBSLEXPITEM::FillLists()
{
    ltxAblList->clear();
    ltxEblList->clear();
    QStringList* chosen = DMIMPEXPTEXT ? DMIMPEXPTEXT->ChosenCodes(KNDDAITYO) : nullptr;
    if (!chosen)
        return;
    // The unique_ptr deletes the query when the method returns, on the early return as well,
    // instead of leaving it to the form that owns it.
    std::unique_ptr<TFDQuery> q(new TFDQuery(this));
    q->ConnectionName = DMConnectionName();
    QString sql;
    switch (KNDDAITYO) {
    case mckToku:
        // The join keeps only records linked to the current LinkCd, and code 999999 is left out of
        // the choice.
        sql = QStringLiteral("SELECT M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM FROM QB_TOKUMSTR M JOIN QB_TOKULINK L ON L.CSTM_CD = M.CSTM_CD "
                             "WHERE L.LINK_CD = :CD AND M.CSTM_CD <> 999999 ORDER BY M.CSTM_CD");
        break;
    case mckSire:
    case mckCskz:
        sql = QStringLiteral("SELECT M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM FROM QB_SIREMSTR M JOIN QB_SIRELINK L ON L.CSTM_CD = M.CSTM_CD "
                             "WHERE L.LINK_CD = :CD AND M.CSTM_CD <> 999999 ORDER BY M.CSTM_CD");
        break;
    case mckGods:
        DM_CTRLINFO->Refresh();
        // Read again on each goods fill, because both the padding below and EntryCode depend on
        // it.
        wkKeta = DM_CTRLINFO->AsInteger(QStringLiteral("GOODS_CD_KETA"));
        sql = QStringLiteral("SELECT M.GOODS_CD, M.GOODS_NM, M.GOODS_TYPE FROM QB_GODSMSTR M JOIN QB_GODSLINK L ON L.GOODS_SEQ = M.GOODS_SEQ "
                             "WHERE L.LINK_CD = :CD AND M.GOODS_SEQ <> 0 ORDER BY M.GOODS_CD");
        break;
    case mckGrup:
        sql = QStringLiteral("SELECT M.GOODS_GR, M.GOODS_GR_NM FROM QB_GODSGRUP M JOIN QB_GDGRLINK L ON L.GOODS_GR = M.GOODS_GR "
                             "WHERE L.LINK_CD = :CD AND M.GOODS_GR <> 999 ORDER BY M.GOODS_GR");
        break;
    default:
        return;
    }
    q->SQL->SetText(sql);
    q->ParamByName(QStringLiteral("CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->Open();
    // A set makes the lookup for each record cheap, as the master may be long. The codes compared
    // must have the same form as those MoveEntries stores, so numbers are zero-padded and goods
    // codes trimmed.
    const QSet<QString> inChoice(chosen->begin(), chosen->end());
    for (; !q->Eof(); q->Next()) {
        QString text, code;
        if (KNDDAITYO == mckGrup) {
            code = QString::asprintf("%03d", q->FieldByName(QStringLiteral("GOODS_GR"))->GetAsInteger());
            text = code + QLatin1Char(' ') + q->FieldByName(QStringLiteral("GOODS_GR_NM"))->GetAsString();
        } else if (KNDDAITYO == mckGods) {
            code = q->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString().trimmed();
            text = code.leftJustified(wkKeta == 9 ? 9 : 16, QLatin1Char(' ')) + QLatin1Char(' ') +
                q->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString();
            const QString type = q->FieldByName(QStringLiteral("GOODS_TYPE"))->GetAsString();
            if (!type.isEmpty())
                text += QStringLiteral("／") + type;
        } else {
            code = QString::asprintf("%06d", q->FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger());
            text = code + QLatin1Char(' ') + q->FieldByName(QStringLiteral("CSTM_NM"))->GetAsString();
            const QString branch = q->FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString();
            if (!branch.isEmpty())
                text += QStringLiteral("／") + branch;
        }
        (inChoice.contains(code) ? ltxEblList : ltxAblList)->addItem(text);
    }
}

// The texts are copied first, then the items are removed, then the texts are added to the other
// list. Each moved text also adds its code to the module's list or takes it out.
void TFMQBSLEXPITEM::MoveEntries(bool ToRight, bool All)
{
    QStringList* chosen = DMIMPEXPTEXT ? DMIMPEXPTEXT->ChosenCodes(KNDDAITYO) : nullptr;
    if (!chosen)
        return;
    QListWidget* from = ToRight ? ltxAblList : ltxEblList;
    QListWidget* to = ToRight ? ltxEblList : ltxAblList;
    QList<int> rows;
    if (All) {
        for (int i = 0; i < from->count(); ++i)
            rows << i;
    } else {
        // Selected rows are collected from the bottom up. The sorted target list hides this, but
        // the codes are appended in that order: with rows 2 and 5 selected, the code of row 5
        // comes first.
        for (int i = from->count() - 1; i >= 0; --i)
            if (from->item(i)->isSelected())
                rows << i;
    }
    QStringList texts;
    for (int i : rows)
        texts << from->item(i)->text();
    // Taken out from the last row up, so the row numbers stay valid.
    QList<int> desc = rows;
    std::sort(desc.begin(), desc.end(), std::greater<int>());
    // takeItem hands the item over to the caller, so it has to be deleted here or it would leak.
    for (int i : desc)
        delete from->takeItem(i);
    for (const QString& t : texts) {
        to->addItem(t);
        const QString code = EntryCode(t);
        if (ToRight) {
            // Keeps a code from entering the list twice; the removal below uses removeAll and so
            // clears duplicates that were there before.
            if (!chosen->contains(code))
                chosen->append(code);
        } else {
            chosen->removeAll(code);
        }
    }
    ltxAblList->setFocus();
}

void TFMQBSLEXPITEM::OkClick()
{
    // Exactly 1000 entries pass and 1001 are refused. The limit is tested only here, so the right
    // list may exceed it while entries are being moved. A refusal leaves the form open with the
    // choice unchanged.
    if (ltxEblList->count() > kMaxChosen) {
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, 574);
        ltxEblList->setFocus();
        return;
    }
    Close();
}

void TFMQBSLEXPITEM::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter in a list moves its selected entries across.
    if (Key == VK_RETURN && Shift.Empty()) {
        QWidget* f = focusWidget();
        if (f == ltxAblList || f == ltxEblList) {
            // Clearing the key marks it as used, and the return keeps the base form from acting on
            // the same Enter. Enter with a modifier, or with the focus elsewhere, goes to the base
            // form.
            Key = 0;
            MoveEntries(f == ltxAblList, false);
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
