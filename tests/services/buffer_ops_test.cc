#include "services/buffer_ops.h"

#include <gtest/gtest.h>

TEST(BufferFindTest, Placeholder) { EXPECT_EQ(BufferFind("ab", 1, 2, "b", 1), 2u); }
