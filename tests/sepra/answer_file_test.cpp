// sepra's answer file under file-system faults: a failed write keeps the old answer and ends
// with exit status 2; sepra prints nothing either way.
#include <gtest/gtest.h>

#include <string>

#include "answer_faults.h"
#include "driver.h"

namespace sepra {
namespace {

using answerfaults::AnswerFaultTest;

const answerfaults::Program kSepra{
    "sepra.luk",
    "sepra.kir",
    "3 2\n1\n2\n3\n",
    "4\n5\n",
    [](const std::filesystem::path&) { return SepraMain(0, nullptr); },
    [](const std::filesystem::path&) { return std::string("'") + SEPRA_EXE + "'"; },
    [](bool written, int status, const std::string& console) {
      EXPECT_EQ(status, written ? 0 : 2);
      EXPECT_EQ(console, "");
    },
};

class SepraAnswerFaults : public AnswerFaultTest {};

TEST_P(SepraAnswerFaults, OldAnswerKeptOrNewOneWhole) { Check(kSepra); }

INSTANTIATE_TEST_SUITE_P(Faults, SepraAnswerFaults, testing::ValuesIn(answerfaults::kRows),
                         answerfaults::RowName);

}  // namespace
}  // namespace sepra
