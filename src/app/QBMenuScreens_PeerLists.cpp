// The "ピアＰＣ" choice of the slip inquiry conditions and of the estimate
// list: the peer PCs registered for this main PC (the peer PC
// registration's list), each with its user name.
#include "documents/estimates/QBAPESTM.h"
#include "inquiry/qbapslipinp.h"
#include "peer/QBRCQBPC.h"
#include "peer/QB_PtoP.h"
#include "shell/QBTextUtils.h"

#include <QStringList>

namespace {

struct TRegisteredPeer {
    QString IP;
    QString UserName;
};

QList<TRegisteredPeer> RegisteredPeers()
{
    QStringList lines;
    ReadMstPcIniSection(QStringLiteral("PC"), lines);
    QList<TRegisteredPeer> peers;
    for (const QString& ip : TFMQBRCQBPC::PeerAddresses(lines))
        peers.append({ip, ReadMstPcIniString(ip, QStringLiteral("USERNAME"))});
    return peers;
}

} // namespace

void RegisterPeerListHooks()
{
    TFRMAPSlipInp::SetPeerListFunc([] {
        QList<::TPC_Rec> list;
        for (const TRegisteredPeer& p : RegisteredPeers())
            list.append({p.IP, p.UserName});
        return list;
    });
    SetEstmPeerListFunc([] {
        QList<QBAPESTM::TPC_Rec> list;
        for (const TRegisteredPeer& p : RegisteredPeers()) {
            QBAPESTM::TPC_Rec r;
            StrToFixed(r.IP, 15, p.IP.left(15));
            StrToFixed(r.Name, 24, p.UserName.left(24));
            list.append(r);
        }
        return list;
    });
}
