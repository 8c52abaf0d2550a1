// The masters a company chooses to use, switched on in the demo company and
// given a few rows each, so that every menu entry they decide is offered:
// departments, customer categories, goods groups (beside the one the goods
// name) and, in the server edition, stock by warehouse. The switches are
// stored by the system control settings' own store, the rows by the master
// screens' stores, as the demo administrator would enter them.
#include "admin/QBRCSYSCTRL.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "masters/QBRCCATEGORY.h"
#include "masters/QBRCCLSS.h"
#include "masters/QBRCGOODSGRP.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QStringList>
#include <memory>

namespace {

struct TDemoCodeName {
    int Code;
    const char16_t* Name;
};

const TDemoCodeName kDepartments[] = {{1, u"営業部"}, {2, u"業務部"}, {3, u"総務部"}};
const TDemoCodeName kCategories[] = {{1, u"卸売"}, {2, u"小売"}, {3, u"官公庁"}};
// Goods group 1 is stored with the goods that name it.
const TDemoCodeName kGoodsGroups[] = {{2, u"紙製品"}, {3, u"収納用品"}};

QString optionalReason(const QStringList* Messages, qsizetype Before, const QString& Fallback)
{
    if (Messages && Messages->size() > Before)
        return Fallback + QStringLiteral(": ") + Messages->last();
    return Fallback;
}

QString optionalSwitchOn(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    std::unique_ptr<TFMQBRCSYSCTRL> s(TFMWGPR_001::Create<TFMQBRCSYSCTRL>(nullptr));
    if (!s->PrepareStore())
        return QStringLiteral("システム制御情報を更新する権限がありません。");
    s->rabClass1->SetChecked(true);
    s->rabCat1->SetChecked(true);
    s->rabTanto1->SetChecked(true);
    s->rabGoodsGroup1->SetChecked(true);
    // Firm banking too: the banking step gives it the accounts it pays from
    // and to.
    s->rabFB1->SetChecked(true);
    // The standalone edition keeps no stock by warehouse.
    if (TLK_EXEINFO.Edition == 4)
        s->rabStock1->SetChecked(true);
    if (!s->SaveCtrlInfo(false))
        return optionalReason(Messages, before, QStringLiteral("システム制御情報を更新できませんでした"));
    return {};
}

QString optionalDepartments(const QStringList* Messages)
{
    for (const TDemoCodeName& d : kDepartments) {
        const qsizetype before = Messages ? Messages->size() : 0;
        std::unique_ptr<TFMQBRCCLSS> s(TFMWGPR_001::Create<TFMQBRCCLSS>(nullptr));
        if (!s->BeginNewEntry(QStringLiteral("H6_2")))
            return QStringLiteral("部門を登録する権限がありません。");
        s->edtClssCD->SetText(QString::number(d.Code));
        s->edtClssNM->SetText(QString::fromUtf16(d.Name));
        if (!s->Store())
            return optionalReason(Messages, before, QStringLiteral("部門%1を登録できませんでした").arg(d.Code));
    }
    return {};
}

// Rows of a code-and-name master (categories, goods groups) through its
// screen's store.
template <class TScreen>
QString optionalCodeRows(const QStringList* Messages, const QString& Word, const TDemoCodeName* Rows, int Count)
{
    std::unique_ptr<TScreen> s(TFMWGPR_001::Create<TScreen>(nullptr));
    if (!s->BeginStore())
        return Word + QStringLiteral("を登録する権限がありません。");
    for (int i = 0; i < Count; ++i) {
        const qsizetype before = Messages ? Messages->size() : 0;
        TFMQBRCCodeGridMaster::TDisp_Rec r{};
        r.Code = Rows[i].Code;
        StrToFixed(r.Name, 24, QString::fromUtf16(Rows[i].Name));
        if (!s->StoreRec(r, true))
            return optionalReason(Messages, before, Word + QStringLiteral("%1を登録できませんでした").arg(Rows[i].Code));
    }
    return {};
}

} // namespace

QString StoreDemoOptionalMasters(const QStringList* Messages)
{
    QString why = optionalSwitchOn(Messages);
    if (why.isEmpty())
        why = optionalDepartments(Messages);
    if (why.isEmpty())
        why = optionalCodeRows<TFMQBRCCATEGORY>(Messages, QStringLiteral("取引先分類"), kCategories,
                                                 static_cast<int>(std::size(kCategories)));
    if (why.isEmpty())
        why = optionalCodeRows<TFMQBRCGOODSGRP>(Messages, QStringLiteral("商品組"), kGoodsGroups,
                                                 static_cast<int>(std::size(kGoodsGroups)));
    return why;
}
