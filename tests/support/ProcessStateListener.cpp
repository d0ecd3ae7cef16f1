// Every test of the binary starts and ends with the process as new (support/ProcessState.h).
#include <gtest/gtest.h>

#include "support/ProcessState.h"

namespace {

class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProcessState(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return true;
}();

} // namespace
