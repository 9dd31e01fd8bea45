/*
 * Defines the log category that reports skipped subtitle rules.
 */
#include "model/TrackChoiceLog.h"

namespace quor::model {

Q_LOGGING_CATEGORY(choiceLog, "quor.choice")

} // namespace quor::model
