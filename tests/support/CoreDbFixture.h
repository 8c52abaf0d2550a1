#pragma once
// A company database with its control row and its 84 month rows, and the
// two caches on it:
//
//   class SlipStore : public CoreDbFixture {};
//   TEST_F(SlipStore, ...) { DM_CTRLINFO->AsInteger("KND_HASU"); ... }
//
// The months: March year-end, month-end close, PROC_IDX 60 = April 2024
// (59 = March 2024, its ED_YMD 20240331 the opening-balance date; 60..62 =
// April..June 2024 open for slips). TLK_EXEINFO: edition 2, computer
// "PC01", user "USER1", LinkCd -1, WorkYmd 20240415 (inside month 60).
//
// A fixture that overrides SetUp calls CoreDbFixture::SetUp() first and
// returns when HasFatalFailure().
#include "support/DbFixture.h"

class CoreDbFixture : public DbFixture {
protected:
    static constexpr int kFirstOpenYm = 202404;
    static constexpr int kOpeningYmd = 20240331;
    static constexpr int kWorkYmd = 20240415;

    void SetUp() override;
    void TearDown() override;
};
