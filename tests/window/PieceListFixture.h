#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "WindowSession.h"

/// A started window on a small product database, shared by a suite; each test loads afresh.
///
///   P1 Pump: lines A1 (1), M1 (2.5), A1 (2); plan J10 Cast -> J20 (no description)
///   A1 Housing: line M2 (4); plan K1 Drill
///   L1 -> L2 -> L1: a loop in the bill of materials
class PieceListFixture : public testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static frmMain &Form() { return *s_session->Form(); }
    static WindowSession &Session() { return *s_session; }
    /// Clicks the node with the given index with the mouse, as the user does.
    static void Click(std::int32_t index);

private:
    static std::unique_ptr<WindowSession> s_session;
    static std::string s_error;
};
