/*
 * Prepares and takes down the surroundings in which tests of the goods units run. SetUp builds on
 * the base database, creates the global modules, redirects message boxes into lists, grants menu
 * rights and replaces the warehouses; TearDown closes windows and rolls back, then restores the
 * hooks and deletes the modules before the base goes. The hooks capture the fixture, so they must
 * be gone before it is destroyed. In between, a test adds goods with AddGoods, steers replies
 * through Answer or OnBox, and reads Boxes, PlainBoxes and LogCount.
 */
#pragma once
// A company database ready for the goods units: DMQB_MASTER, the lock and
// internal-control modules (the operation log), warehouses 1 and 2 (own
// stock), 5 (customers' stock) and 999999, the update and output rights of
// the goods menus, and every message box recorded and answered by Answer.
#include "support/TDMQB_MASTER_LookupFixture.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "shell/QBMessage.h"

#include <QApplication>
#include <QWidget>

struct GoodsBox {
    QString Text;
    int ErrNo = 0;
};

class GoodsDb : public LookupMasterDb {
protected:
    std::vector<GoodsBox> Boxes;
    QStringList PlainBoxes;
    // Given only to boxes that offer Yes or Continue; a box without either gets dmrOk, even when a
    // test sets another answer here.
    TssMDialogModalResult Answer = dmrYes;
    // When set, decides the reply in place of Answer; the box has already been recorded by then.
    std::function<TssMDialogModalResult(const TQBMessageRequest&)> OnBox;
    TDMInternalControl* Dm = nullptr;

    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        TSingleton::FreeCICManager();
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Boxes.push_back({r.Text, r.ErrorCode});
            if (OnBox)
                return OnBox(r);
            return r.Buttons.Contains(dbkYes) || r.Buttons.Contains(dbkContinue) ? Answer : dmrOk;
        });
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { PlainBoxes << Msg; });
        for (const char* m : {"H3_1", "C7", "Z2_5"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        Exec(QStringLiteral("DELETE FROM QB_SOKOMSTR"));
        for (auto [cd, knd] : {std::pair{1, 1}, {2, 1}, {5, 2}, {999999, 1}})
            Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (:C, :N, :K)"),
                 {cd, QStringLiteral("倉庫%1").arg(cd), knd});
    }
    void TearDown() override
    {
        // A test that failed half-way may leave windows open; they are hidden and their events
        // handled while the modules still exist.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::processEvents();
        if (Conn() && Conn()->InTransaction())
            Conn()->RollbackAll();
        SetMessageDialogHook(FOldHook);
        SetQBErrorBoxFunc(FOldErrorBox);
        TSingleton::FreeCICManager();
        delete Dm;
        // Cleared only if it still holds this fixture's module, so a module that a test put in its
        // place is left alone.
        if (DMInternalControl == Dm)
            DMInternalControl = nullptr;
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        LookupMasterDb::TearDown();
    }
    // A goods row with its link row -1; prices etc. by SQL afterwards.
    void AddGoods(int Seq, const QString& Code, const QString& Name = QString(), int Gr = 999)
    {
        // DSP_ORDER is set to Seq. Only a null Name is replaced, by 商品 and the number (商品7 for 7);
        // an empty but non-null one is stored as given.
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, DSP_ORDER, GOODS_NM, GOODS_GR) VALUES (:S, :C, "
                            ":D, :N, :G)"),
             {Seq, Code, Seq, Name.isNull() ? QStringLiteral("商品%1").arg(Seq) : Name, Gr});
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {Seq});
    }
    int LogCount(const QString& Note = QStringLiteral("商品"))
    {
        return Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = :N AND KND_PROC = 7"), {Note});
    }

private:
    TQBMessageDialogHook FOldHook;
    TQBErrorBoxFunc FOldErrorBox;
};
