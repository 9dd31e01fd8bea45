#pragma once

#include <functional>

namespace quor::model {

// Asks the GUI thread to end its event loop with status 0; callable from any
// thread, returns at once. While an EventLoopExitHold is held the end waits;
// when the last hold goes, `askAgain` is called on the GUI thread to ask
// once more if the end is still due (a new client may have come meanwhile).
// Without one the end simply comes then.
void requestEventLoopExit(std::function<void()> askAgain = {});

// Holds back the end of the event loop while the user has work open whose
// result is not saved yet (a settings dialog): the program ends after it, as
// it would have without it. The event loop is the process's one, and so are
// the holds. GUI thread only.
class EventLoopExitHold {
public:
    EventLoopExitHold();
    ~EventLoopExitHold();
    EventLoopExitHold(const EventLoopExitHold&) = delete;
    EventLoopExitHold& operator=(const EventLoopExitHold&) = delete;
};

} // namespace quor::model
