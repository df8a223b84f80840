#pragma once
// A delegate-based state machine: states are bags of three actions (enter, execute, exit) and
// a name; the machine runs them as states change. It drives the battle presenter, its agents
// and the boss battle. Changes made from inside enter or exit actions are allowed and run
// nested, in the order written in ChangeState.
#include <functional>
#include <memory>
#include <string>

namespace FiniteStateMachine {

class State {
public:
    State() = default;
    explicit State(std::string name) : name_(std::move(name)) {}
    virtual ~State() = default;

    std::function<void()> Enter;
    std::function<void()> Execute;
    std::function<void()> Exit;

    const std::string& Name() const { return name_; }
    // "State Name: " followed by the name.
    virtual std::string ToString() const { return "State Name: " + name_; }
    // Drops the three actions (and what they hold); the name stays.
    virtual void Dispose() {
        Enter = nullptr;
        Execute = nullptr;
        Exit = nullptr;
    }

private:
    std::string name_;
};

using StatePtr = std::shared_ptr<State>;

class StateMachine {
public:
    // Called with the name of the state that is current after each change.
    std::function<void(const std::string&)> OnStateChange;

    const StatePtr& CurrentState() const { return current_; }
    void SetCurrentState(StatePtr s) { current_ = std::move(s); }
    const StatePtr& PreviousState() const { return previous_; }
    void SetPreviousState(StatePtr s) { previous_ = std::move(s); }

    // Exit of the current state, then the new state becomes current (the state current after
    // the exit action becomes the previous one), its enter action, then OnStateChange. A change
    // to the current state runs its exit and enter too.
    void ChangeState(const StatePtr& state);
    // Runs the current state's execute action, when there is one.
    void Update();
    // No current state any more; no action runs and the previous state stays.
    void Clear() { current_ = nullptr; }

private:
    StatePtr current_;
    StatePtr previous_;
};

}  // namespace FiniteStateMachine
