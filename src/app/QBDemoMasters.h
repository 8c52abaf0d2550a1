#pragma once
// The small set of masters the demo company starts with, so that a slip can
// be entered at once (the trade kinds are those every new company has):
// staff, a warehouse, a goods group, customers with their closing days,
// suppliers and goods with prices and opening stock. They are stored the
// way the demo administrator would enter them: through the master screens'
// own stores (QBRCTANT, QBRCSOKO, QBRCGOODSGRP, QBRCTOKU, QBRCSIIRE and the
// goods store), so they carry every link, total and default row a master
// entered by a user carries - and the operation log says who stored them.
#include <QString>
#include <QStringList>
#include <memory>

// The demo administrator's user id.
constexpr const char* kDemoAdminUserID = "ADMIN";

class TDMMAINDB;
class TDMInternalControl;
class TFDConnection;

// The administrator role (AUTH_SEQ 0, "管理者") with every executable menu
// and the start steps' and stored slips' rights, inside the caller's
// transaction on Conn. Rows it had before are replaced.
void EnsureDemoAdministratorRole(TFDConnection* Conn);
// Role AuthSeq gets the input methods of each slip menu it has ("A2_1" ->
// "A2_1_1" .. "A2_1_4") with the menu's rights, where it lacks them, as a
// role stored from the rights screen has them; inside the caller's
// transaction on Conn.
void AddSlipInputMethodRights(TFDConnection* Conn, int AuthSeq);

// The company database of the demo for the demo's own set-up steps: the
// embedded file DbPath, or with Server ("host/port") the database DbPath on
// that server (edition 4, the user's login file for the server). The
// database module opens with its caches; IsForceTerminate() tells a failure.
std::unique_ptr<TDMMAINDB> OpenDemoCompanyDb(const QString& DbPath, const QString& Server);

// The program context of the demo administrator's login on a demo company
// database, for the demo's own set-up: the database module as DMMAINDB
// with its caches, the internal control (the operation log), the session
// record of user "ADMIN" with the administrator role's rights and access
// group, the partner screens' log writer, and message boxes taken as text
// (questions answered with OK or Yes) instead of shown. The role is made
// first when the company has none. Everything is put back when it ends.
class TDemoSession {
public:
    // WorkYmd: the working date of the session (yyyymmdd).
    TDemoSession(const QString& DbPath, const QString& Server, int WorkYmd);
    ~TDemoSession();
    TDemoSession(const TDemoSession&) = delete;
    TDemoSession& operator=(const TDemoSession&) = delete;

    // Why the session could not start; empty when it runs.
    const QString& Error() const { return FError; }
    // The texts of the boxes shown during the session, in order.
    const QStringList& Messages() const { return FMessages; }

private:
    struct TSaved;
    std::unique_ptr<TSaved> FSaved;
    std::unique_ptr<TDMMAINDB> FDb;
    std::unique_ptr<TDMInternalControl> FControl;
    QString FError;
    QStringList FMessages;
};

// Stores the demo masters through the masters' stores in the current
// program context (a TDemoSession, or a test's), each refused or failed
// store ending the work. The stock of the goods goes where the company
// keeps it: per warehouse into the demo's warehouse, otherwise into the
// collecting warehouse. Answers why a master could not be stored (with
// Messages, the boxes of the session, when given), empty on success.
QString StoreDemoMasters(const QStringList* Messages = nullptr);
