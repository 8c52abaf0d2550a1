/*
 * Copies the standard account settings from a freshly made template database into the company
 * database. The constructor installs the default MakeTemplate; Execute runs it on a file in a
 * temporary folder, opens that file as DB_QBSUB and writes through the company connection. The
 * steps run in a fixed order: account items, control row, trade kinds, banks. The set of real
 * codes read first decides whether the items are replaced and which sides of a trade kind change.
 */
#include "links/QBInitItem.h"

#include "core/TDMSUBDB.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBStandardAccounts.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBFolders.h"

#include <QDir>
#include <QSet>
#include <QVariant>
#include <QTemporaryDir>
#include <memory>

TDMInitItem::TDMInitItem(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMInitItem"));
    // The file is created, filled and closed again here, because Execute opens the same file
    // afterwards through TDMSUBDB. The accounts are committed before the close, so the second
    // connection can read them.
    MakeTemplate = [](const QString& File) {
        CreateCompanyDatabase(File);
        TFDConnection db;
        db.Params->SetDatabase(File);
        db.Params->SetUserName(QStringLiteral("SYSDBA"));
        db.Open();
        db.StartTransaction();
        StoreStandardAccounts(db);
        db.Commit();
        db.Close();
    };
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
    MakeTemplate(file);
    std::unique_ptr<TDMSUBDB> sub(new TDMSUBDB(nullptr));
    if (!sub->SetUpSubDataBase(file))
        throw Exception(sub->ErrorMessage());
    // Declared after work and sub, so it is destroyed before them: the second connection closes
    // first, then sub goes, then the folder is removed with the file. The same order holds when a
    // later statement throws.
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
    auto intOf = [](TFDQuery* Q, const char* Field) { return Q->FieldByName(QString::fromLatin1(Field))->GetValue().toInt(); };

    // The template's account items (real codes), when it has any.
    QSet<int> templateItems;
    {
        auto src = subQuery(QStringLiteral("SELECT REAL_CD FROM QB_ITEMMSTR"));
        for (; !src->Eof(); src->Next())
            templateItems.insert(intOf(src.get(), "REAL_CD"));
    }
    // The company's items are deleted only when there is something to put in their place. The
    // insert is built once from src and filled again for each row.
    if (!templateItems.isEmpty()) {
        db->ExecSQL(QStringLiteral("DELETE FROM QB_ITEMMSTR"));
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
        // Both item codes must be above 0 before the four columns are written. With URK_ITEM_CD 5
        // and KAK_ITEM_CD 0, for example, nothing is updated.
        if (!c->Eof() && intOf(c.get(), "URK_ITEM_CD") > 0 && intOf(c.get(), "KAK_ITEM_CD") > 0)
            db->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET URK_ITEM_CD = :A, KAK_ITEM_CD = :B, URK_REAL_CD = :C, KAK_REAL_CD = :D"),
                        {intOf(c.get(), "URK_ITEM_CD"), intOf(c.get(), "KAK_ITEM_CD"), intOf(c.get(), "URK_REAL_CD"),
                         intOf(c.get(), "KAK_REAL_CD")});
    }
    {
        auto t = subQuery(QStringLiteral("SELECT TRADE_TYPE, DC_REAL_CD, DC_SITM_CD, CC_REAL_CD, CC_SITM_CD, WTAX FROM QB_TRADKIND"));
        for (; !t->Eof(); t->Next()) {
            const int type = intOf(t.get(), "TRADE_TYPE");
            // WTAX is taken over for each template row, whatever happens to the two account sides
            // below.
            db->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET WTAX = :W WHERE TRADE_TYPE = :T"),
                        {t->FieldByName(QStringLiteral("WTAX"))->GetValue().toString(), type});
            // A side whose account the template does not hold keeps the
            // company's account.
            for (const QString& side : {QStringLiteral("DC"), QStringLiteral("CC")}) {
                // The sides are tested separately: if DC names real code 10, which is in
                // templateItems, and CC names 20, which is not, only the two DC columns change.
                const int real = t->FieldByName(side + QStringLiteral("_REAL_CD"))->GetValue().toInt();
                if (!templateItems.contains(real))
                    continue;
                db->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET %1_REAL_CD = :R, %1_SITM_CD = :S WHERE TRADE_TYPE = :T").arg(side),
                            {real, t->FieldByName(side + QStringLiteral("_SITM_CD"))->GetValue().toString(), type});
            }
        }
    }
    // Every bank on the ordinary deposit account 1112: the template's real
    // code of it, else the company's own.
    QVariant bankReal;
    {
        auto i = subQuery(QStringLiteral("SELECT REAL_CD FROM QB_ITEMMSTR WHERE ITEM_CD = 1112"));
        if (!i->Eof())
            bankReal = i->FieldByName(QStringLiteral("REAL_CD"))->GetValue();
    }
    // The sort makes the choice definite when several company items have code 1112. If neither
    // database has one, REAL_CD is written as 0.
    if (bankReal.isNull())
        bankReal = db->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 REAL_CD FROM QB_ITEMMSTR WHERE ITEM_CD = 1112 ORDER BY REAL_CD"));
    db->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET ITEM_CD = 1112, REAL_CD = :R, SITM_CD = ''"), {bankReal.isNull() ? 0 : bankReal.toInt()});
}
