#pragma once

#include <QLoggingCategory>

namespace quor::model {

// What the automatic choice of tracks skips in the stored preferences (an
// unknown language code, a rule that does not parse) and what the memory of
// choices ignores in the registry: "quor.choice".
Q_DECLARE_LOGGING_CATEGORY(choiceLog)

} // namespace quor::model
