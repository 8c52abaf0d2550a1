#include "links/QBInitItem.h"

#include "core/TDMSUBDB.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

TDMInitItem::TDMInitItem(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMInitItem"));
}

TDMInitItem::~TDMInitItem() = default;

void TDMInitItem::Execute()
{
    // A folder of this run's own: nothing else in the work folder is touched,
    // and the template goes with it.
    QTemporaryDir work(QDir(GetWorkFolder(0)).filePath(QStringLiteral("InitItem-XXXXXX")));
    if (!work.isValid())
        throw Exception(QStringLiteral("作業フォルダを作成できませんでした。"));
    const QString file = QDir(work.path()).filePath(QStringLiteral("Wgn_init.wfb"));
    CreateCompanyDatabase(file);
    std::unique_ptr<TDMSUBDB> sub(new TDMSUBDB(nullptr));
    if (!sub->SetUpSubDataBase(file))
        throw Exception(sub->ErrorMessage());
    struct TClose {
        TDMSUBDB* S;
        ~TClose() { S->CloseSubDataBase(); }
    } close{sub.get()};
    TFDConnection* db = FDManager()->FindConnection(DMConnectionName());
    auto subQuery = [](const QString& Sql) {
        auto q = std::make_unique<TFDQuery>();
        q->ConnectionName = QStringLiteral("DB_QBSUB");
        q->SQL->SetText(Sql);
        q->Open();
        return q;
    };

    db->ExecSQL(QStringLiteral("DELETE FROM QB_ITEMMSTR"));
    {
        auto src = subQuery(QStringLiteral("SELECT * FROM QB_ITEMMSTR ORDER BY DSP_ORDER"));
        TFDQuery ins;
        ins.ConnectionName = DMConnectionName();
        DMQB_MASTER->MakeInsertSQL(src.get(), &ins, QStringLiteral("QB_ITEMMSTR"));
        for (; !src->Eof(); src->Next()) {
            DMQB_MASTER->SetParamByQuery(src.get(), &ins);
            ins.ExecSQL();
        }
    }
    {
        auto c = subQuery(QStringLiteral("SELECT URK_ITEM_CD, KAK_ITEM_CD, URK_REAL_CD, KAK_REAL_CD FROM QB_CTRLINFO"));
        if (!c->Eof())
            db->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET URK_ITEM_CD = :A, KAK_ITEM_CD = :B, URK_REAL_CD = :C, KAK_REAL_CD = :D"),
                        {c->FieldByName(QStringLiteral("URK_ITEM_CD"))->GetValue().toInt(),
                         c->FieldByName(QStringLiteral("KAK_ITEM_CD"))->GetValue().toInt(),
                         c->FieldByName(QStringLiteral("URK_REAL_CD"))->GetValue().toInt(),
                         c->FieldByName(QStringLiteral("KAK_REAL_CD"))->GetValue().toInt()});
    }
    {
        auto t = subQuery(QStringLiteral("SELECT TRADE_TYPE, DC_REAL_CD, DC_SITM_CD, CC_REAL_CD, CC_SITM_CD, WTAX FROM QB_TRADKIND"));
        for (; !t->Eof(); t->Next())
            db->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET DC_REAL_CD = :DR, DC_SITM_CD = :DS, CC_REAL_CD = :CR,"
                                       " CC_SITM_CD = :CS, WTAX = :W WHERE TRADE_TYPE = :T"),
                        {t->FieldByName(QStringLiteral("DC_REAL_CD"))->GetValue().toInt(),
                         t->FieldByName(QStringLiteral("DC_SITM_CD"))->GetValue().toString(),
                         t->FieldByName(QStringLiteral("CC_REAL_CD"))->GetValue().toInt(),
                         t->FieldByName(QStringLiteral("CC_SITM_CD"))->GetValue().toString(),
                         t->FieldByName(QStringLiteral("WTAX"))->GetValue().toString(),
                         t->FieldByName(QStringLiteral("TRADE_TYPE"))->GetValue().toInt()});
    }
    int bankReal = 0;
    {
        auto i = subQuery(QStringLiteral("SELECT REAL_CD FROM QB_ITEMMSTR WHERE ITEM_CD = 1112"));
        if (!i->Eof())
            bankReal = i->FieldByName(QStringLiteral("REAL_CD"))->GetValue().toInt();
    }
    db->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET ITEM_CD = 1112, REAL_CD = :R, SITM_CD = ''"), {bankReal});
}
