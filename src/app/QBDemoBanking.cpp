#include "app/QBDemoBanking.h"

#include "links/QBRCCSTMKOZA.h"
#include "masters/QBDMBank.h"
#include "masters/QBRCSIIRE.h"
#include "shell/QBTextUtils.h"

#include <memory>

namespace {

const int kDemoBankCd = 1;
const int kDemoPayeeBranch = 200;
const int kDemoPayeeSupplier = 1;

QString bankingReason(const QStringList* Messages, qsizetype Before, const QString& Fallback)
{
    if (Messages && Messages->size() > Before)
        return Fallback + QStringLiteral(": ") + Messages->last();
    return Fallback;
}

} // namespace

QString StoreDemoBanking(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    // Firm banking itself is switched on with the other switches of the
    // system control settings (QBDemoOptionalMasters.cpp).
    // The suppliers' bank: a branch of the demo bank.
    TDMQBDMBank dm;
    TBankBrofRec brof;
    brof.BANK_CD = kDemoBankCd;
    brof.BANK_BO_CD = kDemoPayeeBranch;
    StrToFixed(brof.BANK_BO_NM, 20, QStringLiteral("駅前支店"));
    StrToFixed(brof.BANK_BO_KANA, 15, QStringLiteral("ｴｷﾏｴ"));
    if (!dm.IsExist_BANKBROF(kDemoBankCd, kDemoPayeeBranch) && !dm.Insert_BANKBROF(brof))
        return bankingReason(Messages, before, QStringLiteral("支店を登録できませんでした"));

    // The supplier's payment day moves to the next business day when the
    // bank is closed, and its name has the reading the bank needs.
    {
        std::unique_ptr<TFMQBRCSIIRE> s(TFMWGPR_001::Create<TFMQBRCSIIRE>(nullptr));
        if (!s->PrepareNewEntry())
            return QStringLiteral("仕入先を修正する権限がありません。");
        s->OpenExisting(kDemoPayeeSupplier);
        TLK_SiireRec r;
        s->GetRec(r);
        if (r.CSTM_Rec.QB_SIIRE_CD != kDemoPayeeSupplier)
            return QStringLiteral("仕入先%1がありません。").arg(kDemoPayeeSupplier);
        r.CSTM_Rec.KND_PAY_HOLIDAY = 2;
        StrToFixed(r.CSTM_Rec.CSTM_KANA, 40, QStringLiteral("ﾄｳﾄﾌﾞﾝｸﾞｵﾛｼ"));
        s->SetRec(r);
        s->ShowCurrentPage();
        if (!s->ExecUpdate(true))
            return bankingReason(Messages, before, QStringLiteral("仕入先%1を修正できませんでした").arg(kDemoPayeeSupplier));
    }

    // Its destination account, paid from the company's main account.
    TCstmKozaInput in;
    in.CSTM_CD = kDemoPayeeSupplier;
    in.BANK_CD = kDemoBankCd;
    in.BANK_BO_CD = kDemoPayeeBranch;
    in.KND_YOKIN = 2;
    in.KOUZA_NO = QStringLiteral("7654321");
    in.KOUZA_NM = QStringLiteral("東都文具卸株式会社");
    in.KOUZA_KANA = QStringLiteral("ﾄｳﾄﾌﾞﾝｸﾞｵﾛｼ(ｶ");
    in.IsJisyaMain = true;
    in.JISYA_BANK_SEQ = 1;
    QString gone;
    if (!StoreCstmKoza(QStringLiteral("D2_4"), in, QStringLiteral("東都文具卸株式会社"), gone))
        return bankingReason(Messages, before, QStringLiteral("仕入先の振込先口座を登録できませんでした"));
    return {};
}
