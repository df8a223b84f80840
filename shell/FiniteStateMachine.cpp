#include "shell/FiniteStateMachine.h"

namespace FiniteStateMachine {

void StateMachine::ChangeState(const StatePtr& state) {
    // Hold the states: an action may replace them (and drop the last reference) while it runs.
    StatePtr next = state;
    if (StatePtr leaving = current_; leaving && leaving->Exit) {
        auto exit = leaving->Exit;
        exit();
    }
    previous_ = current_;
    current_ = next;
    if (next && next->Enter) {
        auto enter = next->Enter;
        enter();
    }
    if (OnStateChange) {
        auto report = OnStateChange;
        report(current_ ? current_->Name() : std::string());
    }
}

void StateMachine::Update() {
    if (StatePtr s = current_; s && s->Execute) {
        auto execute = s->Execute;
        execute();
    }
}

}  // namespace FiniteStateMachine
