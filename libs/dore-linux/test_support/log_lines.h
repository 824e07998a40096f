// Captures the log records written while it lives (installed as the test logger).
#pragma once

#include "xlog/test_support/log_lines.h"

namespace dore_linux::test {

using LogLines = xlog::test::LogLines;

}  // namespace dore_linux::test
