#pragma once

namespace quor::model {

// Asks the GUI thread to end its event loop with status 0; callable from any
// thread, returns at once.
void requestEventLoopExit();

} // namespace quor::model
