#pragma once
// For tests in any room: the purchase system's switches, set on the loaded switch row
// (row 1 of "ui/recharge/recharge_switch"), which is what RechargeDataMgr reads.
//
//   rechargetest::SetOpenRecharge(true);   // purchases on: statistics and paid revives
//   rechargetest::SetOpenSign(false);      // the seven-day sign-in locked

#include <gtest/gtest.h>

#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"

namespace rechargetest {

inline void SetSwitch(bool RechargeSwitchDeploy::*flag, bool on) {
    RechargeSwitchDeploy* row = TableMgr::GetDeploy<RechargeSwitchDeploy>(1);
    ASSERT_NE(row, nullptr) << "no purchase switch row loaded";
    row->*flag = on;
}
inline void SetOpenRecharge(bool on) { SetSwitch(&RechargeSwitchDeploy::Open, on); }
inline void SetOpenSign(bool on) { SetSwitch(&RechargeSwitchDeploy::OpenSign, on); }

}  // namespace rechargetest
