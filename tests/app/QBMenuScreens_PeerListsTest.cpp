// The "ピアＰＣ" choice of the slip inquiry conditions and of the estimate
// list offers the peer PCs registered for this main PC, by their user
// names, in the registration's order.
#include "app/QBMenuDispatch.h"
#include "documents/estimates/QBAPESTM.h"
#include "inquiry/qbapslipinp.h"
#include "peer/QB_PtoP.h"
#include "shell/QBTextUtils.h"
#include "support/CoreDbFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Registers two peers in a temporary master folder and reads them back through the two list
// functions that the program installs when it registers its screens. The inquiry and the estimate
// list use separate functions and separate record types, so each result is turned into the same
// "address=name" strings and compared with the same expected list. The folder setting outlives a
// single test and is therefore cleared in TearDown.
class PeerLists : public CoreDbFixture {
protected:
    QTemporaryDir Tmp;
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The folder has to be set before the writes below, which name only a section, a key and a
        // value.
        SetMasterP2PFolder(Tmp.path());
        // INFO/PC holds the number of peers, PC001 and PC002 their addresses. Each address is in
        // turn a section that holds the user name.
        WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("PC"), QStringLiteral("2"));
        WriteMstPcIniString(QStringLiteral("PC"), QStringLiteral("PC001"), QStringLiteral("192.168.0.5"));
        WriteMstPcIniString(QStringLiteral("PC"), QStringLiteral("PC002"), QStringLiteral("192.168.0.9"));
        WriteMstPcIniString(QStringLiteral("192.168.0.5"), QStringLiteral("USERNAME"), QStringLiteral("営業一課"));
        WriteMstPcIniString(QStringLiteral("192.168.0.9"), QStringLiteral("USERNAME"), QStringLiteral("倉庫"));
    }
    void TearDown() override
    {
        SetMasterP2PFolder(QString());
        CoreDbFixture::TearDown();
    }
};

TEST_F(PeerLists, BothChoicesListTheRegisteredPeers)
{
    RegisterBuiltMenuScreens();
    // The setter hands back the function it replaces. Setting an empty one and putting the old one
    // back at once reads what is installed and leaves it in place.
    const TFRMAPSlipInp::TPeerListFunc inquiry = TFRMAPSlipInp::SetPeerListFunc({});
    TFRMAPSlipInp::SetPeerListFunc(inquiry);
    const TEstmPeerListFunc estimates = SetEstmPeerListFunc({});
    SetEstmPeerListFunc(estimates);
    ASSERT_TRUE(bool(inquiry)) << "the slip inquiry's peer list is wired";
    ASSERT_TRUE(bool(estimates)) << "the estimate list's peer list is wired";

    QStringList seen;
    for (const ::TPC_Rec& r : inquiry())
        seen << r.IP + QLatin1Char('=') + r.Name;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("192.168.0.5=営業一課"), QStringLiteral("192.168.0.9=倉庫")}));
    seen.clear();
    // This is the record of QBAPESTM, not the global one of the same name. Its fields go through
    // FixedToStr before they can be joined.
    for (const QBAPESTM::TPC_Rec& r : estimates())
        seen << FixedToStr(r.IP) + QLatin1Char('=') + FixedToStr(r.Name);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("192.168.0.5=営業一課"), QStringLiteral("192.168.0.9=倉庫")}));
}
