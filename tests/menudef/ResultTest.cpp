#include "menudef/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillora::menudef {
namespace {

Result<std::string> named(bool ok)
{
    if (!ok)
        return failure("no name");
    return std::string("a name");
}

// A value and a reason of the same type stay apart: text that is the value is never taken for the reason.
TEST(Result, TellsAValueFromAReasonOfTheSameType)
{
    const auto good = named(true);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, "a name");
    EXPECT_EQ(good, std::string("a name"));
    EXPECT_EQ(good.reason(), "");

    const auto bad = named(false);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.reason(), "no name");
    EXPECT_NE(bad, std::string("no name"));
    EXPECT_NE(bad, good);

    Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    const std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 7);

    const Result<void> done;
    const Result<void> refused = failure("full");
    EXPECT_TRUE(done);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "full");
}

TEST(ResultDeathTest, AValueAskedOfAFailureStopsTheProgram)
{
    EXPECT_DEATH((void)named(false).value(), "");
}

} // namespace
} // namespace quillora::menudef
