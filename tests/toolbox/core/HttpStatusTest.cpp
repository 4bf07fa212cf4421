// The default status display of the HTTP transfers.
#include "HttpStatus.h"

#include <gtest/gtest.h>

namespace http_status_test {

TEST(HttpStatus, DefaultDisplayNeverStopsATransfer)
{
    HttpStatusDisplayProc display = HttpDefaultStatusDisplay;
    EXPECT_EQ(display("Connection in progress"), 0);
    EXPECT_EQ(display("Connected"), 0);
    EXPECT_EQ(display("Transmitted: %s", "12 KB"), 0);
    EXPECT_EQ(display("Closing connection"), 0);
    EXPECT_EQ(display(nullptr), 0);
}

}  // namespace http_status_test
