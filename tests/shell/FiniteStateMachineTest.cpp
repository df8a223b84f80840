/*
 * Drives a state machine through changes, clears, updates and disposal, and compares what ran with
 * an expected trace. The states and the change listener of one fixture all write into the same
 * vector, so an assertion covers the order across states and not only which actions ran. Later
 * cases swap in actions that call back into the machine while a change is still under way, which
 * shows when it reads its current state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/FiniteStateMachine.h"

using namespace FiniteStateMachine;

namespace {

// States that write what they do into one trace.
struct Fixture {
    StateMachine fsm;
    std::vector<std::string> trace;
    // The actions keep a copy of the name, because they run long after the parameter has gone, but
    // only a pointer to the fixture. The fixture must therefore stay where it is for as long as
    // its states can run.
    StatePtr Make(const std::string& name) {
        auto s = std::make_shared<State>(name);
        s->Enter = [this, name] { trace.push_back(name + ".enter"); };
        s->Execute = [this, name] { trace.push_back(name + ".execute"); };
        s->Exit = [this, name] { trace.push_back(name + ".exit"); };
        return s;
    }
    Fixture() {
        fsm.OnStateChange = [this](const std::string& n) { trace.push_back("changed:" + n); };
    }
};

TEST(FiniteStateMachineTest, ChangeRunsExitEnterThenReports) {
    Fixture f;
    auto a = f.Make("A");
    auto b = f.Make("B");
    f.fsm.ChangeState(a);
    f.fsm.ChangeState(b);
    f.fsm.Update();
    EXPECT_EQ(f.trace, (std::vector<std::string>{"A.enter", "changed:A", "A.exit", "B.enter", "changed:B",
                                                  "B.execute"}));
    EXPECT_EQ(f.fsm.CurrentState(), b);
    EXPECT_EQ(f.fsm.PreviousState(), a);
}

TEST(FiniteStateMachineTest, ChangeToTheCurrentStateRunsExitAndEnter) {
    Fixture f;
    auto a = f.Make("A");
    f.fsm.ChangeState(a);
    f.trace.clear();
    f.fsm.ChangeState(a);
    EXPECT_EQ(f.trace, (std::vector<std::string>{"A.exit", "A.enter", "changed:A"}));
    // The old current state becomes the previous one even when both are the same.
    EXPECT_EQ(f.fsm.PreviousState(), a);
}

TEST(FiniteStateMachineTest, ClearThenChangeRunsNoExit) {
    Fixture f;
    auto a = f.Make("A");
    auto b = f.Make("B");
    f.fsm.ChangeState(a);
    f.fsm.Clear();
    f.fsm.Update();
    // Drops the entries from entering A, so the trace below holds only what the change after the
    // clear did.
    f.trace.clear();
    f.fsm.ChangeState(b);
    EXPECT_EQ(f.trace, (std::vector<std::string>{"B.enter", "changed:B"}));
    EXPECT_EQ(f.fsm.PreviousState(), nullptr);  // the cleared state was none
}

TEST(FiniteStateMachineTest, UpdateWithoutStateOrExecuteDoesNothing) {
    Fixture f;
    f.fsm.Update();
    auto quiet = std::make_shared<State>("Quiet");
    f.fsm.ChangeState(quiet);
    // The listener reports the change to Quiet although that state has no actions, so its entry
    // has to go before the check for an empty trace.
    f.trace.clear();
    f.fsm.Update();
    EXPECT_TRUE(f.trace.empty());
}

TEST(FiniteStateMachineTest, ExitActionThatChangesStateBecomesThePrevious) {
    Fixture f;
    auto a = f.Make("A");
    auto b = f.Make("B");
    auto c = f.Make("C");
    f.fsm.ChangeState(a);
    a->Exit = [&] {
        f.trace.push_back("A.exit");
        a->Exit = nullptr;  // the inner change must not loop back into this exit
        f.fsm.ChangeState(c);
    };
    f.trace.clear();
    // A's exit runs first and moves the machine to C. The outer change then takes whatever is
    // current at that point, C, as the previous state and enters B.
    f.fsm.ChangeState(b);
    // The outer change does not run C's exit: it ran A's before C existed as the current one.
    EXPECT_EQ(f.trace, (std::vector<std::string>{"A.exit", "C.enter", "changed:C", "B.enter", "changed:B"}));
    EXPECT_EQ(f.fsm.CurrentState(), b);
    EXPECT_EQ(f.fsm.PreviousState(), c);
}

TEST(FiniteStateMachineTest, EnterActionThatChangesStateReportsInnerFirstThenTheNewerName) {
    Fixture f;
    auto a = f.Make("A");
    auto b = f.Make("B");
    a->Enter = [&] { f.fsm.ChangeState(b); };
    f.fsm.ChangeState(a);
    // A never writes an enter line because its Enter was replaced. The inner change exits A and
    // enters B, and the outer report, made after Enter returns, takes the name of the state
    // current by then: B a second time.
    EXPECT_EQ(f.trace, (std::vector<std::string>{"A.exit", "B.enter", "changed:B", "changed:B"}));
    EXPECT_EQ(f.fsm.CurrentState(), b);
    EXPECT_EQ(f.fsm.PreviousState(), a);
}

TEST(FiniteStateMachineTest, DisposeDropsActionsKeepsName) {
    Fixture f;
    auto a = f.Make("Attack");
    // Disposing from inside the running action is safe: the action runs to its end.
    a->Execute = [&] {
        a->Dispose();
        f.trace.push_back("still running");
    };
    f.fsm.ChangeState(a);
    f.fsm.Update();
    // The first update emptied the action, so this one has nothing left to run.
    f.fsm.Update();
    EXPECT_EQ(f.trace.back(), "still running");
    EXPECT_EQ(a->Name(), "Attack");
    EXPECT_EQ(a->ToString(), "State Name: Attack");
    EXPECT_FALSE(a->Enter || a->Execute || a->Exit);
    EXPECT_EQ(State().ToString(), "State Name: ");
}

}  // namespace
