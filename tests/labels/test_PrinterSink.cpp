// The printer-sink helper the label tests wait on: a wait for jobs that never
// come fails the test that waited, instead of letting it check an empty list.

#include "PrinterSink.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(PrinterSinkWait, JobsThatNeverComeFailTheTest)
{
    PrinterSink sink;
    ASSERT_NE(sink.porta(), 0);
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(sink.esperarJobs(1, 200).isEmpty()), "printer-sink took 0 of 1 jobs");
}
