#include "documents/QBRCTradeDspNM.h"

#include "controls/ssButtons.h"
#include "platform/vcl/Keys.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

TFMQBRCTradeDspNM::TShowModalFunc& TradeDspModalFunc()
{
    static TFMQBRCTradeDspNM::TShowModalFunc F;
    return F;
}

// The edit over a printed-name cell: no more characters than the document
// prints.
class TTradeDspDelegate : public QStyledItemDelegate {
public:
    TTradeDspDelegate(int Length, QObject* Parent) : QStyledItemDelegate(Parent), FLength(Length) {}
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
        // What is typed stays within the layout's length; a longer name
        // stored before is shown whole, not cut by opening its cell.
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setMaxLength(std::max<int>(FLength, int(Index.data().toString().length())));
            // Once shortened, such a name cannot grow again past the
            // layout's length: the limit follows it down.
            const int length = FLength;
            QObject::connect(e, &QLineEdit::textChanged, e,
                             [e, length] { e->setMaxLength(std::max<int>(length, int(e->text().length()))); });
        }
        return w;
    }
    // Enter in the open edit: the typed name is kept and the cursor moves
    // on at once (the edit would otherwise take the key to close itself).
    std::function<void()> OnEnter;
    // The grid whose own keys Home and End stay even while a name's edit
    // is open (the edit would take them for its text cursor).
    QWidget* RowKeysTo = nullptr;

protected:
    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        if (Event->type() == QEvent::KeyPress && OnEnter) {
            auto* k = static_cast<QKeyEvent*>(Event);
            auto* editor = qobject_cast<QWidget*>(Object);
            if (editor && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                k->modifiers() == Qt::NoModifier) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                OnEnter();
                return true;
            }
            if (RowKeysTo && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End) &&
                k->modifiers() == Qt::NoModifier) {
                QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers());
                QCoreApplication::sendEvent(RowKeysTo, &copy);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(Object, Event);
    }

private:
    int FLength;
};

// The grid's own keys move between rows only: Home and End to the first
// and the last row, and the cursor never leaves the printed names.
class TRowKeys : public QObject {
public:
    explicit TRowKeys(QTableWidget* Grid) : QObject(Grid), FGrid(Grid) {}

protected:
    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        if (Object != FGrid || Event->type() != QEvent::KeyPress || FGrid->rowCount() == 0)
            return false;
        auto* k = static_cast<QKeyEvent*>(Event);
        if (k->modifiers() != Qt::NoModifier)
            return false;
        int row = -1;
        switch (k->key()) {
        case Qt::Key_Home: row = 0; break;
        case Qt::Key_End: row = FGrid->rowCount() - 1; break;
        case Qt::Key_Left:
        case Qt::Key_Right: row = std::max(0, FGrid->currentRow()); break;
        default: return false;
        }
        FGrid->setCurrentCell(row, 1);
        return true;
    }

private:
    QTableWidget* FGrid;
};

} // namespace

void TFMQBRCTradeDspNM::SetShowModalFunc(TShowModalFunc Func) { TradeDspModalFunc() = std::move(Func); }

TFMQBRCTradeDspNM::TFMQBRCTradeDspNM(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBRCTradeDspNM"));
    SetCaption(QStringLiteral("取引区分名の印刷内容"));
    SetClientSize(420, 420);
    grdName = new QTableWidget(0, 2, this);
    grdName->setObjectName(QStringLiteral("grdName"));
    grdName->setGeometry(12, 12, 396, 340);
    grdName->setHorizontalHeaderLabels({QStringLiteral("取引区分名"), QStringLiteral("印刷内容")});
    grdName->horizontalHeader()->setStretchLastSection(true);
    grdName->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdName->installEventFilter(new TRowKeys(grdName));
    btnOk = new TssButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetCaption(QStringLiteral("ＯＫ"));
    btnOk->SetBounds(196, 368, 100, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(308, 368, 100, 36);
    btnOk->OnClick = [this](TObject*) {
        ReturnKey = 13;
        SetModalResult(mrOk);
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        ReturnKey = 3;
        SetModalResult(mrCancel);
        Close();
    };
}

TFMQBRCTradeDspNM::~TFMQBRCTradeDspNM() = default;

QString TFMQBRCTradeDspNM::CleanName(const QString& Text, int Length)
{
    QString s = Text;
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\u3000'))
        s.chop(1);
    return s.left(Length);
}

Word TFMQBRCTradeDspNM::Execute(TComponent* Owner, const QStringList& LK_TrdList, QStringList& LK_DspList, int LK_Length)
{
    std::unique_ptr<TFMQBRCTradeDspNM> f(new TFMQBRCTradeDspNM(Owner));
    return f->Run(LK_TrdList, LK_DspList, LK_Length);
}

Word TFMQBRCTradeDspNM::Run(const QStringList& LK_TrdList, QStringList& LK_DspList, int LK_Length)
{
    FLength = LK_Length;
    ReturnKey = 3;
    auto* delegate = new TTradeDspDelegate(FLength, grdName);
    delegate->OnEnter = [this] { EnterNextRow(); };
    delegate->RowKeysTo = grdName;
    grdName->setItemDelegateForColumn(1, delegate);
    grdName->setRowCount(int(LK_TrdList.size()));
    FRecords.clear();
    for (int i = 0; i < LK_TrdList.size(); ++i)
        FRecords << LK_DspList.value(i).left(12);
    for (int i = 0; i < LK_TrdList.size(); ++i) {
        auto* a = new QTableWidgetItem(LK_TrdList[i].left(12));
        a->setFlags(a->flags() & ~Qt::ItemIsEditable);
        a->setTextAlignment(Qt::AlignCenter);
        grdName->setItem(i, 0, a);
        grdName->setItem(i, 1, new QTableWidgetItem(LK_DspList.value(i).left(12)));
    }
    if (grdName->rowCount() > 0)
        grdName->setCurrentCell(0, 1);
    // Leaving a row keeps its changed name in the records; F1 draws the
    // row from them again instead.
    connect(grdName, &QTableWidget::currentCellChanged, this, [this](int Row, int, int PrevRow, int) {
        if (PrevRow >= 0 && PrevRow != Row && PrevRow < FRecords.size() && grdName->item(PrevRow, 1))
            FRecords[PrevRow] = CleanName(grdName->item(PrevRow, 1)->text(), 12);
    });
    grdName->setFocus();
    if (TradeDspModalFunc())
        TradeDspModalFunc()(this);
    else
        ShowModal();
    if (ReturnKey == 13) {
        QStringList out;
        for (int i = 0; i < grdName->rowCount(); ++i)
            out << CleanName(grdName->item(i, 1) ? grdName->item(i, 1)->text() : QString(), 12);
        LK_DspList = out;
    }
    return ReturnKey;
}

void TFMQBRCTradeDspNM::DropRowChange(int Row)
{
    if (Row < 0 || Row >= FRecords.size())
        return;
    // The open cell edit closes without storing what was typed.
    if (QWidget* editor = grdName->indexWidget(grdName->model()->index(Row, 1)))
        if (QAbstractItemDelegate* d = grdName->itemDelegateForIndex(grdName->model()->index(Row, 1)))
            Q_EMIT d->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (QTableWidgetItem* it = grdName->item(Row, 1))
        it->setText(FRecords[Row]);
}

void TFMQBRCTradeDspNM::EnterNextRow()
{
    const int r = grdName->currentRow();
    if (r + 1 < grdName->rowCount()) {
        grdName->setCurrentCell(r + 1, 1);
        grdName->setFocus();
    } else {
        btnOk->setFocus();
    }
}

void TFMQBRCTradeDspNM::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && grdName->hasFocus()) {
        EnterNextRow();
        Key = 0;
        return;
    }
    if (Key == VK_F1 && (grdName->hasFocus() || grdName->isAncestorOf(QApplication::focusWidget()))) {
        Key = 0;
        const int r = grdName->currentRow();
        DropRowChange(r);
        if (r > 0)
            grdName->setCurrentCell(r - 1, 1);
        grdName->setFocus();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
