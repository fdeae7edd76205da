// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/lock_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merrowin {
namespace {

// Checks the lock decision through tables of plain values, with no real file or process.
// ClassifyFileUsers reduces a list of process ids to a FileUsers value, and CountsAsLocked
// combines such a value with two more facts into a yes or no. Case names become part of the test
// names, so they must be unique within a table and hold only letters, digits and underscores.
constexpr std::uint64_t kThisProcess = 4242;

struct UsersCase {
  const char* name;
  std::vector<std::uint64_t> listed;
  FileUsers users;
};

class ClassifyFileUsersTest : public ::testing::TestWithParam<UsersCase> {};

TEST_P(ClassifyFileUsersTest, OnlyAnotherProcessCounts) {
  // One foreign id is enough, wherever it stands: {17, 4242} and {4242, 17} both give
  // kAnotherProcess. An empty list gives kOnlyThisProcess, not kUnknown.
  EXPECT_EQ(ClassifyFileUsers(GetParam().listed, kThisProcess), GetParam().users);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyFileUsersTest,
    ::testing::Values(
        UsersCase{"NobodyListed", {}, FileUsers::kOnlyThisProcess},
        UsersCase{"OnlyThisProcess", {kThisProcess}, FileUsers::kOnlyThisProcess},
        UsersCase{"AnotherProcessAlone", {17}, FileUsers::kAnotherProcess},
        UsersCase{"AnotherProcessAfterThisOne", {kThisProcess, 17}, FileUsers::kAnotherProcess},
        UsersCase{"AnotherProcessBeforeThisOne", {17, kThisProcess}, FileUsers::kAnotherProcess}),
    [](const auto& info) { return std::string(info.param.name); });

struct LockCase {
  const char* name;
  LockFacts facts;
  bool locked;
};

class CountsAsLockedTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(CountsAsLockedTest, DecidesFromWhatTheSystemAnswers) {
  // Read-only means locked whoever uses the file. Otherwise known users decide, and a failed open
  // counts only for kUnknown: {kOnlyThisProcess, false, false} is not locked, {kUnknown, false,
  // false} is.
  EXPECT_EQ(CountsAsLocked(GetParam().facts), GetParam().locked);
}

// The outcome of the open for reading and writing matters only where the users are unknown:
// where Windows lists them, that open is never made.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountsAsLockedTest,
    ::testing::Values(
        LockCase{"AnotherProcessListed", {FileUsers::kAnotherProcess, false, true}, true},
        LockCase{"OnlyThisProcessListed", {FileUsers::kOnlyThisProcess, false, false}, false},
        LockCase{"ReadOnlyAndOnlyThisProcess", {FileUsers::kOnlyThisProcess, true, true}, true},
        LockCase{"ReadOnlyAndAnotherProcess", {FileUsers::kAnotherProcess, true, true}, true},
        LockCase{"NotAvailableAndTheSharedOpenSucceeds", {FileUsers::kUnknown, false, true}, false},
        LockCase{"NotAvailableAndAHolderDeniesSharing", {FileUsers::kUnknown, false, false}, true},
        LockCase{"NotAvailableAndReadOnly", {FileUsers::kUnknown, true, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin
